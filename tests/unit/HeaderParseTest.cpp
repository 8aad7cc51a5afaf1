// Header field parsing: field boundaries, the order of the checks, text fields, the kind bytes
// and the calls that a parsed probe attenuation makes.
#include "recording/Header.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A valid header of each kind, as file text (offset 0 = the kind).
std::string DLText()
{
    std::string t = "DL";
    t += "05"; // 2  interval index
    t += "0000000A"; // 4  measurement time
    t += "1"; // 12 time unit
    t += "3"; // 13 vdiv CH1
    t += "4"; // 14 vdiv CH2
    // Stored positions are 12 less than the hex value, so 0x08B = 139 is stored as 127 (see
    // expectedDL).
    t += "08B"; // 15 pos CH1 (139)
    t += "08C"; // 18 pos CH2 (140)
    t += "3"; // 21 trigger setting
    t += "1"; // 22 start edge
    t += "2"; // 23 start channel
    t += "1.5mV               "; // 24 start level (20)
    t += "2"; // 44 end edge
    t += "0"; // 45 end channel
    t += "600mV               "; // 46 end level (20)
    t += "1"; // 66 coupling CH1
    t += "0"; // 67 coupling CH2
    t += "0"; // 68 probe CH1
    t += "0"; // 69 probe CH2
    t += "TR"; // 70 status
    return t;
}

std::string PTText()
{
    std::string t = "PT";
    // 0x16 is the highest rate index that passes; FieldBoundaries shows that "17" fails.
    t += "16"; // 2  rate index (22)
    t += "00000400"; // 4  count
    t += "2"; // 12 vdiv CH1
    t += "7"; // 13 vdiv CH2
    t += "000"; // 14 pos CH1
    t += "10B"; // 17 pos CH2
    t += "3"; // 20 field 18
    t += "2"; // 21 field 19
    t += "0"; // 22 coupling CH1
    t += "1"; // 23 coupling CH2
    t += "0"; // 24 probe CH1
    t += "0"; // 25 probe CH2
    return t;
}

// Header bytes (file offsets 2..71) of a file text with `text` written at `offset`.
THeaderBytes Bytes(std::string file, int offset = -1, const std::string &text = {})
{
    // Replacing text.size() characters keeps the file's length, so every later field stays at its
    // offset.
    if (offset >= 0)
        file.replace(static_cast<size_t>(offset), text.size(), text);
    THeaderBytes bytes(kHeaderBytesLength, 0);
    // The kind bytes at offsets 0 and 1 are left out. A text shorter than 72 characters, such as
    // the 26-character PT text, leaves the rest of the buffer at zero.
    for (size_t i = 2; i < file.size() && i - 2 < bytes.size(); ++i) bytes[i - 2] = static_cast<quint8>(file[i]);
    return bytes;
}

bool Parse(int kind, const THeaderBytes &bytes, TDLHeader &dl, TPTHeader &pt)
{
    // The empty hook means these parses make no probe-attenuation calls.
    return ParseHeaderBytes(kind, bytes, dl, pt, {});
}

// Every parsed field of a record as text, in parse order.
std::vector<std::string> Fields(const TDLHeader &h)
{
    // std::to_string prints a double with six decimals, which is why the time unit reads
    // "1000000.000000".
    auto s = [](auto v) { return std::to_string(v); };
    return {s(h.IntervalIdx),
            s(h.MeasTime),
            h.TimeUnitText.toStdString() + "/" + s(h.TimeUnitUs),
            s(h.Vdiv[0]),
            s(h.Vdiv[1]),
            s(h.Pos[0]),
            s(h.Pos[1]),
            s(h.TrigSetting),
            s(h.StartTrigEdge),
            s(h.StartTrigCh),
            h.StartTrigLevel.toStdString(),
            s(h.EndTrigEdge),
            s(h.EndTrigCh),
            h.EndTrigLevel.toStdString(),
            s(h.Coupling[0]),
            s(h.Coupling[1]),
            s(h.ProbeAtt[0]),
            s(h.ProbeAtt[1]),
            h.Status.toStdString()};
}

