// The recording generator and the file-level header routines: what the tool writes, the parser
// reads back; the tool's breakage options make the parser reject the header.
#include "recording/Header.h"

#include "TestSupport.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Runs the recording tool with the given options plus "--out" pointing into the temp directory,
// and returns that path. A nonzero exit code is only an EXPECT failure, so the caller still gets
// the path and fails later on a missing or stale file. Tests reuse one file name across cases, and
// each run overwrites the last.
QString Make(const QString &name, QStringList args)
{
    const QString path = testsupport::tempDir() + name;
    args << QStringLiteral("--out") << path;
    EXPECT_EQ(testsupport::makeRecording(args), 0) << args.join(QLatin1Char(' ')).toStdString();
    return path;
}

// Returns the whole file. If it cannot be opened, the failure is recorded and an empty array comes
// back, so later size or level checks fail instead of reading real data.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Level of channel c (0, 1) at sample n of a recording with the given header size.
int Level(const QByteArray &file, int headerSize, qint64 n, int c)
{
    // Samples follow the header as interleaved byte pairs, CH1 then CH2. With a 72-byte header,
    // CH2 of sample 3 is at 72 + 2 * 3 + 1 = 79.
    return static_cast<quint8>(file.at(headerSize + 2 * n + c));
}

// Turns Latin-1 literals into a QStringList so option lists can be written as brace lists.
QStringList Args(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *a : list) out << QString::fromLatin1(a);
    return out;
}

} // namespace

TEST(MakeRecording, DLRoundTrip)
{
    const QString path =
        Make(QStringLiteral("dl.dat"),
             Args({"--kind",         "DL",       "--index",        "17",  "--meas-time",    "0x7FFFFFFF",
                   "--time-unit",    "2",        "--ch1-vdiv",     "7",   "--ch2-vdiv",     "0",
                   "--ch1-pos",      "267",      "--ch2-pos",      "0",   "--trig-setting", "4",
                   "--start-edge",   "2",        "--start-ch",     "3",   "--start-level",  "-12.5mV",
                   "--end-edge",     "1",        "--end-ch",       "1",   "--end-level",    "3V",
                   "--ch1-coupling", "1",        "--ch2-coupling", "0",   "--ch1-probe",    "2",
                   "--ch2-probe",    "1",        "--status",       "OF",  "--samples",      "100",
                   "--ch1-signal",   "constant", "--ch1-offset",   "200", "--ch2-signal",   "square",
                   "--ch2-period",   "4",        "--ch2-amp",      "10",  "--ch2-offset",   "50"}));
    // Detection runs first because it fills the header bytes and header size that ParseHeader then
    // takes.
    THeaderBytes bytes(kHeaderBytesLength, 0);
    qint64 headerSize = 0;
    ASSERT_EQ(DetectFileType(path, bytes, headerSize), kFileTypeDL);
    EXPECT_EQ(headerSize, kDLHeaderSize);

    TDLHeader dl;
    TPTHeader pt;
    std::vector<int> probeCalls;
    // The callback receives each channel's probe attenuation in channel order, so probeCalls must
    // equal the ProbeAtt values {2, 1}.
    ASSERT_TRUE(ParseHeader(path, kFileTypeDL, bytes, dl, pt, [&](qint32 v) { probeCalls.push_back(v); }));
    EXPECT_EQ(dl.IntervalIdx, 17);
    // "0x7FFFFFFF" is read as hexadecimal, giving the largest qint32.
    EXPECT_EQ(dl.MeasTime, 2147483647);
    EXPECT_EQ(dl.TimeUnitText, QStringLiteral(" Min"));
    EXPECT_EQ(dl.Vdiv, (std::array<qint32, 2>{7, 0}));
    EXPECT_EQ(dl.Pos, (std::array<qint32, 2>{255, -12}));
    EXPECT_EQ(dl.TrigSetting, 4);
    EXPECT_EQ(dl.StartTrigEdge, 2);
    EXPECT_EQ(dl.StartTrigCh, 3);
    // Level texts come back padded with spaces to 20 characters: "-12.5mV" plus 13 spaces.
    EXPECT_EQ(dl.StartTrigLevel, QStringLiteral("-12.5mV             "));
    EXPECT_EQ(dl.EndTrigEdge, 1);
    EXPECT_EQ(dl.EndTrigCh, 1);
    EXPECT_EQ(dl.EndTrigLevel, QStringLiteral("3V                  "));
    EXPECT_EQ(dl.Coupling, (std::array<qint32, 2>{1, 0}));
    EXPECT_EQ(dl.ProbeAtt, (std::array<qint32, 2>{2, 1}));
    EXPECT_EQ(dl.Status, QStringLiteral("OF"));
    EXPECT_EQ(probeCalls, (std::vector<int>{2, 1}));

    const QByteArray file = ReadAll(path);
    // 100 samples of two bytes each follow the 72-byte DL header.
    ASSERT_EQ(file.size(), 72 + 2 * 100);
    // A square of period 4, amplitude 10 and offset 50 is high (50 + 10) for the first half of
    // each period and low (50 - 10) for the second.
    const int square[] = {60, 60, 40, 40, 60, 60, 40, 40};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Level(file, 72, n, 0), 200) << n;
        EXPECT_EQ(Level(file, 72, n, 1), square[n]) << n;
    }
}

