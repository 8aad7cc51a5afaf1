// "param.qzr" with the real main window: what a start reads from it, what a close writes, the
// messages of a locked, damaged or unwritable file, and every setting through a close and a new start.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "settings/core/WindowPositions.h"

#include "HeldLock.h"
#include "TestSupport.h"
#include "gui/MainWindowFixture.h"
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
#include <limits>

using namespace testsupport;

namespace {

// The first file the language dialog writes, with some lines (1-based) replaced.
QStringList Params(std::initializer_list<std::pair<int, const char *>> replaced = {})
{
    QStringList lines{QStringLiteral("English")};
    for (int i = 0; i < 20; ++i) lines.append(i == 16 ? QStringLiteral("1") : QStringLiteral("0"));
    // Numbers are 1-based, so {{2, "40"}} puts "40" on the second line, the first channel's X1.
    for (const auto &[number, text] : replaced) lines[number - 1] = QString::fromUtf8(text);
    return lines;
}

// The cursor values of both channels: "X1,X2,Y1,Y2,TrigLevel X1,...".
QString CursorTexts(const TForm1 &f)
{
    // Five values per channel in the order X1, X2, Y1, Y2, TrigLevel, with one blank between the
    // channels; two cleared channels give "0,0,0,0,0 0,0,0,0,0".
    QStringList cursors;
    for (const TCursorSet &c : f.FCursors)
        cursors.append(QStringLiteral("%1,%2,%3,%4,%5").arg(c.X1).arg(c.X2).arg(c.Y1).arg(c.Y2).arg(c.TrigLevel));
    return cursors.join(QLatin1Char(' '));
}

// Every value the file carries, as the window holds it, with what a good read shows: the count limit
// in Edit2 and the choices of cursor channel, trigger channel, edge and mode.
QString Snapshot(const TForm1 &f)
{
    // "speed a/b" is the speed box index, then FSpeedIndex, so a read that moves only the box
    // shows as "3/2". Truth values print as 0 or 1. The four choices print with no separator, so
    // indexes 1, 1, 2, -1 read "112-1".
    return QStringLiteral("cursors %1 | ch %2 trig %3 mode %4 search %5 disp %6 | speed %7/%8 limit %9 edge %10 | show "
                          "%11%12 | edit %13 choices %14%15%16%17")
        .arg(CursorTexts(f))
        .arg(f.FCursorCh)
        .arg(f.FTrigCh)
        .arg(f.FTrigMode)
        .arg(int(f.FTrigSearch))
        .arg(int(f.FTrigDisp))
        .arg(f.cmbSpeed->currentIndex())
        .arg(f.FSpeedIndex)
        .arg(f.FTrigCountLimit)
        .arg(f.FTrigEdge)
        .arg(int(f.FShowCh1))
        .arg(int(f.FShowCh2))
        .arg(f.Edit2->text())
        .arg(f.cmbCursor->currentIndex())
        .arg(f.cmbTrig->currentIndex())
        .arg(f.cmbTrigEdge->currentIndex())
        .arg(f.cmbTrigMode->currentIndex());
}

// A whole file from its lines, given separated by blanks (UTF-8), each ended by CR LF.
QByteArray Crlf(const char *lines)
{
    // Every blank becomes CR LF and the last line gets one too, so "English 0" gives
    // "English\r\n0\r\n" and no line can itself hold a blank.
    return QByteArray(lines).replace(' ', "\r\n") + "\r\n";
}

// All recorded box texts are joined with " | " for a failure message; the result is empty when no
// box was shown.
QString MessageTexts(const MessageBoxRecorder &boxes)
{
    QStringList texts;
    for (const ShownMessageBox &box : boxes.boxes()) texts.append(box.text);
    return texts.join(QLatin1String(" | "));
}

} // namespace