std::vector<std::string> Fields(const TPTHeader &h)
{
    auto s = [](auto v) { return std::to_string(v); };
    return {s(h.RateIdx), s(h.Count),   s(h.Vdiv[0]),     s(h.Vdiv[1]),     s(h.Pos[0]),      s(h.Pos[1]),
            s(h.Field18), s(h.Field19), s(h.Coupling[0]), s(h.Coupling[1]), s(h.ProbeAtt[0]), s(h.ProbeAtt[1])};
}

} // namespace

TEST(HeaderParse, ValidHeadersFillEveryField)
{
    TDLHeader dl;
    TPTHeader pt;
    ASSERT_TRUE(Parse(kFileTypeDL, Bytes(DLText()), dl, pt));
    const std::vector<std::string> expectedDL = {
        "5", "10", " Sec/1000000.000000",  "3", "4", "127", "128", "3", "1", "2", "1.5mV               ",
        "2", "0",  "600mV               ", "1", "0", "0",   "0",   "TR"};
    EXPECT_EQ(Fields(dl), expectedDL);
    // A default-built PT record is the reference, so any field written by the DL parse would show
    // up as a difference.
    EXPECT_EQ(Fields(pt), Fields(TPTHeader{})) << "a DL parse leaves the PT record alone";

    ASSERT_TRUE(Parse(kFileTypePT, Bytes(PTText()), dl, pt));
    const std::vector<std::string> expectedPT = {"22", "1024", "2", "7", "-12", "255", "3", "2", "0", "1", "0", "0"};
    EXPECT_EQ(Fields(pt), expectedPT);
}

TEST(HeaderParse, RecordsStartWithTheirDefaults)
{
    const TDLHeader dl;
    EXPECT_EQ(dl.Kind, QStringLiteral("DL"));
    EXPECT_EQ(dl.MeasTime, 1);
    EXPECT_EQ(dl.TimeUnitUs, 0.0);
    EXPECT_TRUE(dl.TimeUnitText.isEmpty());
    EXPECT_TRUE(dl.Status.isEmpty());
    EXPECT_EQ(dl.FullScale[1], 0.001L);
    const TPTHeader pt;
    EXPECT_EQ(pt.Kind, QStringLiteral("PT"));
    EXPECT_EQ(pt.Count, 524288);
    EXPECT_EQ(pt.FullScale[0], 0.001L);
}

// One field written with a text at its boundary or just past it.
struct FieldCase {
    int kind;
    int offset;
    std::string text;
    bool passes;
    int field; // index into Fields() of the record of the kind
    std::string stored; // expected stored value when it passes
};

