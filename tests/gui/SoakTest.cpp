// A random-action soak of the real main window and its viewers: actions on whatever controls are
// enabled, in a random order from a fixed seed, while the recordings are cut short, grown, replaced
// and removed on disk; after every action and every playback step the window must show the
// recording's bytes, its controls must be in the states its state calls for, and only the messages
// the action calls for may appear.
//
// SOAK_SEED (default 20261214) and SOAK_ACTIONS (default 300) choose the run; scripts/soak runs a
// long one. A failure prints the seed and the last actions.
#include "SoakTest/SoakActions.h"
#include "SoakTest/SoakRules.h"

#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/CsvExport.h"
#include "recording/FormatSettings.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"
#include "viewers/core/SpectrumGlobals.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/LoopTurns.h"
#include "gui/MessageBoxRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <cstdio>
#include <deque>
#include <exception>
#include <sys/stat.h>

using namespace testsupport;
using namespace soak;

extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace {

constexpr quint64 kDefaultSeed = 20261214;
constexpr int kDefaultActions = 300;
constexpr size_t kLogLength = 40;
// Out of 100 playback steps, how many are followed by an action.
constexpr int kActionsPerHundredSteps = 40;

quint64 envNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// The message id whose text a box shows (empty when it is none of the program's).
QString messageIdOf(const QString &text)
{
    static const QStringList ids = {QStringLiteral("MSGE0001"), QStringLiteral("MSGE0700"), QStringLiteral("MSGE0730"),
                                    QStringLiteral("MSGE0731"), QStringLiteral("MSGE0732"), QStringLiteral("MSGE0733"),
                                    QStringLiteral("MSGE0734"), QStringLiteral("MSGI0705"), QStringLiteral("MSGI0100"),
                                    QStringLiteral("MSGE0103")};
    for (const QString &id : ids)
        if (GetMsg(id) == text)
            return id == QLatin1String("MSGE0731") ? QStringLiteral("MSGE0730") : id; // the same text
    return QString();
}

std::deque<QString> *g_log = nullptr;
quint64 g_seed = 0;

void printLog()
{
    std::fprintf(stderr, "soak: seed %llu; the last actions:\n", static_cast<unsigned long long>(g_seed));
    if (g_log)
        for (const QString &line : *g_log) std::fprintf(stderr, "  %s\n", qPrintable(line));
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomActions();

private:
    void performOne();
    void onTurn();
    void checkAfter(const QString &what);
    bool openRecordingCut() const;

    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    SoakWorld m_world;
    SoakRules m_rules;
    std::vector<SoakAction> m_actions;
    MessageBoxRecorder *m_boxes = nullptr;
    std::deque<QString> m_log;
    QStringList m_failures;
    int m_total = 0;
    int m_done = 0;
    long long m_checks = 0;
    long long m_steps = 0;
    int m_runDepth = 0;
    int m_actionDepth = 0;
    bool m_searchSteps = false; // search steps ran since the last check
    QMap<QString, int> m_tally; // how often each action was taken
    bool m_closedInRun = false; // the run that was going on at the end ended by closing the window
};

void SoakTest::init()
{
    m_fixture.setUp({.englishNumbers = true, .hiddenWindows = true});
}

void SoakTest::cleanup()
{
    m_fixture.tearDown();
}

bool SoakTest::openRecordingCut() const
{
    struct stat st {};
    return g_DataStream && g_DataStream->isOpen() && ::fstat(g_DataStream->handle(), &st) == 0 &&
        st.st_size < m_world.openDataEnd;
}

void SoakTest::checkAfter(const QString &what)
{
    ++m_checks;
    // Once the window has been closed (the program ends), only how the run ended matters.
    QStringList failed = m_closedInRun ? QStringList() : m_rules.check(*m_form, m_runDepth > 0);
    failed += m_world.problems;
    m_world.problems.clear();

    // Messages: exactly those the action calls for, plus a read error while the open recording is
    // cut short and the end of a search after search steps.
    QStringList seen;
    for (const ShownMessageBox &box : m_boxes->boxes()) {
        const QString id = messageIdOf(box.text);
        if (id == QLatin1String("MSGE0001") && openRecordingCut())
            continue;
        if (id == QLatin1String("MSGI0705") && (m_searchSteps || m_form->FTrigSearch))
            continue;
        seen.append(id.isEmpty() ? QStringLiteral("\"%1\"").arg(box.text) : id);
    }
    for (const ShownMessageBox &box : m_boxes->boxes())
        m_log.push_back(QStringLiteral("    message \"%1\" after %2").arg(box.text, what));
    QList<QStringList> outcomes = m_world.expectedBoxes;
    if (outcomes.isEmpty())
        outcomes.append(QStringList());
    QStringList expected;
    bool matched = false;
    for (QStringList outcome : std::as_const(outcomes)) {
        for (QString &id : outcome) id = id == QLatin1String("MSGE0731") ? QStringLiteral("MSGE0730") : id;
        matched = matched || seen == outcome;
        expected.append(QLatin1Char('[') + outcome.join(u", ") + QLatin1Char(']'));
    }
    if (!matched)
        failed.append(
            QStringLiteral("messages shown: [%1], expected: %2").arg(seen.join(u", "), expected.join(u" or ")));
    m_boxes->clear();
    m_world.expectedBoxes.clear();
    m_searchSteps = false;

    if (!failed.isEmpty() && m_failures.isEmpty()) {
        m_failures = failed;
        m_failures.prepend(QStringLiteral("after %1 (action %2):").arg(what).arg(m_done));
    }
}

void SoakTest::performOne()
{
    std::vector<const SoakAction *> open;
    int weights = 0;
    m_world.inRun = m_runDepth > 0;
    for (const SoakAction &action : m_actions) {
        if (action.enabled(m_world)) {
            open.push_back(&action);
            weights += action.weight;
        }
    }
    if (open.empty())
        return;
    int r = m_world.pick(weights);
    const SoakAction *chosen = open.front();
    for (const SoakAction *action : open) {
        if (r < action->weight) {
            chosen = action;
            break;
        }
        r -= action->weight;
    }

    ++m_done;
    ++m_tally[chosen->name];
    m_log.push_back(QStringLiteral("%1%2 %3").arg(m_done).arg(m_world.inRun ? QStringLiteral(" (running)") : QString(),
                                                              chosen->name));
    if (m_log.size() > kLogLength)
        m_log.pop_front();
    const size_t logIndex = m_log.size() - 1;
    const int number = m_done;
    ++m_actionDepth;
    QString details;
    try {
        details = chosen->run(m_world);
    } catch (const std::exception &e) {
        m_failures.append(
            QStringLiteral("action %1 %2 threw: %3").arg(number).arg(chosen->name, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        m_failures.append(QStringLiteral("action %1 %2 threw").arg(number).arg(chosen->name));
    }
    --m_actionDepth;
    // The entry may have scrolled off while a run went on inside this action.
    if (!details.isEmpty() && m_log.size() > logIndex && m_log[logIndex].startsWith(QString::number(number) + u' '))
        m_log[logIndex] += QStringLiteral(": ") + details;
    else if (!details.isEmpty())
        m_log.push_back(QStringLiteral("%1 %2: %3").arg(number).arg(chosen->name, details));
    checkAfter(chosen->name);
}

void SoakTest::onTurn()
{
    // Only the turns of the playback loop that a Run of the soak started, not those of an action.
    if (m_runDepth == 0 || m_actionDepth != m_runDepth)
        return;
    // Nor those of a message box's own loop: the user answers the box first.
    if (QApplication::activeModalWidget())
        return;
    ++m_steps;
    if (m_form->FTrigSearch)
        m_searchSteps = true;
    checkAfter(QStringLiteral("a playback step"));
    if (!m_failures.isEmpty() || m_done >= m_total) {
        // Wind the run down: a pause, or (once, at the end of a good run) closing the window.
        if (m_form->FStopped || m_form->FStopRequested)
            return;
        if (m_failures.isEmpty() && !m_closedInRun && m_world.chance(50)) {
            m_closedInRun = true;
            m_log.push_back(QStringLiteral("close the main window during the run"));
            m_form->close();
        } else {
            m_form->btnRunStop->click();
        }
        return;
    }
    if (m_world.pick(100) < kActionsPerHundredSteps)
        performOne();
}

void SoakTest::randomActions()
{
    g_seed = envNumber("SOAK_SEED", kDefaultSeed);
    m_total = static_cast<int>(envNumber("SOAK_ACTIONS", kDefaultActions));
    std::printf("soak: seed %llu, %d actions\n", static_cast<unsigned long long>(g_seed), m_total);
    std::fflush(stdout);
    g_log = &m_log;
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(printLog);

    m_world.form = m_form.get();
    m_world.rng.seed(g_seed);
    QVERIFY(m_world.files.make());
    m_actions = soakActions();
    m_world.startRun = [this] {
        if (m_form->chkTrigSerch->isChecked())
            m_searchSteps = true;
        ++m_runDepth;
        m_form->btnRunStop->click();
        --m_runDepth;
    };
    const auto previousOpen = TForm1::s_RunOpenDialog;
    const auto previousSave = csvexport::RunSaveDialog;
    auto answer = [this](QFileDialog &dialog) {
        if (m_world.dialogAnswer.isEmpty())
            return false;
        dialog.selectFile(m_world.dialogAnswer);
        return true;
    };
    TForm1::s_RunOpenDialog = answer;
    csvexport::RunSaveDialog = answer;
    MessageBoxRecorder boxes;
    m_boxes = &boxes;

    LoopTurns turns([this](int) { onTurn(); });
    turns.start();
    while (m_done < m_total && m_failures.isEmpty()) {
        performOne();
        QCoreApplication::processEvents();
        if (!m_form->isActiveWindow() && m_world.chance(20))
            m_form->activateWindow(); // the user comes back to the main window
        if (m_done % 1000 == 0 && m_done > 0)
            std::fprintf(stderr, "soak: %d actions, %lld checks\n", m_done, m_checks);
    }
    turns.stop();
    if (m_closedInRun) {
        // The closing ended the run cleanly, and the window is gone.
        if (m_failures.isEmpty() && (m_form->isVisible() || !m_form->FStopped || m_form->FStopRequested))
            m_failures.append(QStringLiteral("closing the window during a run left it running or shown"));
    }
    TForm1::s_RunOpenDialog = previousOpen;
    csvexport::RunSaveDialog = previousSave;
    m_boxes = nullptr;

    std::printf("soak: %d actions, %lld playback steps, %lld checks (%lld assertions), %d failures\n", m_done, m_steps,
                m_checks, m_rules.assertions(), m_failures.isEmpty() ? 0 : 1);
    QStringList tally;
    for (auto it = m_tally.cbegin(); it != m_tally.cend(); ++it)
        tally.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    std::printf("soak: actions taken: %s\n", qPrintable(tally.join(u", ")));
    if (!m_failures.isEmpty()) {
        printLog();
        QFAIL(qPrintable(QStringLiteral("seed %1: ").arg(g_seed) + m_failures.join(u"\n  ")));
    }
    g_log = nullptr;
}

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
