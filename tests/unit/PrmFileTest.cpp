/*
 * Checks the 21-line settings text. PrmFileBytes writes records as CRLF-ended lines, PrmFileLines
 * splits bytes back into lines, and ReadPrmLines reads those lines into records. Integer lines are
 * clamped to their ranges rather than rejected. A truth line that cannot be read fails the read,
 * but lines already read keep their values. The helpers wrap these calls so that each test can
 * alter single lines of a default file, and further tests cover SettingsInteger and the cursor
 * clamps.
 */
#include "settings/core/PrmFile.h"
#include "PrmRecords.h"
#include "settings/core/SettingsText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The 21 lines of a first file, with some of them replaced (1-based line numbers).
QStringList Lines(std::initializer_list<std::pair<int, const char *>> replaced = {})
{
    // Starts from the default file's lines and replaces single lines by 1-based number, so {17,
    // "9"} overwrites lines[16], the speed line.
    QStringList lines = PrmFileLines(DefaultPrmFileBytes(QStringLiteral("Japanese")));
    for (const auto &[number, text] : replaced) lines[number - 1] = QString::fromUtf8(text);
    return lines;
}

using Settings = PrmRecords;

bool Read(const QStringList &lines, Settings &into)
{
    // The result is ReadPrmLines' verdict: true when every read line was accepted, false at the
    // first truth line it cannot read.
    return ReadPrmLines(lines, into.Owner());
}

QByteArray Bytes(Settings s)
{
    return PrmFileBytes(s.Owner());
}

} // namespace

TEST(PrmFile, FirstFileReadsAsTheDefaults)
{
    const QByteArray bytes = DefaultPrmFileBytes(QStringLiteral("Chinese.Simplified"));
    EXPECT_EQ(bytes,
              QByteArray("Chinese.Simplified\r\n" + QByteArray("0\r\n").repeated(16) + "1\r\n" +
                         QByteArray("0\r\n").repeated(3)));
    // Both fields start away from their defaults, so equal bytes after Read prove that the read
    // overwrote them.
    Settings read = FirstFileValues();
    read.Trigger.FTrigCountLimit = 77;
    read.View.FShowCh1 = true;
    ASSERT_TRUE(Read(PrmFileLines(bytes), read));
    Settings defaults = FirstFileValues();
    defaults.View.FLanguage = QStringLiteral("Chinese.Simplified");
    EXPECT_EQ(Bytes(defaults), bytes);
    // The language is cleared before comparing because ReadPrmLines leaves FLanguage as it was.
    defaults.View.FLanguage.clear();
    EXPECT_EQ(Bytes(read), Bytes(defaults)); // line 1 is not read here
}

TEST(PrmFile, EverySettingSurvivesWriteAndRead)
{
    Settings s = FirstFileValues();
    s.View.FLanguage = QStringLiteral("Deutsch");
    s.View.FCursors[0] = {1, 1023, 256, 3, 128};
    s.View.FCursors[1] = {500, 7, 0, 255, 200};
    s.View.FCursorCh = 1;
    s.Trigger.FTrigCh = 1;
    s.Trigger.FTrigMode = 2;
    s.Trigger.FTrigSearch = true;
    s.Trigger.FTrigDisp = true;
    s.SpeedItem = 4;
    s.Trigger.FTrigCountLimit = 9999999;
    s.Trigger.FTrigEdge = 2;
    s.View.FShowCh1 = false;
    s.View.FShowCh2 = true;
    const QByteArray bytes = Bytes(s);
    EXPECT_EQ(bytes.count("\r\n"), kPrmLineCount);
    EXPECT_TRUE(bytes.startsWith("Deutsch\r\n1\r\n1023\r\n256\r\n3\r\n"));
    Settings read = FirstFileValues();
    ASSERT_TRUE(Read(PrmFileLines(bytes), read));
    read.View.FLanguage = s.View.FLanguage;
    // FTrigSearch is written to the file but never read back, so it is copied by hand before
    // comparing.
    read.Trigger.FTrigSearch = true; // written, never read
    EXPECT_EQ(Bytes(read), bytes);
    // LF alone ends lines too.
    Settings fromLf = read;
    // The cursors are emptied so that only the LF-ended read can bring them back.
    fromLf.View.FCursors = {};
    ASSERT_TRUE(Read(PrmFileLines(QByteArray(bytes).replace("\r\n", "\n")), fromLf));
    EXPECT_EQ(Bytes(fromLf), Bytes(read));
}