TEST(MakeRecording, PTRoundTripWithTrailingOddByte)
{
    const QString path =
        Make(QStringLiteral("pt.dat"),
             Args({"--kind",      "PT", "--index",        "22",  "--count",        "1024", "--ch1-vdiv",  "5",
                   "--ch2-vdiv",  "6",  "--ch1-pos",      "139", "--ch2-pos",      "12",   "--field18",   "3",
                   "--field19",   "2",  "--ch1-coupling", "0",   "--ch2-coupling", "1",    "--ch1-probe", "0",
                   "--ch2-probe", "0",  "--samples",      "3",   "--odd-byte"}));
    THeaderBytes bytes(kHeaderBytesLength, 0);
    qint64 headerSize = 0;
    ASSERT_EQ(DetectFileType(path, bytes, headerSize), kFileTypePT);
    EXPECT_EQ(headerSize, kPTHeaderSize);
    TDLHeader dl;
    TPTHeader pt;
    // An empty callback is passed, so only the parsed fields are checked.
    ASSERT_TRUE(ParseHeader(path, kFileTypePT, bytes, dl, pt, {}));
    EXPECT_EQ(pt.RateIdx, 22);
    EXPECT_EQ(pt.Count, 1024);
    EXPECT_EQ(pt.Vdiv, (std::array<qint32, 2>{5, 6}));
    EXPECT_EQ(pt.Pos, (std::array<qint32, 2>{127, 0}));
    EXPECT_EQ(pt.Field18, 3);
    EXPECT_EQ(pt.Field19, 2);
    EXPECT_EQ(pt.Coupling, (std::array<qint32, 2>{0, 1}));
    // "--odd-byte" appends one byte after the sample pairs: 26 + 2 * 3 + 1 = 33.
    EXPECT_EQ(ReadAll(path).size(), 26 + 2 * 3 + 1);
}