// Slots drive the real TForm1 in ProgramFolders of their own and check its fields, the bytes in
// the folder and the recorded message boxes.
class ParameterFileTest : public QObject {
    Q_OBJECT

private slots:
    void startReadsTheFile();
    void readResultsOfGoodAndDamagedFiles();
    void bytesWrittenForSeveralSettings();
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
    // Each case is a whole start from a folder whose param.qzr holds these lines. The start must
    // succeed with no box, so every value here is accepted, either clamped or read as 0.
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
             // The top of the count limit is 9999999, and Edit2 shows the held value as well.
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
        {"cursor clamps at the 32-bit limits",
         Params({{2, "2147483647"},
                 {3, "-2147483648"},
                 {4, "-2147483648"},
                 {5, "2147483647"},
                 {6, "-2147483648"},
                 {7, "2147483647"},
                 {8, "2147483647"},
                 {9, "-2147483648"},
                 {11, "2147483647"},
                 {12, "-2147483648"}}),
         [](const TForm1 &f) { QCOMPARE(CursorTexts(f), QStringLiteral("1023,0,0,256,256 0,1023,256,0,0")); }},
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
    // A fresh folder and a hidden window are made for each case, so no case sees another's file.
    for (const Case &c : cases) {
        const ProgramFolder folder;
        folder.writeParams(c.lines);
        MessageBoxRecorder boxes;
        MainWindowFixture form({.show = false, .programDir = folder.dir});
        QVERIFY2(g_StartupOK, c.name);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(QString::fromLatin1(c.name) + ": " + MessageTexts(boxes)));
        c.check(*form);
        // A QVERIFY inside check returns only from the lambda, so a failure there is caught here,
        // the case is named and the test ends.
        if (QTest::currentTestFailed())
            qWarning("case: %s", c.name);
        QVERIFY(!QTest::currentTestFailed());
    }
}