TEST(HeaderParse, FieldBoundaries)
{
    // Each field is tried at its last passing value and at the first failing one, for example
    // interval 0x11 = 17 passes and 0x12 = 18 fails, and MeasTime 0x7FFFFFFF passes while
    // 0x80000000 fails. Hex digits must be upper case and positions run 0x000..0x10B, stored as
    // -12..255.
    const std::vector<FieldCase> cases = {
        {kFileTypeDL, 2, "11", true, 0, "17"},
        {kFileTypeDL, 2, "12", false, 0, ""},
        {kFileTypeDL, 2, "0a", false, 0, ""}, // lower-case hex is not a digit
        {kFileTypeDL, 2, "0A", true, 0, "10"},
        {kFileTypeDL, 2, " 1", false, 0, ""},
        {kFileTypeDL, 4, "7FFFFFFF", true, 1, "2147483647"},
        {kFileTypeDL, 4, "00000000", true, 1, "0"},
        {kFileTypeDL, 4, "80000000", false, 1, ""},
        {kFileTypeDL, 4, "FFFFFFFF", false, 1, ""},
        {kFileTypeDL, 4, "0000000f", false, 1, ""},
        {kFileTypeDL, 12, "G", false, 2, ""},
        {kFileTypeDL, 13, "7", true, 3, "7"},
        {kFileTypeDL, 13, "8", false, 3, ""},
        {kFileTypeDL, 14, "0", true, 4, "0"},
        {kFileTypeDL, 14, "8", false, 4, ""},
        {kFileTypeDL, 15, "000", true, 5, "-12"},
        {kFileTypeDL, 15, "10B", true, 5, "255"},
        {kFileTypeDL, 15, "10C", false, 5, ""},
        {kFileTypeDL, 18, "10b", false, 6, ""},
        {kFileTypeDL, 18, "10C", false, 6, ""},
        {kFileTypeDL, 21, "4", true, 7, "4"},
        {kFileTypeDL, 21, "5", false, 7, ""},
        {kFileTypeDL, 22, "2", true, 8, "2"},
        {kFileTypeDL, 22, "3", false, 8, ""},
        {kFileTypeDL, 23, "3", true, 9, "3"},
        {kFileTypeDL, 23, "4", false, 9, ""},
        {kFileTypeDL, 44, "3", false, 11, ""},
        {kFileTypeDL, 45, "3", true, 12, "3"},
        {kFileTypeDL, 45, "4", false, 12, ""},
        {kFileTypeDL, 66, "2", false, 14, ""},
        {kFileTypeDL, 67, "1", true, 15, "1"},
        {kFileTypeDL, 67, "2", false, 15, ""},
        {kFileTypeDL, 68, "2", true, 16, "2"},
        {kFileTypeDL, 68, "3", false, 16, ""},
        {kFileTypeDL, 69, "3", false, 17, ""},
        {kFileTypeDL, 70, "ok", false, 18, ""},
        {kFileTypeDL, 70, "OV", true, 18, "OV"}, // passes here, the time axis rejects it later
        {kFileTypeDL, 70, "CR", true, 18, "CR"},
        {kFileTypeDL, 70, "O ", false, 18, ""},
        {kFileTypeDL, 70, "XX", false, 18, ""},
        {kFileTypePT, 2, "16", true, 0, "22"},
        {kFileTypePT, 2, "17", false, 0, ""},
        {kFileTypePT, 4, "80000000", false, 1, ""},
        {kFileTypePT, 4, "7FFFFFFF", true, 1, "2147483647"},
        {kFileTypePT, 13, "8", false, 3, ""},
        {kFileTypePT, 14, "10C", false, 4, ""},
        {kFileTypePT, 17, "001", true, 5, "-11"},
        {kFileTypePT, 20, "4", false, 6, ""},
        {kFileTypePT, 21, "3", false, 7, ""},
        {kFileTypePT, 23, "2", false, 9, ""},
        {kFileTypePT, 25, "2", true, 11, "2"},
        {kFileTypePT, 25, "3", false, 11, ""},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " offset " + std::to_string(c.offset) + " text \"" + c.text +
                     "\"");
        TDLHeader dl;
        TPTHeader pt;
        const std::string file = c.kind == kFileTypeDL ? DLText() : PTText();
        const bool ok = Parse(c.kind, Bytes(file, c.offset, c.text), dl, pt);
        EXPECT_EQ(ok, c.passes);
        const std::vector<std::string> fields = c.kind == kFileTypeDL ? Fields(dl) : Fields(pt);
        // Stored values are checked only on a pass, because a failing parse leaves that field as
        // it was (see FailingCheckKeepsEarlierValuesFromThereOn).
        if (c.passes) {
            EXPECT_EQ(fields[static_cast<size_t>(c.field)], c.stored);
        }
    }
}

TEST(HeaderParse, EveryStatusCodePasses)
{
    // All eleven upper-case status codes must pass and be stored as written.
    for (const char *code : {"OK", "TR", "TE", "IR", "OV", "OS", "OF", "CO", "CP", "CQ", "CR"}) {
        TDLHeader dl;
        TPTHeader pt;
        EXPECT_TRUE(Parse(kFileTypeDL, Bytes(DLText(), 70, code), dl, pt)) << code;
        EXPECT_EQ(dl.Status.toStdString(), code);
    }
}