TEST(MakeRecording, BrokenFieldsAreRejected)
{
    struct Case {
        const char *kind;
        const char *option;
        const char *field;
    };
    // Each case breaks one field of a header of the given kind. Detection must still recognise the
    // kind, so the rejection can only come from ParseHeader's field checks.
    const std::vector<Case> cases = {
        {"DL", "--out-of-range", "index"},        {"DL", "--out-of-range", "meas-time"},
        {"DL", "--bad-hex", "time-unit"},         {"DL", "--out-of-range", "ch1-vdiv"},
        {"DL", "--out-of-range", "ch2-vdiv"},     {"DL", "--out-of-range", "ch1-pos"},
        {"DL", "--out-of-range", "ch2-pos"},      {"DL", "--out-of-range", "trig-setting"},
        {"DL", "--out-of-range", "start-edge"},   {"DL", "--out-of-range", "start-ch"},
        {"DL", "--out-of-range", "end-edge"},     {"DL", "--out-of-range", "end-ch"},
        {"DL", "--out-of-range", "ch1-coupling"}, {"DL", "--out-of-range", "ch2-coupling"},
        {"DL", "--out-of-range", "ch1-probe"},    {"DL", "--out-of-range", "ch2-probe"},
        {"DL", "--out-of-range", "status"},       {"DL", "--bad-hex", "index"},
        {"DL", "--bad-hex", "ch2-pos"},           {"PT", "--out-of-range", "index"},
        {"PT", "--out-of-range", "count"},        {"PT", "--out-of-range", "ch2-vdiv"},
        {"PT", "--out-of-range", "ch1-pos"},      {"PT", "--out-of-range", "field18"},
        {"PT", "--out-of-range", "field19"},      {"PT", "--out-of-range", "ch2-coupling"},
        {"PT", "--out-of-range", "ch2-probe"},    {"PT", "--bad-hex", "count"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.option + " " + c.field);
        const QString path = Make(QStringLiteral("broken.dat"), Args({"--kind", c.kind, c.option, c.field}));
        THeaderBytes bytes(kHeaderBytesLength, 0);
        qint64 headerSize = 0;
        const int kind = DetectFileType(path, bytes, headerSize);
        ASSERT_EQ(kind, std::string(c.kind) == "DL" ? kFileTypeDL : kFileTypePT);
        TDLHeader dl;
        TPTHeader pt;
        EXPECT_FALSE(ParseHeader(path, kind, bytes, dl, pt, {}));
    }
    // The same fields at their largest valid values pass.
    const QString good =
        Make(QStringLiteral("edge.dat"),
             Args({"--index",      "17", "--ch1-vdiv", "7", "--ch1-pos",      "267", "--trig-setting", "4",
                   "--start-edge", "2",  "--start-ch", "3", "--ch1-coupling", "1",   "--ch1-probe",    "2",
                   "--time-unit",  "15", "--status",   "CR"}));
    THeaderBytes bytes(kHeaderBytesLength, 0);
    qint64 headerSize = 0;
    TDLHeader dl;
    TPTHeader pt;
    // No "--kind" is given, so the tool writes a DL header, which is the type detection is
    // expected to report.
    ASSERT_EQ(DetectFileType(good, bytes, headerSize), kFileTypeDL);
    EXPECT_TRUE(ParseHeader(good, kFileTypeDL, bytes, dl, pt, {}));
}

TEST(MakeRecording, RawFieldTextReachesTheParser)
{
    // The index field is written verbatim as lower-case "0a", and ParseHeaderSampleIdx must report
    // -1 for it.
    const QString path = Make(QStringLiteral("lower.dat"), Args({"--field", "index=0a"}));
    THeaderBytes bytes(kHeaderBytesLength, 0);
    qint64 headerSize = 0;
    ASSERT_EQ(DetectFileType(path, bytes, headerSize), kFileTypeDL);
    EXPECT_EQ(ParseHeaderSampleIdx(bytes, kFileTypeDL), -1);

    // A level text with an inner space survives the round trip and is padded to 20 characters like
    // the tool's own level texts.
    const QString level = Make(QStringLiteral("level.dat"), Args({"--field", "end-level=12.5 V"}));
    TDLHeader dl;
    TPTHeader pt;
    ASSERT_TRUE(ParseHeader(level, kFileTypeDL, bytes, dl, pt, {}));
    EXPECT_EQ(dl.EndTrigLevel, QStringLiteral("12.5 V              "));
}