void ParameterFileTest::readResultsOfGoodAndDamagedFiles()
{
    // Before each read the window holds values that no line of these files gives, so that what a read
    // leaves alone shows.
    const auto untouched = [](TForm1 &f) {
        // -7 lies outside every cursor range a read keeps, so any -7 left in a snapshot marks a
        // value the read did not set.
        f.FCursors = {TCursorSet{-7, -7, -7, -7, -7}, TCursorSet{-7, -7, -7, -7, -7}};
        f.FCursorCh = f.FTrigCh = f.FTrigMode = 77;
        f.FTrigSearch = f.FTrigDisp = f.FShowCh1 = f.FShowCh2 = true;
        // FSpeedIndex stays 2 in every expected text, so a read moves only the speed box.
        f.cmbSpeed->setCurrentIndex(4);
        f.FSpeedIndex = 2;
        f.FTrigCountLimit = 555;
        f.FTrigEdge = 77;
        f.Edit2->setText(QStringLiteral("x"));
        for (QComboBox *choice : {f.cmbCursor, f.cmbTrig, f.cmbTrigEdge, f.cmbTrigMode}) choice->setCurrentIndex(1);
    };
    const QByteArray first = (Params().join("\r\n") + "\r\n").toUtf8();
    const QByteArray full = "\xEF\xBB\xBF"
                            "Deutsch\r\n5000\r\n-50\r\n300\r\n-1\r\n17\r\n1000\r\n128\r\n7\r\n"
                            "7\r\n250\r\n-9\r\n1\r\n5\r\njunk\r\nTrue\r\n3\r\n+25\r\n2\r\nfalse\r\n-1\r\n"
                            "extra\r\nabc\r\n";
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *expected;
    };
    const Case cases[] = {
        {"first file", first,
         "1 | cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 1 disp 0 | speed 0/2 limit 1 edge 0 | show 00 | "
         "edit 1 choices 0000"},
        {"every line", full,
         "1 | cursors 1023,0,256,0,250 17,1000,128,7,0 | ch 1 trig 1 mode 2 search 1 disp 1 | speed 3/2 limit 25 edge "
         "2 | show 01 | edit 25 choices 112-1"},
        {"LF endings", QByteArray(full).replace("\r\n", "\n"),
         "1 | cursors 1023,0,256,0,250 17,1000,128,7,0 | ch 1 trig 1 mode 2 search 1 disp 1 | speed 3/2 limit 25 edge "
         "2 | show 01 | edit 25 choices 112-1"},
        {"not numbers and out of range",
         (Params({{10, "-3"}, {13, "1 "}, {14, "-1"}, {17, "99999999999"}, {18, "12345678"}, {19, "x"}, {20, "0.5"}})
              .join("\r\n") +
          "\r\n")
             .toUtf8(),
         "1 | cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 1 disp 0 | speed 0/2 limit 9999999 edge 0 | show "
         "10 | edit 9999999 choices 0000"},
        {"line 16 damaged", (Params({{2, "40"}, {10, "1"}, {16, "abc"}, {17, "1"}}).join("\r\n") + "\r\n").toUtf8(),
         "0 | cursors 40,0,0,0,0 0,0,0,0,0 | ch 1 trig 0 mode 0 search 1 disp 1 | speed 4/2 limit 555 edge 77 | show "
         "11 | edit x choices 1111"},
        {"line 20 damaged",
         (Params({{12, "30"}, {16, "false"}, {17, "5"}, {18, "40"}, {19, "1"}, {20, "yes"}}).join("\r\n") + "\r\n")
             .toUtf8(),
         "0 | cursors 0,0,0,0,0 0,0,0,0,30 | ch 0 trig 0 mode 0 search 1 disp 0 | speed 5/2 limit 40 edge 1 | show 11 "
         "| edit x choices 1111"},
        {"line 21 damaged", (Params({{17, "3"}, {20, "0"}, {21, ""}}).join("\r\n") + "\r\n").toUtf8(),
         "0 | cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 1 disp 0 | speed 3/2 limit 1 edge 0 | show 01 | "
         "edit x choices 1111"},
        {"20 lines", first.left(first.lastIndexOf("0\r\n")),
         "0 | cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 1 disp 0 | speed 0/2 limit 1 edge 0 | show 01 | "
         "edit x choices 1111"},
        {"empty", QByteArray(),
         "0 | cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 1 disp 1 | speed 4/2 limit 555 edge 77 | show 11 "
         "| edit x choices 1111"},
    };
    const ProgramFolder folder;
    MainWindowFixture form({.show = false, .programDir = folder.dir});
    QVERIFY(g_StartupOK);
    // A file other than param.qzr is read straight through ReadPrmFile, on a window whose start
    // has already run.
    const QString path = folder.path("read.qzr");
    for (const Case &c : cases) {
        untouched(*form);
        writeFileBytes(path, c.bytes);
        const bool ok = form->ReadPrmFile(path);
        const QString seen = QString::number(ok) + QStringLiteral(" | ") + Snapshot(*form);
        // The warning names the case, since QCOMPARE reports only the two texts.
        if (seen != QLatin1String(c.expected))
            qWarning("case: %s", c.name);
        QCOMPARE(seen, QString::fromLatin1(c.expected));
    }
    // A file that cannot be read changes nothing.
    untouched(*form);
    const QString before = Snapshot(*form);
    QVERIFY(!form->ReadPrmFile(folder.path("missing.qzr")));
    QCOMPARE(Snapshot(*form), before);
}