TEST(HeaderParse, TimeUnitCodes)
{
    struct Case {
        std::string code;
        QString text;
        double us;
    };
    const std::vector<Case> cases = {
        {"0", QStringLiteral(" mSec"), 1000.0},
        {"1", QStringLiteral(" Sec"), 1000000.0},
        {"2", QStringLiteral(" Min"), 60000000.0},
        {"3", QStringLiteral(" Hour"), 3600000000.0},
        {"9", QStringLiteral(" --"), 1.0},
        // Codes without a unit pass, and show no unit rather than the previous file's.
        {"4", QString(), 0.0},
        {"5", QString(), 0.0},
        {"8", QString(), 0.0},
        {"A", QString(), 0.0},
        {"F", QString(), 0.0},
    };
    for (const Case &c : cases) {
        TDLHeader dl;
        TPTHeader pt;
        // The first parse stores hours, so a code that kept the old unit instead of clearing it
        // would show " Hour" here.
        ASSERT_TRUE(Parse(kFileTypeDL, Bytes(DLText(), 12, "3"), dl, pt)); // a previous file in hours
        ASSERT_TRUE(Parse(kFileTypeDL, Bytes(DLText(), 12, c.code), dl, pt)) << c.code;
        EXPECT_EQ(dl.TimeUnitText, c.text) << c.code;
        EXPECT_EQ(dl.TimeUnitUs, c.us) << c.code;
    }
    TDLHeader dl;
    TPTHeader pt;
    ASSERT_TRUE(Parse(kFileTypeDL, Bytes(DLText(), 12, "2"), dl, pt));
    // Lower-case "a" fails even though "A" passes, and the unit parsed before it stays.
    EXPECT_FALSE(Parse(kFileTypeDL, Bytes(DLText(), 12, "a"), dl, pt));
    EXPECT_EQ(dl.TimeUnitText, QStringLiteral(" Min")) << "a failing unit keeps the old one";
}