TEST(PrmFile, ValuesAreClampedNeverAnError)
{
    using Field = qint32 &(*)(Settings &);
    // Each accessor returns a reference to one qint32 field, so a single case table can check
    // different fields.
    const Field cursorCh = [](Settings &s) -> qint32 & { return s.View.FCursorCh; };
    const Field trigCh = [](Settings &s) -> qint32 & { return s.Trigger.FTrigCh; };
    const Field trigMode = [](Settings &s) -> qint32 & { return s.Trigger.FTrigMode; };
    const Field speed = [](Settings &s) -> qint32 & { return s.SpeedItem; };
    const Field countLimit = [](Settings &s) -> qint32 & { return s.Trigger.FTrigCountLimit; };
    const Field trigEdge = [](Settings &s) -> qint32 & { return s.Trigger.FTrigEdge; };
    struct Case {
        int line;
        const char *text;
        Field field;
        qint32 expected;
    };
    // Observed ranges: cursor channel and trigger channel 0..1, trigger mode and edge 0..2, speed
    // 0..5, count limit 1..9999999. Text that is not a whole 32-bit decimal reads as 0 and is then
    // clamped, so "abc" gives speed 0 and "99999999999" gives a count limit of 1. A leading space
    // is accepted and a trailing one is not.
    const Case cases[] = {
        {10, "7", cursorCh, 1},
        {13, "-4", trigCh, 0},
        {14, "5", trigMode, 2},
        {14, "2", trigMode, 2},
        {17, "9", speed, 5},
        {17, "-3", speed, 0},
        {17, "abc", speed, 0},
        {17, "3 ", speed, 0},
        {17, " 3", speed, 3},
        {17, "", speed, 0},
        {18, "0", countLimit, 1},
        {18, "10000000", countLimit, 9999999},
        {18, "99999999999", countLimit, 1}, // not a 32-bit number: 0, then 1
        {18, "+25", countLimit, 25},
        {19, "3", trigEdge, 2},
        // The 32-bit limits on every integer line.
        {10, "2147483647", cursorCh, 1},
        {10, "-2147483648", cursorCh, 0},
        {13, "2147483647", trigCh, 1},
        {13, "-2147483648", trigCh, 0},
        {14, "2147483647", trigMode, 2},
        {14, "-2147483648", trigMode, 0},
        {17, "2147483647", speed, 5},
        {17, "-2147483648", speed, 0},
        {18, "2147483647", countLimit, 9999999},
        {18, "-2147483648", countLimit, 1},
        {19, "2147483647", trigEdge, 2},
        {19, "-2147483648", trigEdge, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " '" + c.text + "'");
        Settings read = FirstFileValues();
        // Each case changes one line of an otherwise default file and checks only the field that
        // line feeds.
        ASSERT_TRUE(Read(Lines({{c.line, c.text}}), read));
        EXPECT_EQ(c.field(read), c.expected);
    }
    // Cursor values are left for the window's clamps.
    Settings read = FirstFileValues();
    ASSERT_TRUE(
        Read(Lines({{2, "5000"}, {3, "-50"}, {5, "300"}, {12, "300"}, {6, "-2147483648"}, {9, "2147483647"}}), read));
    EXPECT_EQ(read.View.FCursors[0].X1, 5000);
    EXPECT_EQ(read.View.FCursors[0].X2, -50);
    EXPECT_EQ(read.View.FCursors[0].Y2, 300);
    EXPECT_EQ(read.View.FCursors[1].TrigLevel, 300);
    EXPECT_EQ(read.View.FCursors[1].X1, std::numeric_limits<qint32>::min());
    EXPECT_EQ(read.View.FCursors[1].Y2, std::numeric_limits<qint32>::max());
}