TEST(MakeRecording, KindDetectionOnWrongKindsAndShortFiles)
{
    struct Case {
        QStringList args;
        int type;
        qint64 size;
    };
    // Each case gives the expected type (-1 when the kind is not recognised) and file size.
    // Without "--samples" a file holds 8192 pairs. The lower-case texts "dl" and "Pt" are not
    // recognised. A file cut to 40 bytes still detects as DL, and one cut to 2 bytes still detects
    // as PT, while 0 or 1 byte gives -1.
    const std::vector<Case> cases = {
        {Args({"--kind-text", "dl"}), -1, 72 + 2 * 8192},
        {Args({"--kind", "PT", "--kind-text", "Pt"}), -1, 26 + 2 * 8192},
        {Args({"--truncate", "1"}), -1, 1},
        {Args({"--truncate", "0"}), -1, 0},
        {Args({"--truncate", "40"}), kFileTypeDL, 40},
        {Args({"--kind", "PT", "--truncate", "2"}), kFileTypePT, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const QString path = Make(QStringLiteral("kind.dat"), c.args);
        ASSERT_EQ(ReadAll(path).size(), c.size);
        // Prefilling the bytes with 0xEE and headerSize with 999 shows what DetectFileType leaves
        // untouched; an unrecognised file keeps headerSize at 999.
        THeaderBytes bytes(kHeaderBytesLength, 0xEE);
        qint64 headerSize = 999;
        EXPECT_EQ(DetectFileType(path, bytes, headerSize), c.type);
        EXPECT_EQ(headerSize, c.type == kFileTypeDL ? 72 : c.type == kFileTypePT ? 26 : 999);
        // A short file is read as far as it goes; the bytes beyond keep their old contents.
        const qint64 read = std::clamp<qint64>(c.size - 2, 0, kHeaderFieldBytes);
        // The copied byte count is the file size less two, capped at kHeaderFieldBytes. Truncating
        // to 40 leaves index 38 onward at 0xEE, and files of 0 to 2 bytes leave every byte at
        // 0xEE.
        for (qint64 i = read; i < kHeaderBytesLength; ++i) ASSERT_EQ(bytes[static_cast<size_t>(i)], 0xEE) << i;
        if (c.size >= 4) {
            EXPECT_EQ(bytes[0], '0');
        }
    }

    THeaderBytes bytes(kHeaderBytesLength, 0);
    qint64 headerSize = 0;
    // A missing file is reported by throwing RecordingOpenError rather than by returning -1.
    EXPECT_THROW(DetectFileType(testsupport::tempDir() + QStringLiteral("missing.dat"), bytes, headerSize),
                 RecordingOpenError);
}

TEST(MakeRecording, SignalShapes)
{
    struct Case {
        QStringList args;
        std::vector<int> levels; // CH1, samples 0, 1, 2, ...
    };
    // A period-4 sine runs offset, +amp, offset, -amp, and phase 0.25 starts it a quarter period
    // later, at the peak. A period-8 triangle moves 40 (amp / 2) per sample, and a period-3 square
    // is high for two samples and low for one. Levels clip to 0..255, so offset 300 gives 255,
    // offset -4 gives 0, and amplitude 200 peaks at 255 and 0. Bursts send two period-4 pulses,
    // then stay at the offset until the next burst at sample 12.
    const std::vector<Case> cases = {
        {Args({"--ch1-signal", "sine", "--ch1-period", "4", "--ch1-amp", "100", "--ch1-offset", "128"}),
         {128, 228, 128, 28, 128}},
        {Args({"--ch1-signal", "sine", "--ch1-period", "4", "--ch1-amp", "100", "--ch1-offset", "128", "--ch1-phase",
               "0.25"}),
         {228, 128, 28, 128}},
        {Args({"--ch1-signal", "triangle", "--ch1-period", "8", "--ch1-amp", "80", "--ch1-offset", "128"}),
         {128, 168, 208, 168, 128, 88, 48, 88, 128}},
        {Args({"--ch1-signal", "square", "--ch1-period", "3", "--ch1-amp", "20", "--ch1-offset", "100"}),
         {120, 120, 80, 120, 120, 80}},
        {Args({"--ch1-signal", "constant", "--ch1-offset", "300"}), {255, 255}},
        {Args({"--ch1-signal", "constant", "--ch1-offset", "-4"}), {0, 0}},
        {Args({"--ch1-signal", "constant", "--ch1-pos", "100"}), {167, 167}}, // default offset: the zero level
        // Numbers are decimal even with a leading zero, hexadecimal after "0x".
        {Args({"--ch1-signal", "constant", "--ch1-pos", "0100"}), {167, 167}},
        {Args({"--ch1-signal", "constant", "--ch1-pos", "0x64"}), {167, 167}},
        {Args({"--ch1-signal", "sine", "--ch1-period", "4", "--ch1-amp", "200", "--ch1-offset", "128"}),
         {128, 255, 128, 0}},
        {Args({"--ch1-signal", "bursts", "--ch1-period", "4", "--ch1-amp", "50", "--ch1-offset", "100",
               "--ch1-burst-pulses", "2", "--ch1-burst-every", "12"}),
         {150, 150, 100, 100, 150, 150, 100, 100, 100, 100, 100, 100, 150, 150, 100}},
        // 1 kHz at the DL interval index 0 (100 000 samples per second): 100 samples per cycle.
        {Args({"--ch1-signal", "square", "--ch1-freq", "1000", "--ch1-amp", "10", "--ch1-offset", "128"}), {138}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Every case is written with 200 samples, enough for the longest expected list.
        const QByteArray file = ReadAll(Make(QStringLiteral("shape.dat"), c.args + Args({"--samples", "200"})));
        for (size_t n = 0; n < c.levels.size(); ++n)
            EXPECT_EQ(Level(file, 72, static_cast<qint64>(n), 0), c.levels[n]) << "sample " << n;
    }
    // At 100 samples per cycle, the 1 kHz square is high (128 + 10) for samples 0 to 49, low (128
    // - 10) from 50, and high again at 100.
    const QByteArray freq = ReadAll(Make(QStringLiteral("freq.dat"),
                                         Args({"--ch1-signal", "square", "--ch1-freq", "1000", "--ch1-amp", "10",
                                               "--ch1-offset", "128", "--samples", "200"})));
    EXPECT_EQ(Level(freq, 72, 49, 0), 138);
    EXPECT_EQ(Level(freq, 72, 50, 0), 118);
    EXPECT_EQ(Level(freq, 72, 100, 0), 138);
}

TEST(MakeRecording, NoiseIsDeterministicPerSeedAndContinuesAcrossBlocks)
{
    auto noise = [](const char *seed, const char *samples) {
        return ReadAll(Make(QStringLiteral("noise.dat"),
                            Args({"--ch1-signal", "noise", "--ch1-amp", "40", "--ch1-offset", "100", "--ch1-seed", seed,
                                  "--ch2-signal", "square", "--ch2-period", "3", "--samples", samples})));
    };
    // 1048580 pairs exceed a block of 2^20 = 1048576 pairs by 4, so the noise stream and the CH2
    // phase must both carry across the boundary.
    const QByteArray a = noise("7", "1048580"); // more than one internal block of pairs
    const QByteArray b = noise("7", "1000");
    const QByteArray c = noise("8", "1000");
    ASSERT_EQ(a.size(), 72 + 2 * 1048580);
    // The first 1000 samples of the long file equal the short file with the same seed, and another
    // seed gives different bytes.
    EXPECT_EQ(a.left(b.size()), b);
    EXPECT_NE(b, c);
    int low = 255, high = 0;
    for (qint64 n = 0; n < 1000; ++n) {
        low = std::min(low, Level(b, 72, n, 0));
        high = std::max(high, Level(b, 72, n, 0));
    }
    // With amplitude 40 around 100, every sample stays within 60..140. Over 1000 samples the
    // levels must also reach below 70 and above 130, so the noise covers most of that range.
    EXPECT_GE(low, 60);
    EXPECT_LE(high, 140);
    EXPECT_LT(low, 70);
    EXPECT_GT(high, 130);
    // The periodic channel keeps its phase across the block boundary at 2^20 pairs.
    for (qint64 n = 1048570; n < 1048580; ++n) EXPECT_EQ(Level(a, 72, n, 1), n % 3 == 2 ? 128 - 64 : 128 + 64) << n;
}

TEST(MakeRecording, RejectsUnusableOptions)
{
    const QString out = testsupport::tempDir() + QStringLiteral("x.dat");
    // Each option set must be refused with exit code 2. The output path is appended, so the listed
    // options are the only possible cause.
    for (const QStringList &args :
         {Args({"--nonsense", "1"}), Args({"--ch1-pos", "4096"}), Args({"--kind", "XY"}),
          Args({"--kind", "PT", "--status", "OK"}), Args({"--ch1-signal", "saw"}), Args({"--field", "index=123"}),
          Args({"--samples", "-1"}), Args({"--index", "99", "--ch1-freq", "10"}), Args({"--ch1-amp", "nan"}),
          Args({"--ch2-offset", "-inf"})}) {
        EXPECT_EQ(testsupport::makeRecording(args + QStringList{QStringLiteral("--out"), out}), 2)
            << args.join(QLatin1Char(' ')).toStdString();
    }
    // "--help" alone exits with 0.
    EXPECT_EQ(testsupport::makeRecording({QStringLiteral("--help")}), 0);
}
