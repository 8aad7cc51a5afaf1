// "param.qzr" with the real main window: what a start reads from it, what a close writes, the
// messages of a locked, damaged or unwritable file, and every setting through a close and a new start.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "settings/core/WindowPositions.h"

#include "HeldLock.h"
#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

using namespace testsupport;

namespace {

// The first file the language dialog writes, with some lines (1-based) replaced.
QStringList Params(std::initializer_list<std::pair<int, const char *>> replaced = {})
{
    QStringList lines{QStringLiteral("English")};
    for (int i = 0; i < 20; ++i) lines.append(i == 16 ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto &[number, text] : replaced) lines[number - 1] = QString::fromUtf8(text);
    return lines;
}

QString MessageTexts(const MessageBoxRecorder &boxes)
{
    QStringList texts;
    for (const ShownMessageBox &box : boxes.boxes()) texts.append(box.text);
    return texts.join(QLatin1String(" | "));
}

} // namespace

class ParameterFileTest : public QObject {
    Q_OBJECT

private slots:
    void startReadsTheFile();
    void damagedFilesEndTheStart();
    void lockedFileEndsTheStartAndKeepsBothFiles();
    void closeWritesTheFile();
    void everySettingSurvivesACloseAndANewStart();
    void unwritableFolderAtCloseWarnsAndKeepsTheOldFiles();
    void failedWriteKeepsTheOldBytes();
};

void ParameterFileTest::startReadsTheFile()
{
    struct Case {
        const char *name;
        QStringList lines;
        std::function<void(const TForm1 &)> check;
    };
    const Case cases[] = {
        {"first file of the dialog", Params({{1, "Chinese.Simplified"}}),
         [](const TForm1 &f) {
             for (const TCursorSet &c : f.FCursors)
                 QVERIFY(c.X1 == 0 && c.X2 == 0 && c.Y1 == 0 && c.Y2 == 0 && c.TrigLevel == 0);
             QVERIFY(f.FCursorCh == 0 && f.FTrigCh == 0 && f.FTrigMode == 0 && f.FTrigEdge == 0);
             QCOMPARE(f.cmbSpeed->currentIndex(), 0);
             QCOMPARE(f.FTrigCountLimit, 1);
             QCOMPARE(f.Edit2->text(), QStringLiteral("1"));
             QVERIFY(!f.FShowCh1 && !f.FShowCh2 && !f.FTrigDisp && !f.FTrigSearch);
             QCOMPARE(f.FLanguage, QStringLiteral("English")); // no such language file
         }},
        {"clamps", Params({{10, "7"}, {14, "5"}, {17, "9"}, {18, "0"}, {19, "-2"}}),
         [](const TForm1 &f) {
             QCOMPARE(f.FCursorCh, 1);
             QCOMPARE(f.FTrigMode, 2);
             QCOMPARE(f.cmbSpeed->currentIndex(), 5);
             QCOMPARE(f.FSpeedIndex, 5);
             QCOMPARE(f.FTrigCountLimit, 1);
             QCOMPARE(f.FTrigEdge, 0);
         }},
        {"count limit above the range, speed below", Params({{18, "123456789"}, {17, "-3"}}),
         [](const TForm1 &f) {
             QCOMPARE(f.FTrigCountLimit, 9999999);
             QCOMPARE(f.Edit2->text(), QStringLiteral("9999999"));
             QCOMPARE(f.cmbSpeed->currentIndex(), 0);
         }},
        {"cursor clamps",
         Params({{2, "5000"}, {3, "-50"}, {4, "300"}, {7, "1023"}, {9, "256"}, {11, "300"}, {12, "-9"}}),
         [](const TForm1 &f) {
             QCOMPARE(f.FCursors[0].X1, 1023);
             QCOMPARE(f.FCursors[0].X2, 0);
             QCOMPARE(f.FCursors[0].Y1, 256);
             QCOMPARE(f.FCursors[1].X2, 1023);
             QCOMPARE(f.FCursors[1].Y2, 256);
             QCOMPARE(f.FCursors[0].TrigLevel, 256);
             QCOMPARE(f.FCursors[1].TrigLevel, 0);
         }},
        {"not a number on an integer line", Params({{17, "abc"}, {13, "1 "}}),
         [](const TForm1 &f) {
             QCOMPARE(f.cmbSpeed->currentIndex(), 0);
             QCOMPARE(f.FTrigCh, 0);
         }},
        {"truth words and numbers, line 15 junk", Params({{16, "True"}, {20, "false"}, {21, "2"}, {15, "junk"}}),
         [](const TForm1 &f) { QVERIFY(f.FTrigDisp && !f.FShowCh1 && f.FShowCh2 && !f.FTrigSearch); }},
        {"-1 and 1", Params({{16, "-1"}, {20, "1"}, {21, "0"}}),
         [](const TForm1 &f) { QVERIFY(f.FTrigDisp && f.FShowCh1 && !f.FShowCh2); }},
    };
    for (const Case &c : cases) {
        const ProgramFolder folder;
        folder.writeParams(c.lines);
        MessageBoxRecorder boxes;
        auto form = makeMainWindow(false, folder.dir);
        QVERIFY2(g_StartupOK, c.name);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(QString::fromLatin1(c.name) + ": " + MessageTexts(boxes)));
        c.check(*form);
        if (QTest::currentTestFailed())
            qWarning("case: %s", c.name);
        QVERIFY(!QTest::currentTestFailed());
    }
}