void ParameterFileTest::bytesWrittenForSeveralSettings()
{
    struct Case {
        const char *name;
        std::function<void(TForm1 &)> set;
        QByteArray expected;
        const char *kept; // the window's values after the write
    };
    const Case cases[] = {
        {"start values", [](TForm1 &) {}, Crlf("English 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 9999 0 0 0"),
         "cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 0 disp 0 | speed 0/0 limit 9999 edge 0 | show 00 | "
         "edit 9999 choices 0000"},
        {"every value",
         [](TForm1 &f) {
             f.FLanguage = QStringLiteral("Deutsch");
             f.FCursors = {TCursorSet{100, 900, 20, 240, 128}, TCursorSet{1, 1022, 255, 1, 30}};
             f.FCursorCh = 1;
             f.FTrigCh = 1;
             f.FTrigMode = 1;
             f.FTrigSearch = true;
             f.FTrigDisp = true;
             f.cmbSpeed->setCurrentIndex(3);
             f.FSpeedIndex = 1;
             f.FTrigCountLimit = 1234;
             f.FTrigEdge = 2;
             f.FShowCh1 = true;
             f.FShowCh2 = false;
         },
         Crlf("Deutsch 100 900 20 240 1 1022 255 1 1 128 30 1 1 -1 -1 3 1234 2 -1 0"),
         "cursors 100,900,20,240,128 1,1022,255,1,30 | ch 1 trig 1 mode 1 search 1 disp 1 | speed 3/1 limit 1234 edge "
         "2 | show 10 | edit 9999 choices 0000"},
        {"out of range",
         [](TForm1 &f) {
             // A language with a non-ASCII letter is written as its UTF-8 bytes.
             f.FLanguage = QString::fromUtf8("Fran\xC3\xA7"
                                             "ais");
             f.FCursors = {TCursorSet{5000, -50, 300, -1, 400}, TCursorSet{-2000, 1030, -9, 260, -1}};
             f.FCursorCh = 7;
             f.FTrigCh = -4;
             f.FTrigMode = 5;
             f.cmbSpeed->setCurrentIndex(-1);
             f.FSpeedIndex = 4;
             f.FTrigCountLimit = 12345678;
             f.FTrigEdge = -1;
             f.FShowCh2 = true;
         },
         Crlf("Fran\xC3\xA7"
              "ais 1023 0 256 0 0 1023 0 256 1 256 0 0 2 0 0 0 9999999 0 0 -1"),
         "cursors 1023,0,256,0,256 0,1023,0,256,0 | ch 7 trig -4 mode 5 search 0 disp 0 | speed -1/4 limit 12345678 "
         "edge -1 | show 01 | edit 9999 choices 0000"},
        {"32-bit limits",
         [](TForm1 &f) {
             constexpr qint32 lowest = std::numeric_limits<qint32>::min();
             constexpr qint32 highest = std::numeric_limits<qint32>::max();
             f.FCursors = {TCursorSet{highest, lowest, lowest, highest, highest},
                           TCursorSet{lowest, highest, highest, lowest, lowest}};
             // At the 32-bit ends, the lowest cursor channel is written as 0, the highest trigger
             // channel as 1, mode and edge as 2, and the lowest count limit as 1.
             f.FCursorCh = lowest;
             f.FTrigCh = highest;
             f.FTrigMode = highest;
             f.FTrigCountLimit = lowest;
             f.FTrigEdge = highest;
         },
         Crlf("English 1023 0 0 256 0 1023 256 0 0 256 0 1 2 0 0 0 1 2 0 0"),
         "cursors 1023,0,0,256,256 0,1023,256,0,0 | ch -2147483648 trig 2147483647 mode 2147483647 search 0 disp 0 | "
         "speed 0/0 limit -2147483648 edge 2147483647 | show 00 | edit 9999 choices 0000"},
        {"count limit below the range", [](TForm1 &f) { f.FTrigCountLimit = 0; },
         Crlf("English 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0"),
         "cursors 0,0,0,0,0 0,0,0,0,0 | ch 0 trig 0 mode 0 search 0 disp 0 | speed 0/0 limit 0 edge 0 | show 00 | edit "
         "9999 choices 0000"},
    };
    for (const Case &c : cases) {
        const ProgramFolder folder;
        MainWindowFixture form({.show = false, .programDir = folder.dir});
        QVERIFY(g_StartupOK);
        c.set(*form);
        // WritePrmFile is called directly here, without a close.
        form->WritePrmFile();
        if (folder.read("param.qzr") != c.expected)
            qWarning("case: %s", c.name);
        QCOMPARE(folder.read("param.qzr"), c.expected);
        // Only the cursors are clamped in the window too. Channel 7, mode 5, speed -1, limit
        // 12345678 and edge -1 stay as set.
        QCOMPARE(Snapshot(*form), QString::fromLatin1(c.kept));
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
        // A window-state file sits beside it, to show that a failed start leaves that file byte
        // for byte.
        folder.write("ex_param.qzr", "[Window state]\r\nMainLeft=33\r\n");
        MessageBoxRecorder boxes;
        {
            // The window is gone at the end of this block, before the folder is checked.
            MainWindowFixture form({.show = false, .programDir = folder.dir});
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
        // The lock is held through the whole start and dropped with the window at the end of the
        // block, before the files are compared.
        const HeldLock lock(folder.path("param.qzr"));
        QVERIFY(lock.held());
        MainWindowFixture form({.show = false, .programDir = folder.dir});
        QVERIFY(!g_StartupOK);
        QCOMPARE(boxes.boxes().size(), 1);
        // A locked file gives MSGE0006, not the damaged-file MSGE0101, and unlike a damaged file
        // it is not deleted.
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
    MainWindowFixture form({.show = false, .programDir = folder.dir});
    QVERIFY(g_StartupOK);
    form->FCursors[1].X1 = 4000; // kept clamped in the window too
    form->close();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(MessageTexts(boxes)));
    const QStringList lines = folder.paramLines();
    QCOMPARE(lines, Params({{1, "English"}, {2, "12"}, {6, "1023"}, {18, "40"}}));
    QCOMPARE(form->FCursors[1].X1, 1023);
    QVERIFY(folder.read("param.qzr").endsWith("0\r\n0\r\n"));

    // Deleted during the run: written again.
    MainWindowFixture second({.show = false, .programDir = folder.dir});
    // The file is removed after this window has started, so only its close can bring it back.
    QFile::remove(folder.path("param.qzr"));
    second->close();
    QCOMPARE(folder.paramLines().size(), 21);

    // Locked at the close: the warning, and the file as it was.
    MainWindowFixture third({.show = false, .programDir = folder.dir});
    // The value is changed so that a write, had one happened, would differ from before.
    third->FTrigCountLimit = 77;
    const QByteArray before = folder.read("param.qzr");
    {
        const HeldLock lock(folder.path("param.qzr"));
        third->close();
    }
    // The recorder counts boxes from all three windows; the first two closes showed none.
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg("MSGE0005"));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(folder.read("param.qzr"), before);
}