// A first file is parsed; a second file with every field different fails at one field. The
// fields before it hold the second file's values, the failing one and all later ones the first's.
TEST(HeaderParse, FailingCheckKeepsEarlierValuesFromThereOn)
{
    // Built field by field, every value here differs from DLText's, so any field can be traced to
    // the file it came from.
    std::string second = "DL";
    second += "0B";
    second += "00000FFF";
    second += "2";
    second += "56";
    second += "1050E4";
    second += "201";
    second += "-2.0V               ";
    second += "13";
    second += "3V                  ";
    second += "01";
    second += "11";
    second += "OK";
    // 72 characters cover the kind plus header bytes 2..71.
    ASSERT_EQ(second.size(), 72u);

    struct Breaker {
        int offset;
        std::string text;
        size_t firstKept; // index into Fields() of the failing field
    };
    // Each breaker makes exactly one field fail, and firstKept is that field's index. The two
    // level texts at offsets 24 and 46 (fields 10 and 13) have no breaker here.
    const std::vector<Breaker> dlBreakers = {
        {2, "12", 0},   {4, "8FFFFFFF", 1}, {12, "Z", 2},  {13, "9", 3},  {14, "9", 4},   {15, "10D", 5},
        {18, "FFF", 6}, {21, "5", 7},       {22, "3", 8},  {23, "4", 9},  {44, "3", 11},  {45, "7", 12},
        {66, "2", 14},  {67, "2", 15},      {68, "3", 16}, {69, "3", 17}, {70, "XY", 18},
    };
    TDLHeader good;
    TPTHeader pt;
    ASSERT_TRUE(Parse(kFileTypeDL, Bytes(second), good, pt));
    const std::vector<std::string> secondFields = Fields(good);

    for (const Breaker &b : dlBreakers) {
        SCOPED_TRACE("DL field at offset " + std::to_string(b.offset));
        TDLHeader dl;
        ASSERT_TRUE(Parse(kFileTypeDL, Bytes(DLText()), dl, pt));
        const std::vector<std::string> firstFields = Fields(dl);
        // If a field matched in both files, the kept-or-replaced comparison below could not tell
        // them apart.
        for (size_t i = 0; i < firstFields.size(); ++i)
            ASSERT_NE(firstFields[i], secondFields[i]) << "field " << i << " must differ between the files";
        // The broken second file is parsed into the record that already holds the first file.
        // Fields before the failing one take the second file's values, and the failing field and
        // every later one keep the first file's.
        EXPECT_FALSE(Parse(kFileTypeDL, Bytes(second, b.offset, b.text), dl, pt));
        const std::vector<std::string> after = Fields(dl);
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], i < b.firstKept ? secondFields[i] : firstFields[i]) << "field " << i;
    }

    // This is the PT second header as one string: rate 05, count 0x10, vdivs 5 and 6, positions
    // 081 and 020, then the six one-digit fields 1, 0, 1, 0, 2, 1.
    const std::string ptSecond = "PT050000001056081020101021";
    const std::vector<Breaker> ptBreakers = {{2, "17", 0},   {4, "G0000000", 1}, {12, "8", 2},  {13, "8", 3},
                                             {14, "10C", 4}, {17, "10C", 5},     {20, "4", 6},  {21, "3", 7},
                                             {22, "2", 8},   {23, "2", 9},       {24, "3", 10}, {25, "3", 11}};
    TDLHeader dl;
    TPTHeader goodPt;
    ASSERT_TRUE(Parse(kFileTypePT, Bytes(ptSecond), dl, goodPt));
    const std::vector<std::string> ptSecondFields = Fields(goodPt);
    for (const Breaker &b : ptBreakers) {
        SCOPED_TRACE("PT field at offset " + std::to_string(b.offset));
        TPTHeader h;
        ASSERT_TRUE(Parse(kFileTypePT, Bytes(PTText()), dl, h));
        const std::vector<std::string> firstFields = Fields(h);
        for (size_t i = 0; i < firstFields.size(); ++i)
            ASSERT_NE(firstFields[i], ptSecondFields[i]) << "field " << i << " must differ between the files";
        EXPECT_FALSE(Parse(kFileTypePT, Bytes(ptSecond, b.offset, b.text), dl, h));
        const std::vector<std::string> after = Fields(h);
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], i < b.firstKept ? ptSecondFields[i] : firstFields[i]) << "field " << i;
    }
}

TEST(HeaderParse, PTNeverLooksAtTheDLOnlyBytes)
{
    // Bytes from offset 26 on are sample data in a PT file: nothing there is checked.
    std::string file = PTText() + std::string(46, '\xFF');
    TDLHeader dl;
    TPTHeader pt;
    // 26 PT characters and 46 bytes of 0xFF make the full 72, so every DL-only place holds a byte
    // no DL check would accept.
    EXPECT_TRUE(Parse(kFileTypePT, Bytes(file), dl, pt));
    // For a PT file the time unit reads as 0 whatever those bytes hold.
    EXPECT_EQ(ParseHeaderTimeUnit(Bytes(file), kFileTypePT), 0);
}