void ParameterFileTest::damagedFilesEndTheStart()
{
    QStringList twenty = Params();
    twenty.removeLast();
    const std::pair<const char *, QByteArray> cases[] = {
        {"truth line 16 abc", (Params({{16, "abc"}}).join("\r\n") + "\r\n").toUtf8()},
        {"truth line 21 empty", (Params({{21, ""}}).join("\r\n") + "\r\n").toUtf8()},
        {"20 lines", (twenty.join("\r\n") + "\r\n").toUtf8()},
        {"empty file", QByteArray()},
    };
    for (const auto &[name, bytes] : cases) {
        const ProgramFolder folder;
        folder.write("param.qzr", bytes);
        folder.write("ex_param.qzr", "[Window state]\r\nMainLeft=33\r\n");
        MessageBoxRecorder boxes;
        {
            auto form = makeMainWindow(false, folder.dir);
            QVERIFY2(!g_StartupOK, name);
            QCOMPARE(boxes.boxes().size(), 1);
            QCOMPARE(boxes.boxes().first().text, GetMsg("MSGE0101"));
            QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
        }
        // Deleted, so that the next start asks for the language again; the other file is kept.
        QVERIFY2(!folder.exists("param.qzr"), name);
        QCOMPARE(folder.read("ex_param.qzr"), QByteArray("[Window state]\r\nMainLeft=33\r\n"));
    }
}

void ParameterFileTest::lockedFileEndsTheStartAndKeepsBothFiles()
{
    const ProgramFolder folder;
    folder.writeParams(Params());
    const QByteArray exParams = "[FFT viewer]\r\nFilter=1\r\n";
    folder.write("ex_param.qzr", exParams);
    const QByteArray before = folder.read("param.qzr");
    MessageBoxRecorder boxes;
    {
        const HeldLock lock(folder.path("param.qzr"));
        QVERIFY(lock.held());
        auto form = makeMainWindow(false, folder.dir);
        QVERIFY(!g_StartupOK);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, GetMsg("MSGE0006"));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    }
    QCOMPARE(folder.read("param.qzr"), before);
    QCOMPARE(folder.read("ex_param.qzr"), exParams);
}