TEST(PrmFile, CursorClampsKeepEveryIntegerOnTheGraph)
{
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    struct Case {
        qint32 value;
        qint32 column;
        qint32 row; // also a trigger level
    };
    // Saved columns are clamped to 0..1023 and rows to 0..256, so 257 keeps its column but its row
    // becomes 256.
    const Case cases[] = {
        {lowest, 0, 0},    {lowest + 1, 0, 0},       {-50, 0, 0},          {-1, 0, 0},        {0, 0, 0},
        {256, 256, 256},   {257, 257, 256},          {300, 300, 256},      {1023, 1023, 256}, {1024, 1023, 256},
        {5000, 1023, 256}, {highest - 1, 1023, 256}, {highest, 1023, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ClampSavedColumn(kDesignCursorBounds, c.value, kDesignMarkerSize), c.column);
        EXPECT_EQ(ClampSavedRow(kDesignCursorBounds, c.value, kDesignMarkerSize), c.row);
    }
    // A marker's edge anywhere in 64 bits.
    EXPECT_EQ(ClampMarkerLeft(kDesignCursorBounds, std::numeric_limits<qint64>::min()), 28);
    EXPECT_EQ(ClampMarkerLeft(kDesignCursorBounds, std::numeric_limits<qint64>::max()), 1051);
    EXPECT_EQ(ClampMarkerTop(kDesignCursorBounds, qint64(highest) * 4), 285);
    EXPECT_EQ(ClampMarkerTop(kDesignCursorBounds, qint64(lowest) * 4), 29);
}

TEST(PrmFile, TruthLinesAndDamagedFiles)
{
    struct Case {
        const char *text;
        bool ok;
        bool value;
    };
    // A truth line accepts True or false in any letter case, or any number, where only 0 is false
    // (so 0.5 and -1 are true). Other text, including an empty line, fails the whole read.
    const Case words[] = {{"True", true, true},  {"false", true, false}, {"TRUE", true, true}, {"1", true, true},
                          {"-1", true, true},    {"2", true, true},      {"0", true, false},   {"0.5", true, true},
                          {"abc", false, false}, {"", false, false},     {"yes", false, false}};
    for (int line : {16, 20, 21}) {
        for (const Case &c : words) {
            SCOPED_TRACE(std::to_string(line) + " '" + c.text + "'");
            Settings read = FirstFileValues();
            EXPECT_EQ(Read(Lines({{line, c.text}}), read), c.ok);
            if (c.ok) {
                EXPECT_EQ(line == 16       ? read.Trigger.FTrigDisp
                              : line == 20 ? read.View.FShowCh1
                                           : read.View.FShowCh2,
                          c.value);
            }
        }
    }
    // Line 15 holds anything.
    Settings read = FirstFileValues();
    EXPECT_TRUE(Read(Lines({{15, "junk"}}), read));

    // A failure keeps the values of the lines before it.
    Settings partial = FirstFileValues();
    partial.SpeedItem = 3;
    EXPECT_FALSE(Read(Lines({{2, "40"}, {16, "abc"}, {17, "1"}}), partial));
    EXPECT_EQ(partial.View.FCursors[0].X1, 40);
    EXPECT_EQ(partial.SpeedItem, 3);

    // Too few lines: the missing ones are empty, and line 21 then is no truth value.
    QStringList twenty = Lines();
    twenty.removeLast();
    EXPECT_FALSE(Read(twenty, read));
    EXPECT_FALSE(Read(PrmFileLines(QByteArray()), read));
    EXPECT_FALSE(Read(PrmFileLines("\r\n"), read));
    // Lines after the 21st are not looked at.
    EXPECT_TRUE(Read(Lines() + QStringList{"x", "y", "z", "w"}, read));
}

TEST(PrmFile, LinesKeepTheFirstLineAsItIs)
{
    // A UTF-8 byte order mark is dropped, and both CRLF and LF end a line, so "1\n\r\n" yields "1"
    // and then "".
    EXPECT_EQ(PrmFileLines("\xEF\xBB\xBF"
                           "Fran\xC3\xA7"
                           "ais\r\n1\n\r\n"),
              (QStringList{QString::fromUtf8("Français"), "1", ""}));
    // Spaces around the first line are kept. A final line ending adds no empty line.
    EXPECT_EQ(PrmFileLines(" English \r\n"), QStringList{" English "});
}

TEST(SettingsText, Integers)
{
    struct Case {
        const char *text;
        qint32 expected;
    };
    const Case cases[] = {{"12", 12},
                          {"-12", -12},
                          {"  7", 7},
                          {"7 ", -1},
                          {"", -1},
                          {"1e3", -1},
                          {"0x10", -1},
                          {"--1", -1},
                          {"2147483647", 2147483647},
                          {"2147483648", -1},
                          {"-2147483648", qint32(-2147483647 - 1)},
                          {"+", -1}};
    // The fallback -1 comes back for any text that is not a whole decimal within 32 bits. A lone
    // sign, an exponent, hex, a doubled sign, a trailing space and 2147483648 all give it.
    for (const Case &c : cases) EXPECT_EQ(SettingsInteger(QString::fromUtf8(c.text), -1), c.expected) << c.text;
}