TEST(HeaderParse, TextFieldsAreSevenBitAsciiTakenAsStored)
{
    // The level is 20 bytes: six ASCII characters, 0xE9, 0x7F, eleven spaces and 0x80.
    std::string level = " 1.5mV";
    level += '\xE9';
    level += '\x7F';
    level += std::string(11, ' ');
    level += '\x80';
    ASSERT_EQ(level.size(), 20u);
    TDLHeader dl;
    TPTHeader pt;
    ASSERT_TRUE(Parse(kFileTypeDL, Bytes(DLText(), 24, level), dl, pt));
    EXPECT_EQ(dl.StartTrigLevel.size(), 20);
    // Bytes from 0x80 up become '?', while 0x7F is kept. The length stays 20, so trailing spaces
    // are not trimmed.
    EXPECT_EQ(dl.StartTrigLevel, QStringLiteral(" 1.5mV?\x7F           ?"));

    const quint8 raw[] = {0x00, 'A', 0x7F, 0x80, 0xFF};
    // A zero byte is kept inside the text rather than ending it; only 0x80 and 0xFF turn into '?'.
    EXPECT_EQ(DecodeHeaderText(raw, 5), QString::fromLatin1("\0A\x7F??", 5));
}

TEST(HeaderParse, KindBytes)
{
    struct Case {
        std::string bytes;
        int type;
    };
    // Only the exact upper-case pairs map to a type. Wrong case, swapped letters, a single byte, a
    // byte above 0x7F or a NUL in place of the second letter all give -1.
    const std::vector<Case> cases = {{"DL", kFileTypeDL}, {"PT", kFileTypePT}, {"dl", -1},
                                     {"Dl", -1},          {"pt", -1},          {"LD", -1},
                                     {"D", -1},           {"\xC4L", -1},       {std::string("D\0", 2), -1}};
    for (const Case &c : cases) {
        EXPECT_EQ(
            FileTypeOfKindBytes(reinterpret_cast<const quint8 *>(c.bytes.data()), static_cast<int>(c.bytes.size())),
            c.type)
            << c.bytes;
    }
}

