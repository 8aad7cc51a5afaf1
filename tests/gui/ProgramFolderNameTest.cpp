// The program's folder as the system names it: a folder whose name is no UTF-8 (a Japanese folder
// in Shift-JIS from an old archive) keeps the settings, the language files and the lock beside the
// program, and copies from two such folders run side by side; a folder whose path is longer than the
// system takes says so at the start and makes nothing anywhere.
#include "platform/ProgramDir.h"

#include "LockHolder.h"
#include "TestSupport.h"
#include "gui/ClientWindows.h"
#include "gui/ProgramCopy.h"
#include "gui/WindowPictures.h"
#include "ProgramFolderNameTest/ProgramByBytes.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <sys/stat.h>

using namespace testsupport;

namespace {

constexpr int kStartTimeoutMs = 60000; // a copy built with sanitizers, on a busy machine

const QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// What stands in "/" where a program that took "/" for its folder puts its settings and its lock.
QStringList AtTheTop()
{
    QStringList described;
    for (const QString &path : {QStringLiteral("/param.qzr"), QStringLiteral("/ex_param.qzr"), besideLockPath("/")}) {
        struct stat info = {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            described << path + QStringLiteral(": nothing");
        else
            described << QStringLiteral("%1: inode %2, %3 bytes, changed %4.%5")
                             .arg(path)
                             .arg(info.st_ino)
                             .arg(info.st_size)
                             .arg(info.st_mtim.tv_sec)
                             .arg(info.st_mtim.tv_nsec);
    }
    return described;
}

// Temporary and runtime folders of the test's own for a started copy: whatever the copy makes there
// is seen.
struct OwnFolders {
    QTemporaryDir temporary;
    QTemporaryDir runtime;
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temporary.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        return env;
    }
};

// Settles the program's folder in `language` (a shipped one), with `exParams` for "ex_param.qzr":
// both settings files an hour old. False when they are not there.
bool SettleIn(const ProgramByBytes &program, const QString &language, const QByteArray &exParams)
{
    const ProgramFolder &settings = program.settings();
    settings.settleIn(language);
    settings.write(QStringLiteral("ex_param.qzr"), exParams);
    return makeOld(settings.path(QStringLiteral("param.qzr"))) &&
        makeOld(settings.path(QStringLiteral("ex_param.qzr")));
}

// The captions of the windows the process shows, one after another.
QString TitlesOf(const QProcess &process)
{
    QStringList titles;
    for (const ClientWindow &window : ShownWindowsOf(process.processId())) titles << window.title;
    return titles.join(QStringLiteral(" | "));
}

// Changed within the last ten minutes.
bool JustWritten(const QString &path)
{
    return QFileInfo(path).lastModified() > QDateTime::currentDateTime().addSecs(-600);
}

} // namespace

class ProgramFolderNameTest : public QObject {
    Q_OBJECT

private slots:
    void aFolderThatTextNamesIsNamedByItsPath();
    void aFolderNamedInAnotherEncodingKeepsEverythingBesideTheProgram();
    void copiesFromTwoSuchFoldersRunSideBySide();
    void aFolderBeyondThePathLimitStopsTheStartWithAMessage();
};

