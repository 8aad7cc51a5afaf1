#pragma once
// The set-up every test of the real windows shares: the program's shared state as a fresh start has
// it, one main window made as at start-up (and, when asked, the windows created hidden after it),
// and a tear-down that closes them in the program's order and puts the shared state back.
#include <QString>
#include <memory>

class TForm1;

namespace testsupport {

struct MainWindowOptions {
    bool show = true; // shown and exposed before the test runs
    bool englishNumbers = false; // numbers formatted as in an English (United States) locale
    bool hiddenWindows = false; // the spectrum, X-Y and preview windows are created as at start-up
    QString programDir = QString(); // settings files and Lang; a fresh empty folder when empty
};

// Every piece of shared state back to its start value: the "ex_param.qzr" record (window places,
// attached device, spectrum window settings), the spectrum and value arrays, the recording flags and
// the number format.
void resetSharedState();

// Either a member of a test class (set up in init(), torn down in cleanup()) or, for a window that
// lives for one scope of a test, made with its options and torn down when the scope ends.
class MainWindowFixture {
public:
    MainWindowFixture() = default;
    explicit MainWindowFixture(const MainWindowOptions &options) { setUp(options); }
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    // Tears down a window still up, resets the shared state and makes the main window (also the
    // global Form1).
    TForm1 &setUp(const MainWindowOptions &options = {});
    // Deletes the preview, the X-Y and the spectrum windows, then the main window, and leaves the
    // shared state as they left it, for the checks of what a run leaves behind; the next set-up
    // resets it. A test that made a window of its own deletes it first.
    void closeWindows();
    // Closes the windows and resets the shared state.
    void tearDown();

    TForm1 *form() const { return m_form.get(); }
    TForm1 *operator->() const { return m_form.get(); }
    TForm1 &operator*() const { return *m_form; }
    std::unique_ptr<TForm1> &owner() { return m_form; }

private:
    std::unique_ptr<TForm1> m_form;
};

} // namespace testsupport