TEST(HeaderParse, ProbeAttenuationHookSeesEachStoredValueInTurn)
{
    struct Case {
        std::string probes; // CH1, CH2 digits
        bool passes;
        std::vector<int> calls;
    };
    // For "30" there is no call at all, because CH1 fails before its hook. For "13" and "1a" CH1
    // gets its call, then CH2 fails on 3 or on a lower-case digit.
    const std::vector<Case> cases = {
        {"00", true, {0, 0}}, {"10", true, {1, 0}}, {"02", true, {0, 2}}, {"21", true, {2, 1}},
        {"30", false, {}},    {"13", false, {1}},   {"1a", false, {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.probes);
        TDLHeader dl;
        TPTHeader pt;
        // The 7s and "old" mark fields not yet written, so the hook can see how far parsing has
        // got when it is called.
        dl.ProbeAtt = {7, 7};
        dl.Status = QStringLiteral("old");
        std::vector<int> calls;
        const bool ok = ParseHeaderBytes(kFileTypeDL, Bytes(DLText(), 68, c.probes), dl, pt, [&](qint32 v) {
            // The record holds the value being applied, and nothing parsed after it yet.
            EXPECT_EQ(dl.ProbeAtt[calls.size()], v);
            // On the first call CH2 must still hold its prefilled 7, which shows CH1's hook runs
            // before CH2 is parsed.
            if (calls.empty()) {
                EXPECT_EQ(dl.ProbeAtt[1], 7);
            }
            // The status at offset 70 is parsed after both probes, so it must still be "old" at
            // every call.
            EXPECT_EQ(dl.Status, QStringLiteral("old"));
            calls.push_back(v);
        });
        EXPECT_EQ(ok, c.passes);
        EXPECT_EQ(calls, c.calls);
    }
    // PT attenuations sit at offsets 24 and 25.
    TDLHeader dl;
    TPTHeader pt;
    std::vector<int> calls;
    EXPECT_TRUE(
        ParseHeaderBytes(kFileTypePT, Bytes(PTText(), 24, "12"), dl, pt, [&](qint32 v) { calls.push_back(v); }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

namespace {

// The attached-sensor list as the side effect sees it.
struct SensorListModel {
    int sensor = 3;
    int listItem = 3;
    bool enabled = true;
    bool fileOpened = true;
    std::vector<std::string> log;

    // The returned callbacks capture this, so they are valid only while the model lives. Each call
    // changes the model's state and appends a log entry, so both the order of calls and the final
    // state can be checked.
    TSensorListCalls Calls()
    {
        TSensorListCalls c;
        c.SetSensorListEnabled = [this](bool e) {
            enabled = e;
            log.push_back(e ? "enable" : "disable");
        };
        c.SetSensorIndex = [this](int s) {
            sensor = s;
            log.push_back("sensor" + std::to_string(s));
        };
        c.SelectCurrentSensor = [this] {
            listItem = sensor;
            log.push_back("select");
        };
        c.ShowSensorListText = [this] { log.push_back("label"); };
        // When this returns false, the header and readout calls are skipped, as the case with
        // fileOpened false shows.
        c.FileOpened = [this] { return fileOpened; };
        c.ShowHeaderInfo = [this] { log.push_back("header" + std::to_string(sensor)); };
        c.UpdateCursorReadouts = [this] { log.push_back("readouts"); };
        c.FillDbRangeCombos = [this] { log.push_back("dbranges"); };
        return c;
    }
};

} // namespace

TEST(HeaderParse, ProbeAttenuationSideEffectCalls)
{
    // This is the sequence for values 1 and 2: force sensor 0, select it, disable the list, update
    // the label, then the header (only with a file open), readouts (only with a file open) and dB
    // ranges.
    const std::vector<std::string> forced = {"sensor0", "select",   "disable", "label",
                                             "header0", "readouts", "dbranges"};
    struct Case {
        int value;
        bool fileOpened;
        std::vector<std::string> log;
    };
    // A value of 0 only enables the list. Values 3 and -1 make no call at all, and 1 and 2 force
    // the sensor.
    const std::vector<Case> cases = {
        {0, true, {"enable"}}, {1, true, forced},
        {2, true, forced},     {1, false, {"sensor0", "select", "disable", "label", "dbranges"}},
        {3, true, {}},         {-1, true, {}},
    };
    for (const Case &c : cases) {
        SensorListModel m;
        m.fileOpened = c.fileOpened;
        ApplyProbeAttSideEffect(c.value, m.Calls());
        EXPECT_EQ(m.log, c.log) << "value " << c.value;
    }
}

TEST(HeaderParse, SecondChannelDecidesWhetherTheSensorListEndsEnabled)
{
    struct Case {
        std::string probes;
        int sensor;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"10", 0, true}, // 10:1 then 1:1: forced to the probe, list enabled again
        {"01", 0, false}, // 1:1 then 10:1: forced and disabled
        {"22", 0, false}, {"00", 3, true}, // the user's sensor stays
        {"13", 0, false}, // CH2 fails: CH1's forcing stays in effect
    };
    for (const Case &c : cases) {
        SensorListModel m;
        // The list starts disabled, so ending enabled proves an enable call came last.
        m.enabled = false;
        TDLHeader dl;
        TPTHeader pt;
        const TSensorListCalls calls = m.Calls();
        // The result is ignored because "13" fails, yet CH1's forcing has already been applied and
        // stays.
        ParseHeaderBytes(kFileTypeDL, Bytes(DLText(), 68, c.probes), dl, pt,
                         [&](qint32 v) { ApplyProbeAttSideEffect(v, calls); });
        EXPECT_EQ(m.sensor, c.sensor) << c.probes;
        EXPECT_EQ(m.listItem, c.sensor) << c.probes;
        EXPECT_EQ(m.enabled, c.enabled) << c.probes;
    }
}

TEST(HeaderParse, ShortHeaderBufferIsARangeErrorNotAReadPastTheEnd)
{
    // Ten bytes is shorter than a header, so the parse must throw rather than read past the
    // buffer's end.
    THeaderBytes bytes(10, '0');
    TDLHeader dl;
    TPTHeader pt;
    EXPECT_THROW(Parse(kFileTypeDL, bytes, dl, pt), std::runtime_error);
}