void ProgramFolderNameTest::aFolderThatTextNamesIsNamedByItsPath()
{
    // This test program's own folder: the path Qt gives, unchanged.
    QCOMPARE(ProgramDir(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

void ProgramFolderNameTest::aFolderNamedInAnotherEncodingKeepsEverythingBesideTheProgram()
{
    const ProgramByBytes program("a\xff");
    QVERIFY(program.ready());
    const ProgramFolder &settings = program.settings();
    QVERIFY(SettleIn(program, QStringLiteral("English"), "[Window state]\r\nMainLeft=200\r\nMainTop=100\r\n"));
    const OwnFolders own;
    const QString work = tempDir();
    const QStringList top = AtTheTop();

    QProcess started;
    program.startThroughLink(started, own.environment(), work);
    const auto end = qScopeGuard([&] { endProcess(started); });
    QVERIFY2(started.waitForStarted(kStartTimeoutMs), qPrintable(started.errorString()));
    // No language is asked for: the main window comes alone.
    QTRY_VERIFY2_WITH_TIMEOUT(mainWindowAlone(started.processId()), qPrintable(TitlesOf(started)), kStartTimeoutMs);
    const ClientWindow main = ShownWindowsOf(started.processId()).first();
    // Its locks are those of its own folder.
    QCOMPARE(flockHolder(besideLockPath(settings.dir)), started.processId());
    QCOMPARE(flockHolder(privateLockPath(own.temporary.path(), settings.dir)), started.processId());

    // Closed as the window manager closes it, it saves its settings beside itself and ends; the place
    // it keeps is the one it was started at.
    RequestClose(main.id);
    QVERIFY(started.waitForFinished(kStartTimeoutMs));
    QCOMPARE(started.exitStatus(), QProcess::NormalExit);
    QCOMPARE(started.exitCode(), 0);
    QVERIFY(JustWritten(settings.path(QStringLiteral("param.qzr"))));
    QCOMPARE(settings.paramLines().value(0), QStringLiteral("English"));
    QVERIFY(JustWritten(settings.path(QStringLiteral("ex_param.qzr"))));
    const QByteArray exParams = settings.read(QStringLiteral("ex_param.qzr"));
    QVERIFY2(exParams.contains("MainLeft=200\r\nMainTop=100\r\n"), exParams.constData());
    // The lock it made went with it, and nothing else was made there, in "/" or where it was started.
    QCOMPARE(QDir(settings.dir).entryList(kEverything, QDir::Name),
             (QStringList{"Lang", "ex_param.qzr", "param.qzr", "veltrascan"}));
    QCOMPARE(AtTheTop(), top);
    QCOMPARE(QDir(work).entryList(kEverything), QStringList());
}

void ProgramFolderNameTest::copiesFromTwoSuchFoldersRunSideBySide()
{
    // Two folders of one user, each settled in a language of its own.
    const ProgramByBytes inEnglish("a\xff");
    const ProgramByBytes inJapanese("b\xfe");
    QVERIFY(inEnglish.ready() && inJapanese.ready());
    QVERIFY(SettleIn(inEnglish, QStringLiteral("English"), QByteArray()));
    QVERIFY(SettleIn(inJapanese, QStringLiteral("Japanese"), QByteArray()));
    const OwnFolders own;
    const QStringList top = AtTheTop();

    QProcess first, second;
    const auto end = qScopeGuard([&] {
        endProcess(first);
        endProcess(second);
    });
    inEnglish.startThroughLink(first, own.environment(), tempDir());
    QVERIFY2(first.waitForStarted(kStartTimeoutMs), qPrintable(first.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(mainWindowAlone(first.processId()), qPrintable(TitlesOf(first)), kStartTimeoutMs);
    inJapanese.startThroughLink(second, own.environment(), tempDir());
    QVERIFY2(second.waitForStarted(kStartTimeoutMs), qPrintable(second.errorString()));
    // Neither is refused: each shows its main window alone, in the language of its own folder.
    QTRY_VERIFY2_WITH_TIMEOUT(mainWindowAlone(second.processId()), qPrintable(TitlesOf(second)), kStartTimeoutMs);
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(mainWindowAlone(first.processId()));
    const QString english = QStringLiteral("VELTRASCAN - Waveform Analyzer - Version ");
    const QString japanese = QStringLiteral("VELTRASCAN - \u6ce2\u5f62\u89e3\u6790\u30bd\u30d5\u30c8 - Version ");
    QVERIFY2(TitlesOf(first).startsWith(english), qPrintable(TitlesOf(first)));
    QVERIFY2(TitlesOf(second).startsWith(japanese), qPrintable(TitlesOf(second)));
    // Each holds the locks of its own folder.
    for (const auto &[copy, process] : {std::pair{&inEnglish, &first}, std::pair{&inJapanese, &second}}) {
        QCOMPARE(flockHolder(besideLockPath(copy->settings().dir)), process->processId());
        QCOMPARE(flockHolder(privateLockPath(own.temporary.path(), copy->settings().dir)), process->processId());
    }
    QCOMPARE(AtTheTop(), top);
}

void ProgramFolderNameTest::aFolderBeyondThePathLimitStopsTheStartWithAMessage()
{
    // Folders of 200 letters one in another, deeper than the system's paths reach.
    QByteArray relative;
    while (relative.size() <= PATH_MAX) relative += QByteArray(200, 'd') + '/';
    relative.chop(1);
    const ProgramByBytes program(relative);
    QVERIFY(program.ready());
    const OwnFolders own;
    const QStringList watched{program.settings().dir, own.temporary.path()};
    const QStringList before = filesUnder(watched);
    const QStringList top = AtTheTop();

    QProcess started;
    program.startInItsFolder(started, own.environment());
    const auto end = qScopeGuard([&] { endProcess(started); });
    QVERIFY2(started.waitForStarted(kStartTimeoutMs), qPrintable(started.errorString()));
    // The message box is its only window, kept above the others: no window of its own stands behind
    // it. OK ends the start.
    answerStartErrorBox(
        started,
        QStringLiteral("the program's folder cannot be found (its path may be too long): its settings cannot be kept"),
        kStartTimeoutMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(started.exitCode(), 1);
    // Nothing was made in its folder (where it was started), in the temporary folder or in "/".
    QCOMPARE(filesUnder(watched), before);
    QCOMPARE(AtTheTop(), top);
}

QTEST_MAIN(ProgramFolderNameTest)
#include "ProgramFolderNameTest.moc"