void ParameterFileTest::closeWritesTheFile()
{
    // 25 lines: the first 21 are read and 21 are written back; an unknown language becomes English.
    const ProgramFolder folder;
    folder.writeParams(Params({{1, "Klingon"}, {2, "12"}, {18, "40"}}) +
                       QStringList{"extra", "lines", "are", "dropped"});
    MessageBoxRecorder boxes;
    auto form = makeMainWindow(false, folder.dir);
    QVERIFY(g_StartupOK);
    form->FCursors[1].X1 = 4000; // kept clamped in the window too
    form->close();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(MessageTexts(boxes)));
    const QStringList lines = folder.paramLines();
    QCOMPARE(lines, Params({{1, "English"}, {2, "12"}, {6, "1023"}, {18, "40"}}));
    QCOMPARE(form->FCursors[1].X1, 1023);
    QVERIFY(folder.read("param.qzr").endsWith("0\r\n0\r\n"));

    // Deleted during the run: written again.
    auto second = makeMainWindow(false, folder.dir);
    QFile::remove(folder.path("param.qzr"));
    second->close();
    QCOMPARE(folder.paramLines().size(), 21);

    // Locked at the close: the warning, and the file as it was.
    auto third = makeMainWindow(false, folder.dir);
    third->FTrigCountLimit = 77;
    const QByteArray before = folder.read("param.qzr");
    {
        const HeldLock lock(folder.path("param.qzr"));
        third->close();
    }
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg("MSGE0005"));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(folder.read("param.qzr"), before);
}

void ParameterFileTest::everySettingSurvivesACloseAndANewStart()
{
    const ProgramFolder folder;
    {
        auto form = makeMainWindow(true, folder.dir);
        form->FCursors[0] = {100, 900, 20, 240, 128};
        form->FCursors[1] = {1, 1022, 255, 1, 30};
        form->FCursorCh = 1;
        form->FTrigCh = 1;
        form->FTrigMode = 1;
        form->FTrigDisp = true;
        form->cmbSpeed->setCurrentIndex(3);
        form->FTrigCountLimit = 1234;
        form->Edit2->setText("1234");
        form->FTrigEdge = 2;
        form->FShowCh1 = true;
        form->FShowCh2 = true;
        form->FSensor = 3;
        form->move(140, 90);
        QTest::qWait(50);
        g_FFTLeft = 300;
        g_FFTTop = 200;
        g_XYLeft = 400;
        g_XYTop = 250;
        g_FFTViewerSettings = {3, 1, 2, 5};
        MessageBoxRecorder boxes;
        form->close();
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(MessageTexts(boxes)));
    } // destroyed: "ex_param.qzr" written
    const QPoint savedPlace(g_MainLeft, g_MainTop);
    QCOMPARE(folder.paramLines().size(), 21);
    QVERIFY(folder.exists("ex_param.qzr"));

    g_MainLeft = g_MainTop = g_FFTLeft = g_FFTTop = g_XYLeft = g_XYTop = 0;
    g_FFTViewerSettings = {};
    auto form = makeMainWindow(true, folder.dir);
    const TForm1 &f = *form;
    QVERIFY(g_ExPrmLoaded);
    QCOMPARE(f.FCursors[0].X1, 100);
    QCOMPARE(f.FCursors[0].X2, 900);
    QCOMPARE(f.FCursors[0].Y1, 20);
    QCOMPARE(f.FCursors[0].Y2, 240);
    QCOMPARE(f.FCursors[0].TrigLevel, 128);
    QCOMPARE(f.FCursors[1].X1, 1);
    QCOMPARE(f.FCursors[1].X2, 1022);
    QCOMPARE(f.FCursors[1].Y1, 255);
    QCOMPARE(f.FCursors[1].Y2, 1);
    QCOMPARE(f.FCursors[1].TrigLevel, 30);
    QCOMPARE(f.FCursorCh, 1);
    QCOMPARE(f.FTrigCh, 1);
    QCOMPARE(f.FTrigMode, 1);
    QVERIFY(f.FTrigDisp);
    QVERIFY(!f.FTrigSearch);
    QCOMPARE(f.cmbSpeed->currentIndex(), 3);
    QCOMPARE(f.FSpeedIndex, 3);
    QCOMPARE(f.FTrigCountLimit, 1234);
    QCOMPARE(f.Edit2->text(), QStringLiteral("1234"));
    QCOMPARE(f.FTrigEdge, 2);
    QVERIFY(f.FShowCh1 && f.FShowCh2);
    QCOMPARE(f.FSensor, 3);
    QCOMPARE(f.cmbAttachedSensor->currentIndex(), 3); // the built-in list holds it
    QCOMPARE(g_MainLeft, savedPlace.x());
    QCOMPARE(g_MainTop, savedPlace.y());
    QCOMPARE(f.pos(), savedPlace);
    QCOMPARE(g_FFTLeft, 300);
    QCOMPARE(g_FFTTop, 200);
    QCOMPARE(g_XYLeft, 400);
    QCOMPARE(g_XYTop, 250);
    QCOMPARE(g_FFTViewerSettings.WindowFunc, 3);
    QCOMPARE(g_FFTViewerSettings.Filter, 1);
    QCOMPARE(g_FFTViewerSettings.MinCmbIndex, 2);
    QCOMPARE(g_FFTViewerSettings.MaxCmbIndex, 5);
    QCOMPARE(f.FFftFilter, 1);
}

