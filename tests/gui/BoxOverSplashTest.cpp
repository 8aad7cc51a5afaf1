// Message boxes on a desktop, where a window manager keeps the windows that ask for it above the
// others: a box that comes up while the splash shows is above the splash, there to be read and
// answered, whether it comes up at a start-up that fails (the real program, started here) or while the
// main window runs; the splash itself stays above the main window until its timer closes it.
#include "mainwindow/Form1.h"
#include "mainwindow/Splash.h"
#include "platform/widgets/MessageBox.h"

#include "HeldLock.h"
#include "TestSupport.h"
#include "gui/ClientWindows.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/ProgramCopy.h"
#include "gui/WindowManager.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

constexpr std::uint32_t kKeysymReturn = 0xff0d;
constexpr int kTimeoutMs = 60000; // a copy built with sanitizers, on a busy machine

// Made before the application connects to the display (main below).
std::unique_ptr<WindowManager> g_windowManager;

// Waits until `condition` holds, for `ms` at most; whether it holds.
template <typename Condition>
bool WaitFor(Condition condition, int ms = kTimeoutMs)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

std::uint32_t WindowOf(QWidget *widget)
{
    return std::uint32_t(widget->winId());
}

// `lower` and `upper` are both managed, `upper` above `lower`.
bool Above(std::uint32_t upper, std::uint32_t lower)
{
    const QList<std::uint32_t> order = StackingOrder();
    return order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
}

// The process shows two windows, the splash and a box, and the box is on top of every window.
bool BoxOnTopOfTheSplash(qint64 pid)
{
    const QList<ClientWindow> windows = StackedWindowsOf(pid);
    return windows.size() == 2 && !ShownAsModal(windows.first().id) && ShownAsModal(windows.last().id) &&
        StackingOrder().last() == windows.last().id;
}

QString Describe(const QList<ClientWindow> &windows)
{
    QStringList names;
    for (const ClientWindow &window : windows)
        names << QStringLiteral("%1%2").arg(window.title, ShownAsModal(window.id) ? " (box)" : "");
    return QStringLiteral("bottom to top: ") + names.join(QStringLiteral(", "));
}

} // namespace

class BoxOverSplashTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aStartUpThatFailsShowsItsBoxAboveTheSplash_data();
    void aStartUpThatFailsShowsItsBoxAboveTheSplash();
    void aBoxWhileTheSplashShowsIsAboveItAndTheSplashStaysAboveTheMainWindow();
};

void BoxOverSplashTest::initTestCase()
{
    QVERIFY2(g_windowManager->running(), qPrintable(g_windowManager->error()));
}

void BoxOverSplashTest::aStartUpThatFailsShowsItsBoxAboveTheSplash_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QByteArray>("params");
    // Another program has the parameter file open.
    QTest::newRow("param.qzr locked by another process") << true << QByteArray();
    QTest::newRow("damaged param.qzr") << false << QByteArray("English\r\nabc\r\n");
}

void BoxOverSplashTest::aStartUpThatFailsShowsItsBoxAboveTheSplash()
{
    QFETCH(bool, locked);
    QFETCH(QByteArray, params);
    const ProgramCopy copy;
    copy.settleIn(QStringLiteral("English"));
    if (!params.isEmpty())
        copy.write(QStringLiteral("param.qzr"), params);
    std::unique_ptr<HeldLock> held;
    if (locked) {
        held = std::make_unique<HeldLock>(copy.path(QStringLiteral("param.qzr")));
        QVERIFY(held->held());
    }
    QTemporaryDir temp; // the user's own lock folder goes here
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp.path());

    QProcess started;
    copy.start(started, env, tempDir());
    const auto end = qScopeGuard([&] { endProcess(started); });
    QVERIFY2(started.waitForStarted(kTimeoutMs), qPrintable(started.errorString()));
    QVERIFY2(WaitFor([&] { return BoxOnTopOfTheSplash(started.processId()); }),
             qPrintable(Describe(StackedWindowsOf(started.processId()))));
    const QList<ClientWindow> windows = StackedWindowsOf(started.processId());
    QCOMPARE(windows.last().title, QStringLiteral("VELTRASCAN - Waveform Analyzer"));

    // Its OK ends the start, as the failed start-up does.
    SendKey(windows.last().id, kKeysymReturn);
    QVERIFY(started.waitForFinished(kTimeoutMs));
    QCOMPARE(started.exitStatus(), QProcess::NormalExit);
    QCOMPARE(started.exitCode(), 0);
}

void BoxOverSplashTest::aBoxWhileTheSplashShowsIsAboveItAndTheSplashStaysAboveTheMainWindow()
{
    const ProgramFolder folder;
    folder.settleIn(QStringLiteral("English"));
    // As the program starts: the splash faded in, then the main window made and shown under it.
    QPointer<TfrmSplash> splash = new TfrmSplash;
    const auto closeSplash = qScopeGuard([&] { delete splash.data(); });
    splash->FadeIn(700);
    MainWindowFixture form({.show = true, .programDir = folder.dir});
    splash->MainForm = form.form();
    splash->raise();
    const std::uint32_t mainWindow = WindowOf(form.form());
    const std::uint32_t splashWindow = WindowOf(splash);
    QTRY_VERIFY_WITH_TIMEOUT(Above(splashWindow, mainWindow), kTimeoutMs);

    // File > Open names a recording that is no longer there: the main window's box comes up.
    QList<std::uint32_t> orderWhileUp;
    std::uint32_t boxWindow = 0;
    SetMessageBoxHook([&](QMessageBox *box) {
        boxWindow = WindowOf(box);
        WaitFor([&] { return Above(boxWindow, splashWindow) && StackingOrder().last() == boxWindow; });
        orderWhileUp = StackingOrder();
        box->accept();
    });
    const auto unhook = qScopeGuard([] { SetMessageBoxHook(nullptr); });
    chooseInOpenDialog(*form, tempDir() + QStringLiteral("gone.dat"));
    QVERIFY(boxWindow != 0);
    QVERIFY2(orderWhileUp.endsWith(boxWindow) && orderWhileUp.indexOf(splashWindow) > orderWhileUp.indexOf(mainWindow),
             "the box is not on top of the splash, or the splash not above the main window");

    // The splash stays above the main window until its timer closes it and hands over the version.
    QVERIFY(Above(splashWindow, mainWindow));
    splash->Timer1->start();
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), kTimeoutMs);
    QVERIFY(QRegularExpression(QStringLiteral(" - Version \\d+\\.\\d+\\.\\d+$")).match(form->windowTitle()).hasMatch());
}

int main(int argc, char *argv[])
{
    g_windowManager = std::make_unique<WindowManager>();
    int result = 0;
    {
        QApplication app(argc, argv);
        BoxOverSplashTest test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    g_windowManager.reset();
    return result;
}

#include "BoxOverSplashTest.moc"
