// One copy of the program per program folder, however it is started: a second copy started with
// another runtime folder (or none) refuses with the start-up message, kept above the other windows,
// ends and changes no file. A lock file that no running copy holds never stops a start, whatever it
// says; where the program's folder takes no file, or something that is no file stands at the lock's
// path, the lock is the user's own in the temporary folder.
#include "mainwindow/ProgramMain.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramDir.h"

#include "gui/ClientWindows.h"
#include "LockHolder.h"
#include "TestSupport.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramCopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace testsupport;

namespace {

constexpr std::uint32_t kKeysymReturn = 0xff0d;
constexpr int kStartTimeoutMs = 60000; // a copy built with sanitizers, on a busy machine

// Every file and folder under `dirs` with its size, time and content: equal lists, nothing changed.
QStringList FilesUnder(const QStringList &dirs)
{
    QStringList files;
    for (const QString &dir : dirs) {
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // The program itself is large and not the program's to change: its size and time are enough.
            QByteArray hash;
            if (info.isFile() && info.fileName() != QStringLiteral("veltrascan"))
                hash = QCryptographicHash::hash(fileBytes(info.filePath()), QCryptographicHash::Sha1).toHex();
            files << QStringLiteral("%1 %2 %3 %4")
                         .arg(info.filePath())
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(hash));
        }
    }
    files.sort();
    return files;
}

// The process's environment with XDG_RUNTIME_DIR set to `runtimeDir`, or unset when it is empty.
QProcessEnvironment WithRuntimeDir(const QString &runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtimeDir.isEmpty())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return env;
}

// The main window alone is shown, and the splash has closed (its end puts the version into the
// main window's caption).
bool MainWindowAlone(qint64 pid)
{
    const QList<ClientWindow> windows = ShownWindowsOf(pid);
    return windows.size() == 1 && windows.first().title.contains(QStringLiteral(" - Version "));
}

