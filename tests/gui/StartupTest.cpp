// Start-up: one copy per user (the real program started as the first copy), a lock left by a copy
// that was killed, the user's own copies of the settings kept through a start, and the splash with its
// fade-in and the version it hands to the main caption.
#include "common/Utils.h"
#include "mainwindow/Form1.h"
#include "platform/widgets/ImageBox.h"
#include "mainwindow/ProgramMain.h"
#include "mainwindow/Splash.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramDir.h"

#include "LockHolder.h"
#include "TestSupport.h"
#include "gui/ClientWindows.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramCopy.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>

using namespace testsupport;

namespace {

// The program in a folder of this test's own: no other copy on the machine holds its lock.
const ProgramCopy &program()
{
    static const ProgramCopy copy;
    return copy;
}

// The lock file beside the settings.
QString lockPath()
{
    return ProgramDir() + InstanceLock::FileName(QString::fromLatin1(kInstanceName));
}

// The process that holds the instance lock, or 0.
qint64 lockHolder()
{
    return flockHolder(lockPath());
}

// Starts the real program and waits until it holds the instance lock (where this test's own lock
// calls look too).
void startFirstCopy(QProcess &first)
{
    SetProgramDirForTests(program().dir);
    program().start(first, QProcessEnvironment::systemEnvironment(), tempDir());
    QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), first.processId(), 20000);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyIsRefusedWhileTheFirstRuns();
    void lockOfAKilledCopyDoesNotBlock();
    void startKeepsTheUsersCopiesAndRemovesTheWritersLeftovers();
    void splashLooksAsDesigned();
    void splashFadesIn();
    void splashTimerAppendsVersionAndCloses();
};

void StartupTest::secondCopyIsRefusedWhileTheFirstRuns()
{
    QProcess first;
    startFirstCopy(first);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(first.state(), QProcess::Running);

    {
        MessageBoxRecorder boxes;
        const InstanceLock second = AcquireSingleInstance();
        QCOMPARE(second.state(), InstanceLock::State::HeldElsewhere);
        QCOMPARE(boxes.boxes().size(), 1);
        const ShownMessageBox &box = boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("this program has already been started"));
        QCOMPARE(box.caption, QStringLiteral("VELTRASCAN"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // No window of its own to stand in front of: it stays above the others until it is answered.
        QVERIFY(box.aboveAll);
    }
    // The first copy is unaffected.
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(lockHolder(), first.processId());

    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

void StartupTest::lockOfAKilledCopyDoesNotBlock()
{
    QProcess first;
    startFirstCopy(first);
    if (QTest::currentTestFailed())
        return;
    // A crash leaves the lock file behind.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::exists(lockPath()));

    MessageBoxRecorder boxes;
    {
        const InstanceLock next = AcquireSingleInstance();
        QCOMPARE(next.state(), InstanceLock::State::InProgramFolder);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(lockHolder(), QCoreApplication::applicationPid());
    }
    // The file is the killed copy's: it stays, free for the next start.
    QVERIFY(QFile::exists(lockPath()));
    QCOMPARE(lockHolder(), 0);
}

void StartupTest::startKeepsTheUsersCopiesAndRemovesTheWritersLeftovers()
{
    const ProgramCopy copy;
    copy.settleIn(QStringLiteral("English"));
    // Copies of tuned settings, made before this start, as a user names them.
    const QStringList usersCopies{"param.qzr.backup", "param.qzr.before", "param.qzr.bak", "param.qzr~",
                                  "ex_param.qzr.mycopy"};
    // What writes of the settings cut off by a kill leave behind.
    const QStringList leftovers{".param.qzr.veltrascan-k1LLed", ".ex_param.qzr.veltrascan-0ldRun"};
    for (const QString &name : usersCopies + leftovers) {
        copy.write(name, name.toUtf8() + "\r\n");
        QVERIFY(makeOld(copy.path(name)));
    }

    QProcess started;
    copy.start(started, QProcessEnvironment::systemEnvironment(), tempDir());
    QVERIFY2(started.waitForStarted(10000), qPrintable(started.errorString()));
    const auto end = qScopeGuard([&] {
        started.kill();
        started.waitForFinished(10000);
    });
    // Its first window comes after the start has dealt with the program folder.
    QTRY_VERIFY_WITH_TIMEOUT(!ShownWindowsOf(started.processId()).isEmpty(), 60000);

    for (const QString &name : usersCopies) QCOMPARE(copy.read(name), name.toUtf8() + "\r\n");
    for (const QString &name : leftovers) QVERIFY2(!copy.exists(name), qPrintable(name));
}

void StartupTest::splashLooksAsDesigned()
{
    TfrmSplash splash;
    QCOMPARE(splash.size(), QSize(532, 150));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(splash.lblMsg->text(), QStringLiteral("Data Analyzer"));
    QCOMPARE(splash.lblMsg->pos(), QPoint(64, 108));
    QCOMPARE(splash.lblMsg->font().pixelSize(), 15);
    QCOMPARE(splash.lblMsg->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(splash.FVersionSuffix, QStringLiteral(" - Version ") + GetProductVersionString());
    QCOMPARE(splash.Image1->picture().size(), QSize(532, 150));
    QVERIFY(!splash.Timer1->isActive());
    QCOMPARE(splash.Timer1->interval(), 1300);
    // The version text is drawn in white from (64, 80): some pixel there is white, none further up.
    const QImage &picture = splash.Image1->picture();
    bool whiteBelow = false;
    for (int y = 80; y < 100 && !whiteBelow; ++y)
        for (int x = 64; x < 200 && !whiteBelow; ++x) whiteBelow = picture.pixel(x, y) == qRgb(255, 255, 255);
    QVERIFY(whiteBelow);
}

void StartupTest::splashFadesIn()
{
    // The fade is over, the splash fully shown, before the start-up goes on to the main window; the
    // opacity passes through values between 0 and 1 on the way.
    TfrmSplash splash;
    QList<qreal> seen;
    QTimer sampler;
    sampler.setInterval(0);
    QObject::connect(&sampler, &QTimer::timeout, &splash, [&] { seen << splash.windowOpacity(); });
    sampler.start();
    QElapsedTimer clock;
    clock.start();
    splash.FadeIn(700);
    const qint64 elapsed = clock.elapsed();
    sampler.stop();
    QVERIFY(splash.isVisible());
    QCOMPARE(splash.windowOpacity(), 1.0);
    QVERIFY2(elapsed >= 650, qPrintable(QString::number(elapsed)));
    QVERIFY(std::any_of(seen.begin(), seen.end(), [](qreal o) { return o > 0.0 && o < 1.0; }));
}

void StartupTest::splashTimerAppendsVersionAndCloses()
{
    MainWindowFixture form({.show = true});
    QPointer<TfrmSplash> splash = new TfrmSplash;
    splash->MainForm = form.form();
    splash->show();
    const QString suffix = splash->FVersionSuffix;
    QElapsedTimer clock;
    clock.start();
    splash->Timer1->start();
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
    QVERIFY(clock.elapsed() >= 1250);
    QCOMPARE(form->FVersionSuffix, suffix);
    QCOMPARE(form->windowTitle(), QStringLiteral("VELTRASCAN Data Analyzer") + suffix);
    QVERIFY(QRegularExpression(QStringLiteral("^ - Version \\d+\\.\\d+\\.\\d+$")).match(suffix).hasMatch());
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