void ParameterFileTest::unwritableFolderAtCloseWarnsAndKeepsTheOldFiles()
{
    // A folder the program cannot write to. Root writes anywhere that is not mounted read-only.
    const ProgramFolder folder;
    const QString mountPoint = folder.dir + "ro";
    QDir().mkpath(mountPoint);
    const bool root = ::geteuid() == 0;
    if (root && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
        QSKIP("running as root without a way to mount a read-only folder");
    const QString dir = mountPoint + "/";
    const QByteArray oldParams = (Params({{2, "77"}}).join("\r\n") + "\r\n").toUtf8();
    const QByteArray oldEx = "[Window state]\r\nMainLeft=5\r\n";
    writeFileBytes(dir + "param.qzr", oldParams);
    writeFileBytes(dir + "ex_param.qzr", oldEx);
    const auto makeReadOnly = [&](bool readOnly) {
        if (root)
            return QProcess::execute("mount", {"-o", readOnly ? "remount,ro" : "remount,rw", mountPoint}) == 0;
        return QFile::setPermissions(mountPoint,
                                     readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                              : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    {
        MessageBoxRecorder boxes;
        auto form = makeMainWindow(false, dir);
        QVERIFY(g_StartupOK);
        const QString expected = GetMsg("MSGE0005");
        QVERIFY(makeReadOnly(true));
        form->FCursors[0].X1 = 500;
        form->close();
        form.reset();
        // Each file that could not be written is named once; the program goes on to its end.
        QCOMPARE(boxes.boxes().size(), 2);
        for (const ShownMessageBox &box : boxes.boxes()) {
            QCOMPARE(box.text, expected);
            QCOMPARE(box.icon, QMessageBox::Warning);
        }
    }
    QCOMPARE(fileBytes(dir + "param.qzr"), oldParams);
    QCOMPARE(fileBytes(dir + "ex_param.qzr"), oldEx);
    QVERIFY(makeReadOnly(false));
    if (root)
        QProcess::execute("umount", {mountPoint});
}

void ParameterFileTest::failedWriteKeepsTheOldBytes()
{
    // A disk that fills up while the files are written.
    const ProgramFolder folder;
    const QByteArray oldParams = (Params({{2, "77"}}).join("\r\n") + "\r\n").toUtf8();
    const QByteArray oldEx = "[Window state]\r\nMainLeft=5\r\n";
    folder.write("param.qzr", oldParams);
    folder.write("ex_param.qzr", oldEx);
    MessageBoxRecorder boxes;
    QString expected;
    {
        auto form = makeMainWindow(false, folder.dir);
        expected = GetMsg("MSGE0005");
        form->FCursors[0].X1 = 500;
        const FileSizeLimit diskFull(8);
        form->close();
        form.reset();
    }
    QCOMPARE(boxes.boxes().size(), 2);
    for (const ShownMessageBox &box : boxes.boxes()) QCOMPARE(box.text, expected);
    QCOMPARE(folder.read("param.qzr"), oldParams);
    QCOMPARE(folder.read("ex_param.qzr"), oldEx);
    QCOMPARE(QDir(folder.dir).entryList(QDir::Files), (QStringList{"ex_param.qzr", "param.qzr"}));
}

QTEST_MAIN(ParameterFileTest)
#include "ParameterFileTest.moc"
