#include "settings/core/PrmFile.h"
#include "settings/core/SettingsText.h"

#include <gtest/gtest.h>

namespace {

// The 21 lines of a first file, with some of them replaced (1-based line numbers).
QStringList Lines(std::initializer_list<std::pair<int, const char *>> replaced = {})
{
    QStringList lines = PrmFileLines(DefaultPrmFileBytes(QStringLiteral("Japanese")));
    for (const auto &[number, text] : replaced) lines[number - 1] = QString::fromUtf8(text);
    return lines;
}

} // namespace

TEST(PrmFile, FirstFileReadsAsTheDefaults)
{
    const QByteArray bytes = DefaultPrmFileBytes(QStringLiteral("Chinese.Simplified"));
    EXPECT_EQ(bytes,
              QByteArray("Chinese.Simplified\r\n" + QByteArray("0\r\n").repeated(16) + "1\r\n" +
                         QByteArray("0\r\n").repeated(3)));
    TPrmSettings read;
    read.TrigCountLimit = 77;
    read.ShowCh1 = true;
    ASSERT_TRUE(ReadPrmLines(PrmFileLines(bytes), read));
    TPrmSettings defaults;
    defaults.Language = QStringLiteral("Chinese.Simplified");
    EXPECT_EQ(PrmFileBytes(defaults), bytes);
    defaults.Language.clear();
    EXPECT_EQ(PrmFileBytes(read), PrmFileBytes(defaults)); // line 1 is not read here
}

TEST(PrmFile, EverySettingSurvivesWriteAndRead)
{
    TPrmSettings s;
    s.Language = QStringLiteral("Deutsch");
    s.Cursors[0] = {1, 1023, 256, 3, 128};
    s.Cursors[1] = {500, 7, 0, 255, 200};
    s.CursorCh = 1;
    s.TrigCh = 1;
    s.TrigMode = 2;
    s.TrigSearch = true;
    s.TrigDisp = true;
    s.SpeedIndex = 4;
    s.TrigCountLimit = 9999999;
    s.TrigEdge = 2;
    s.ShowCh1 = false;
    s.ShowCh2 = true;
    const QByteArray bytes = PrmFileBytes(s);
    EXPECT_EQ(bytes.count("\r\n"), kPrmLineCount);
    EXPECT_TRUE(bytes.startsWith("Deutsch\r\n1\r\n1023\r\n256\r\n3\r\n"));
    TPrmSettings read;
    ASSERT_TRUE(ReadPrmLines(PrmFileLines(bytes), read));
    read.Language = s.Language;
    read.TrigSearch = true; // written, never read
    EXPECT_EQ(PrmFileBytes(read), bytes);
    // LF alone ends lines too.
    TPrmSettings fromLf = read;
    fromLf.Cursors = {};
    ASSERT_TRUE(ReadPrmLines(PrmFileLines(QByteArray(bytes).replace("\r\n", "\n")), fromLf));
    EXPECT_EQ(PrmFileBytes(fromLf), PrmFileBytes(read));
}

TEST(PrmFile, ValuesAreClampedNeverAnError)
{
    struct Case {
        int line;
        const char *text;
        qint32 TPrmSettings::*field;
        qint32 expected;
    };
    const Case cases[] = {
        {10, "7", &TPrmSettings::CursorCh, 1},
        {13, "-4", &TPrmSettings::TrigCh, 0},
        {14, "5", &TPrmSettings::TrigMode, 2},
        {14, "2", &TPrmSettings::TrigMode, 2},
        {17, "9", &TPrmSettings::SpeedIndex, 5},
        {17, "-3", &TPrmSettings::SpeedIndex, 0},
        {17, "abc", &TPrmSettings::SpeedIndex, 0},
        {17, "3 ", &TPrmSettings::SpeedIndex, 0},
        {17, " 3", &TPrmSettings::SpeedIndex, 3},
        {17, "", &TPrmSettings::SpeedIndex, 0},
        {18, "0", &TPrmSettings::TrigCountLimit, 1},
        {18, "10000000", &TPrmSettings::TrigCountLimit, 9999999},
        {18, "99999999999", &TPrmSettings::TrigCountLimit, 1}, // not a 32-bit number: 0, then 1
        {18, "+25", &TPrmSettings::TrigCountLimit, 25},
        {19, "3", &TPrmSettings::TrigEdge, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " '" + c.text + "'");
        TPrmSettings read;
        ASSERT_TRUE(ReadPrmLines(Lines({{c.line, c.text}}), read));
        EXPECT_EQ(read.*(c.field), c.expected);
    }
    // Cursor values are left for the window's clamps.
    TPrmSettings read;
    ASSERT_TRUE(ReadPrmLines(Lines({{2, "5000"}, {3, "-50"}, {5, "300"}, {12, "300"}}), read));
    EXPECT_EQ(read.Cursors[0].X1, 5000);
    EXPECT_EQ(read.Cursors[0].X2, -50);
    EXPECT_EQ(read.Cursors[0].Y2, 300);
    EXPECT_EQ(read.Cursors[1].TrigLevel, 300);
}

TEST(PrmFile, TruthLinesAndDamagedFiles)
{
    struct Case {
        const char *text;
        bool ok;
        bool value;
    };
    const Case words[] = {{"True", true, true},  {"false", true, false}, {"TRUE", true, true}, {"1", true, true},
                          {"-1", true, true},    {"2", true, true},      {"0", true, false},   {"0.5", true, true},
                          {"abc", false, false}, {"", false, false},     {"yes", false, false}};
    for (int line : {16, 20, 21}) {
        for (const Case &c : words) {
            SCOPED_TRACE(std::to_string(line) + " '" + c.text + "'");
            TPrmSettings read;
            EXPECT_EQ(ReadPrmLines(Lines({{line, c.text}}), read), c.ok);
            if (c.ok) {
                EXPECT_EQ(line == 16 ? read.TrigDisp : line == 20 ? read.ShowCh1 : read.ShowCh2, c.value);
            }
        }
    }
    // Line 15 holds anything.
    TPrmSettings read;
    EXPECT_TRUE(ReadPrmLines(Lines({{15, "junk"}}), read));

    // A failure keeps the values of the lines before it.
    TPrmSettings partial;
    partial.SpeedIndex = 3;
    EXPECT_FALSE(ReadPrmLines(Lines({{2, "40"}, {16, "abc"}, {17, "1"}}), partial));
    EXPECT_EQ(partial.Cursors[0].X1, 40);
    EXPECT_EQ(partial.SpeedIndex, 3);

    // Too few lines: the missing ones are empty, and line 21 then is no truth value.
    QStringList twenty = Lines();
    twenty.removeLast();
    EXPECT_FALSE(ReadPrmLines(twenty, read));
    EXPECT_FALSE(ReadPrmLines(PrmFileLines(QByteArray()), read));
    EXPECT_FALSE(ReadPrmLines(PrmFileLines("\r\n"), read));
    // Lines after the 21st are not looked at.
    EXPECT_TRUE(ReadPrmLines(Lines() + QStringList{"x", "y", "z", "w"}, read));
}

TEST(PrmFile, LinesKeepTheFirstLineAsItIs)
{
    EXPECT_EQ(PrmFileLines("\xEF\xBB\xBF"
                           "Fran\xC3\xA7"
                           "ais\r\n1\n\r\n"),
              (QStringList{QString::fromUtf8("Français"), "1", ""}));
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
    for (const Case &c : cases) EXPECT_EQ(SettingsInteger(QString::fromUtf8(c.text), -1), c.expected) << c.text;
}
