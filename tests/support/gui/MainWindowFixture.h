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

// The shared spectrum and window-position state back to its start values.
void resetSharedState();

class MainWindowFixture {
public:
    // Resets the shared state and makes the main window (also the global Form1).
    TForm1 &setUp(const MainWindowOptions &options = {});
    // Deletes the preview, the X-Y and the spectrum windows, then the main window, and resets the
    // shared state. A test that made a window of its own deletes it first.
    void tearDown();

    TForm1 *form() const { return m_form.get(); }
    std::unique_ptr<TForm1> &owner() { return m_form; }

private:
    std::unique_ptr<TForm1> m_form;
};

} // namespace testsupport