void End(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

// The picture of the message box that ShowMessageBox shows with `caption` and `text` (an error box
// with an OK button), drawn here.
QImage BoxPicture(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {};
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture of another program's window as the screen shows it.
QImage WindowPicture(std::uint32_t window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class OneCopyTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyRefusesWhateverItsRuntimeFolder_data();
    void secondCopyRefusesWhateverItsRuntimeFolder();
    void folderThatTakesNoFileLocksInTheTemporaryFolder();
    void whatALockNobodyHoldsLeftNeverStopsAStart_data();
    void whatALockNobodyHoldsLeftNeverStopsAStart();
};

void OneCopyTest::secondCopyRefusesWhateverItsRuntimeFolder_data()
{
    QTest::addColumn<bool>("firstHasRuntimeDir");
    QTest::addColumn<bool>("secondHasRuntimeDir");
    QTest::newRow("first with XDG_RUNTIME_DIR, second without") << true << false;
    QTest::newRow("first without XDG_RUNTIME_DIR, second with") << false << true;
}

void OneCopyTest::secondCopyRefusesWhateverItsRuntimeFolder()
{
    QFETCH(bool, firstHasRuntimeDir);
    QFETCH(bool, secondHasRuntimeDir);
    // An installed program with its settings, started once from the desktop and once from a shell.
    const ProgramCopy copy;
    copy.settleIn(QStringLiteral("English"));
    QTemporaryDir firstRuntime, secondRuntime;
    const QString firstWork = tempDir(), secondWork = tempDir();

    QProcess first;
    copy.start(first, WithRuntimeDir(firstHasRuntimeDir ? firstRuntime.path() : QString()), firstWork);
    const auto endFirst = qScopeGuard([&] { End(first); });
    QVERIFY2(first.waitForStarted(kStartTimeoutMs), qPrintable(first.errorString()));
    // It runs past the single-copy check and shows its main window (the splash gone): no window of its
    // own comes up over the second copy's.
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowAlone(first.processId()), kStartTimeoutMs);

    const QStringList watched{copy.dir, firstWork, secondWork, firstRuntime.path(), secondRuntime.path()};
    const QStringList before = FilesUnder(watched);
    QProcess second;
    copy.start(second, WithRuntimeDir(secondHasRuntimeDir ? secondRuntime.path() : QString()), secondWork);
    const auto endSecond = qScopeGuard([&] { End(second); });
    QVERIFY2(second.waitForStarted(kStartTimeoutMs), qPrintable(second.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!ShownWindowsOf(second.processId()).isEmpty(), kStartTimeoutMs);

    // The message box is its only window; OK ends it.
    const QList<ClientWindow> windows = ShownWindowsOf(second.processId());
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first().title, QStringLiteral("VELTRASCAN"));
    // A click on the first copy's window does not hide it.
    QVERIFY(KeptAboveOthers(windows.first().id));
    // Its picture is the box's, pixel for pixel: the text, the error icon and the OK button.
    const QImage expected =
        BoxPicture(QStringLiteral("VELTRASCAN"), QStringLiteral("this program has already been started"));
    QVERIFY(!expected.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(WindowPicture(windows.first().id), expected, kStartTimeoutMs);
    SendKey(windows.first().id, kKeysymReturn);
    QVERIFY(second.waitForFinished(kStartTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QCOMPARE(FilesUnder(watched), before);
    QCOMPARE(first.state(), QProcess::Running);
}

void OneCopyTest::folderThatTakesNoFileLocksInTheTemporaryFolder()
{
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", previousTemp); });
    SetProgramDirForTests(temp.path() + QStringLiteral("/absent/"));

    MessageBoxRecorder boxes;
    const std::unique_ptr<InstanceLock> lock = AcquireSingleInstance();
    QVERIFY(lock != nullptr);
    QVERIFY(boxes.boxes().isEmpty());
    const QStringList made = QDir(temp.path()).entryList(QDir::Files);
    QCOMPARE(made.size(), 1);
    QVERIFY2(made.first().contains(QString::number(::getuid())), qPrintable(made.first()));

    // That lock is the one every start takes.
    QVERIFY(AcquireSingleInstance() == nullptr);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, QStringLiteral("this program has already been started"));
}

void OneCopyTest::whatALockNobodyHoldsLeftNeverStopsAStart_data()
{
    // What is at the lock's path: a file (its bytes), or something that is no file.
    QTest::addColumn<QByteArray>("lockFile");
    QTest::addColumn<int>("oddFile"); // an OddFile, or -1 for the file
    // A power loss soon after a start leaves an empty file.
    QTest::newRow("empty file") << QByteArray() << -1;
    // A program folder on a stick, last used on another machine whose copy is long gone.
    QTest::newRow("another machine's lock") << QByteArray("4242\nveltrascan\nworkshop-pc\n") << -1;
    QTest::newRow("dangling link") << QByteArray() << int(OddFile::BrokenLink);
    QTest::newRow("folder") << QByteArray() << int(OddFile::Folder);
    QTest::newRow("pipe") << QByteArray() << int(OddFile::Pipe);
}

void OneCopyTest::whatALockNobodyHoldsLeftNeverStopsAStart()
{
    QFETCH(QByteArray, lockFile);
    QFETCH(int, oddFile);
    const ProgramCopy copy;
    copy.settleIn(QStringLiteral("English"));
    const QString lockPath = copy.path(QString::fromLatin1(kInstanceName) + QStringLiteral(".lock"));
    const auto odd = OddFile(oddFile);
    if (oddFile < 0)
        QVERIFY(writeFileBytes(lockPath, lockFile));
    else
        QVERIFY(makeOddFile(lockPath, odd));
    // The lock in the temporary folder, where it goes, is this test's own.
    QTemporaryDir temp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp.path());

    QProcess started;
    copy.start(started, env, tempDir());
    const auto end = qScopeGuard([&] { End(started); });
    QVERIFY2(started.waitForStarted(kStartTimeoutMs), qPrintable(started.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowAlone(started.processId()), kStartTimeoutMs);

    // It holds the lock that a second copy would find: the file there, taken over, or the one in the
    // temporary folder beside something that is no file, which stays as it was.
    if (oddFile < 0) {
        QCOMPARE(flockHolder(lockPath), started.processId());
    } else {
        const QString tempLock =
            QDir(temp.path()).filePath(QString::fromLatin1(kInstanceName) + QStringLiteral("-%1.lock").arg(::getuid()));
        QCOMPARE(flockHolder(tempLock), started.processId());
        QVERIFY(isOddFile(lockPath, odd));
    }
}

QTEST_MAIN(OneCopyTest)
#include "OneCopyTest.moc"
