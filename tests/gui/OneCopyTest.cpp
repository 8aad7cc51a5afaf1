// One copy of the program per program folder, whether it is started from the desktop or from a shell:
// a second copy started with another runtime folder (or none) refuses with the start-up message, kept
// above the other windows, ends and changes no file. (Two starts with different TMPDIR values meet
// only at the lock beside the settings: where the program folder keeps no lock file, both run.) A lock file that no running copy holds never stops a start, whatever it
// says; where the program's folder takes no file, or something that is no file stands at the lock's
// path, the lock is in the user's own folder inside the temporary folder. Nothing another user put
// where a lock goes makes a start wait or fail.
#include "mainwindow/ProgramMain.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramDir.h"

#include "gui/ClientWindows.h"
#include "LockHolder.h"
#include "TestSupport.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramCopy.h"
#include "gui/WindowPictures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

constexpr int kStartTimeoutMs = 60000; // a copy built with sanitizers, on a busy machine

// The process's environment with XDG_RUNTIME_DIR set to `runtimeDir`, or unset when it is empty.
QProcessEnvironment WithRuntimeDir(const QString &runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtimeDir.isEmpty())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return env;
}

} // namespace

class OneCopyTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyRefusesWhateverItsRuntimeFolder_data();
    void secondCopyRefusesWhateverItsRuntimeFolder();
    void folderThatTakesNoFileLocksInTheUsersOwnFolder();
    void whatALockNobodyHoldsLeftNeverStopsAStart_data();
    void whatALockNobodyHoldsLeftNeverStopsAStart();
    void whatAnotherUserPutWhereALockGoesNeverHoldsUpAStart_data();
    void whatAnotherUserPutWhereALockGoesNeverHoldsUpAStart();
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
    const auto endFirst = qScopeGuard([&] { endProcess(first); });
    QVERIFY2(first.waitForStarted(kStartTimeoutMs), qPrintable(first.errorString()));
    // It runs past the single-copy check and shows its main window (the splash gone): no window of its
    // own comes up over the second copy's.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowAlone(first.processId()), kStartTimeoutMs);

    const QStringList watched{copy.dir, firstWork, secondWork, firstRuntime.path(), secondRuntime.path()};
    const QStringList before = filesUnder(watched);
    QProcess second;
    copy.start(second, WithRuntimeDir(secondHasRuntimeDir ? secondRuntime.path() : QString()), secondWork);
    const auto endSecond = qScopeGuard([&] { endProcess(second); });
    QVERIFY2(second.waitForStarted(kStartTimeoutMs), qPrintable(second.errorString()));
    // Its only window is the message box, kept above the others, so that a click on the first copy's
    // window does not hide it; OK ends it.
    answerStartErrorBox(second, QStringLiteral("this program has already been started"), kStartTimeoutMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(second.exitCode(), 0);

    QCOMPARE(filesUnder(watched), before);
    QCOMPARE(first.state(), QProcess::Running);
}

void OneCopyTest::folderThatTakesNoFileLocksInTheUsersOwnFolder()
{
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", previousTemp); });
    // A folder stands where the lock file would be made.
    const QString programFolder = tempDir();
    QVERIFY(QDir().mkpath(programFolder + InstanceLock::FileName(QString::fromLatin1(kInstanceName))));
    SetProgramDirForTests(programFolder);

    MessageBoxRecorder boxes;
    const InstanceLock lock = AcquireSingleInstance();
    QCOMPARE(lock.state(), InstanceLock::State::InPrivateFolder);
    QVERIFY(boxes.boxes().isEmpty());
    // A folder of the user's alone, with the lock in it, is all that is made.
    const QString folder = QStringLiteral("%1-%2").arg(QString::fromLatin1(kInstanceName)).arg(::geteuid());
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{folder});
    QCOMPARE(QFileInfo(temp.filePath(folder)).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                 QFile::ExeUser);
    QCOMPARE(flockHolder(privateLockPath(temp.path(), programFolder)), QCoreApplication::applicationPid());

    // That lock is the one every start takes.
    QCOMPARE(AcquireSingleInstance().state(), InstanceLock::State::HeldElsewhere);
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
    const QString lockPath = copy.path(InstanceLock::FileName(QString::fromLatin1(kInstanceName)));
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
    const auto end = qScopeGuard([&] { endProcess(started); });
    QVERIFY2(started.waitForStarted(kStartTimeoutMs), qPrintable(started.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowAlone(started.processId()), kStartTimeoutMs);

    // It holds the locks that a second copy would find: the user's own in the temporary folder and
    // the file beside the settings, taken over; something there that is no file stays as it was.
    QCOMPARE(flockHolder(privateLockPath(temp.path(), copy.dir)), started.processId());
    if (oddFile < 0)
        QCOMPARE(flockHolder(lockPath), started.processId());
    else
        QVERIFY(isOddFile(lockPath, odd));
}