void ParameterFileTest::everySettingSurvivesACloseAndANewStart()
{
    const ProgramFolder folder;
    {
        // This window is shown, so the place saved at the close is a real screen position.
        MainWindowFixture form({.programDir = folder.dir});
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
        // The wait lets the move reach the window before the close records its place.
        QTest::qWait(50);
        // These places and viewer settings belong to the other windows and are not among the 21
        // lines.
        g_FFTLeft = 300;
        g_FFTTop = 200;
        g_XYLeft = 400;
        g_XYTop = 250;
        g_FFTViewerSettings = {3, 1, 2, 5};
        MessageBoxRecorder boxes;
        form->close();
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(MessageTexts(boxes)));
        form.closeWindows(); // "ex_param.qzr" written; the saved places stay until the next start
    }
    // The new window is compared with what the close saved, not with the 140, 90 given to move.
    const QPoint savedPlace(g_MainLeft, g_MainTop);
    QCOMPARE(folder.paramLines().size(), 21);
    QVERIFY(folder.exists("ex_param.qzr"));

    MainWindowFixture form({.programDir = folder.dir});
    const TForm1 &f = *form;
    // This shows that ex_param.qzr was read at this start.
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
    // After a start, FSpeedIndex follows the speed box.
    QCOMPARE(f.FSpeedIndex, 3);
    QCOMPARE(f.FTrigCountLimit, 1234);
    QCOMPARE(f.Edit2->text(), QStringLiteral("1234"));
    QCOMPARE(f.FTrigEdge, 2);
    QVERIFY(f.FShowCh1 && f.FShowCh2);
    // The sensor has no line among the 21, so it returns with ex_param.qzr.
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
    // FFftFilter follows the restored Filter of the viewer settings.
    QCOMPARE(f.FFftFilter, 1);
}