void OneCopyTest::whatAnotherUserPutWhereALockGoesNeverHoldsUpAStart_data()
{
    // Another user's pipe (which this user may not write) stands at the lock's path in the program
    // folder; where the user's own folder would go in the temporary folder stands nothing, or another
    // user's file, pipe or folder.
    QTest::addColumn<int>("atPrivateFolder"); // an OddFile, or -1 for nothing, or -2 for a file
    QTest::newRow("nothing where the own folder goes") << -1;
    QTest::newRow("another user's file where the own folder goes") << -2;
    QTest::newRow("another user's pipe where the own folder goes") << int(OddFile::Pipe);
    QTest::newRow("another user's folder where the own folder goes") << int(OddFile::Folder);
}

void OneCopyTest::whatAnotherUserPutWhereALockGoesNeverHoldsUpAStart()
{
    QFETCH(int, atPrivateFolder);
    // Root may open any pipe for writing, which never waits: the program runs as a user who may not.
    if (::geteuid() != 0)
        QSKIP("only root can start the program as another user");
    constexpr uid_t kUser = 65534;
    const auto give = [](const QString &path) {
        return ::lchown(QFile::encodeName(path).constData(), kUser, kUser) == 0;
    };
    const ProgramCopy copy;
    copy.settleIn(QStringLiteral("English"));
    // The user's program folder and settings; the way to them open to every user.
    QVERIFY(::chmod(QFile::encodeName(QFileInfo(QDir::cleanPath(copy.dir)).path()).constData(), 0711) == 0);
    QVERIFY(give(copy.dir) && give(copy.path(QStringLiteral("param.qzr"))));
    const QString lockPath = copy.path(InstanceLock::FileName(QString::fromLatin1(kInstanceName)));
    QVERIFY(::mkfifo(QFile::encodeName(lockPath).constData(), 0644) == 0);
    // A temporary folder shared by every user, as /tmp is.
    QTemporaryDir temp;
    QVERIFY(::chmod(QFile::encodeName(temp.path()).constData(), 01777) == 0);
    const QString ownFolder = QFileInfo(privateLockPath(temp.path(), copy.dir, kUser)).path();
    if (atPrivateFolder == -2)
        QVERIFY(writeFileBytes(ownFolder, "another user's"));
    else if (atPrivateFolder >= 0)
        QVERIFY(makeOddFile(ownFolder, OddFile(atPrivateFolder)));
    const QStringList before = filesUnder({temp.path()}) + filesUnder({copy.dir});
    // The user's home and runtime folders, so that nothing the libraries keep goes elsewhere.
    QTemporaryDir home;
    QVERIFY(give(home.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    QProcess started;
    started.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
            ::_exit(125);
    });
    copy.start(started, env, home.path());
    const auto end = qScopeGuard([&] { endProcess(started); });
    QVERIFY2(started.waitForStarted(kStartTimeoutMs), qPrintable(started.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowAlone(started.processId()), kStartTimeoutMs);

    // The pipe was not waited on and stays as it was. With nothing in its way, the lock is in the
    // user's own folder; otherwise the program runs without one, and what another user put there is
    // as it was.
    QVERIFY(isOddFile(lockPath, OddFile::Pipe));
    if (atPrivateFolder == -1) {
        QCOMPARE(flockHolder(privateLockPath(temp.path(), copy.dir, kUser)), started.processId());
    } else {
        QCOMPARE(filesUnder({temp.path()}) + filesUnder({copy.dir}), before);
    }
}

QTEST_MAIN(OneCopyTest)
#include "OneCopyTest.moc"