void ParameterFileTest::unwritableFolderAtCloseWarnsAndKeepsTheOldFiles()
{
    // A folder the program cannot write to. Root writes anywhere that is not mounted read-only.
    const ProgramFolder folder;
    // A subfolder is used so that it alone can be mounted or made read-only.
    const QString mountPoint = folder.dir + "ro";
    QDir().mkpath(mountPoint);
    const bool root = ::geteuid() == 0;
    // As root, a small tmpfs is mounted here; it stays writable until it is remounted read-only
    // below.
    if (root && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
        QSKIP("running as root without a way to mount a read-only folder");
    const QString dir = mountPoint + "/";
    const QByteArray oldParams = (Params({{2, "77"}}).join("\r\n") + "\r\n").toUtf8();
    const QByteArray oldEx = "[Window state]\r\nMainLeft=5\r\n";
    writeFileBytes(dir + "param.qzr", oldParams);
    writeFileBytes(dir + "ex_param.qzr", oldEx);
    // Root remounts the tmpfs ro or rw; other users drop or restore the owner's write permission
    // on the folder.
    const auto makeReadOnly = [&](bool readOnly) {
        if (root)
            return QProcess::execute("mount", {"-o", readOnly ? "remount,ro" : "remount,rw", mountPoint}) == 0;
        return QFile::setPermissions(mountPoint,
                                     readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                              : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    {
        MessageBoxRecorder boxes;
        MainWindowFixture form({.show = false, .programDir = dir});
        QVERIFY(g_StartupOK);
        const QString expected = GetMsg("MSGE0005");
        // The folder becomes read-only only after the start, so both files are read and only the
        // writes at the end fail.
        QVERIFY(makeReadOnly(true));
        form->FCursors[0].X1 = 500;
        form->close();
        // Both files' writes have been tried by the time the boxes are counted.
        form.tearDown();
        // Each file that could not be written is named once; the program goes on to its end.
        QCOMPARE(boxes.boxes().size(), 2);
        for (const ShownMessageBox &box : boxes.boxes()) {
            QCOMPARE(box.text, expected);
            QCOMPARE(box.icon, QMessageBox::Warning);
        }
    }
    QCOMPARE(fileBytes(dir + "param.qzr"), oldParams);
    QCOMPARE(fileBytes(dir + "ex_param.qzr"), oldEx);
    // Write access comes back before the folder is left, and the tmpfs is unmounted for root.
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
        MainWindowFixture form({.show = false, .programDir = folder.dir});
        expected = GetMsg("MSGE0005");
        form->FCursors[0].X1 = 500;
        // The limit is held across the close and tearDown; both files need more than 8 bytes, and
        // the two boxes below show both writes failing.
        const FileSizeLimit diskFull(8);
        form->close();
        form.tearDown();
    }
    QCOMPARE(boxes.boxes().size(), 2);
    for (const ShownMessageBox &box : boxes.boxes()) QCOMPARE(box.text, expected);
    QCOMPARE(folder.read("param.qzr"), oldParams);
    QCOMPARE(folder.read("ex_param.qzr"), oldEx);
    // Hidden files count as well, so the failed writes left no other file in the folder.
    QCOMPARE(QDir(folder.dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"ex_param.qzr", "param.qzr"}));
}

QTEST_MAIN(ParameterFileTest)
#include "ParameterFileTest.moc"
