/*
 * Makes the recordings the frame-chain tests run on and checks their results against those
 * recorded in FrameGoldenData.h. Recordings() builds each recording once from a recipe of
 * arguments to the recording maker, parses its header and reads the first two blocks after it.
 * AllSettings() lists the window, filter and band combinations. ExpectAsRecorded and
 * ExpectRecordingAsRecorded reduce outputs to hashes and exact bit patterns and compare them with
 * the lines of kCaseGolden and kRecordingGolden. RecordingLine, CaseLine and WriteGolden write
 * those same lines, in the same field order, into a new data header.
 */
#include "FrameGolden.h"

#include "FrameGoldenData.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace golden {

namespace {

// name is the key into both golden tables and the name of the recording's file; sensor goes to the
// frame chain and to MeanOf.
struct RecordingRecipe {
    const char *name;
    int sensor;
    QStringList args;
};

// A sine on each channel (CH1 through a 10:1 probe), square waves of two periods, noise on a "PT"
// recording; each with its own ranges and positions, and run with the probe, an accelerometer and
// sensor 5.
const RecordingRecipe kRecipes[] = {
    {"sine", 0, {"--kind",       "DL",   "--index",   "3",  "--samples",   "4096", "--ch1-signal", "sine",
                 "--ch1-period", "51.2", "--ch1-amp", "90", "--ch1-probe", "1",    "--ch2-signal", "sine",
                 "--ch2-period", "13.7", "--ch2-amp", "40", "--ch2-pos",   "160",  "--ch2-vdiv",   "5"}},
    {"square", 2, {"--kind",    "DL", "--samples",   "4096", "--ch1-signal", "square", "--ch1-period", "64",
                   "--ch1-amp", "70", "--ch1-vdiv",  "2",    "--ch2-signal", "square", "--ch2-period", "200",
                   "--ch2-amp", "30", "--ch2-phase", "0.25", "--ch2-vdiv",   "6"}},
    {"noise", 5, {"--kind",    "PT",        "--index",    "4",          "--samples", "4096",         "--ch1-signal",
                  "noise",     "--ch1-amp", "100",        "--ch1-seed", "7",         "--ch2-signal", "noise",
                  "--ch2-amp", "20",        "--ch2-seed", "11",         "--ch2-pos", "100"}},
};

// Reads one frame of exactly kFrameBytes at offset; a failed open or seek, or a short read, gives
// false.
bool ReadBlock(const QString &path, qint64 offset, TFrame &frame)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return false;
    return file.read(reinterpret_cast<char *>(frame.data()), kFrameBytes) == kFrameBytes;
}

// Failures are reported by EXPECT and the Recording is still returned, so later comparisons still
// run and show their own differences.
Recording Make(const RecordingRecipe &recipe)
{
    Recording r;
    r.name = recipe.name;
    r.sensor = recipe.sensor;
    const QString path = testsupport::tempDir() + QString::fromLatin1(recipe.name) + QStringLiteral(".dat");
    // The recipe's arguments plus --out and the path; exit status 0 is expected from the recording
    // maker.
    EXPECT_EQ(testsupport::makeRecording(QStringList(recipe.args) << QStringLiteral("--out") << path), 0);
    THeaderBytes bytes(kHeaderBytesLength, 0);
    qint64 headerSize = 0;
    // Fills the header bytes and the header size, which is where the first block starts.
    r.fileType = DetectFileType(path, bytes, headerSize);
    EXPECT_TRUE(ParseHeader(path, r.fileType, bytes, r.dl, r.pt, [](qint32) {})) << recipe.name;
    EXPECT_TRUE(ReadBlock(path, headerSize, r.frame)) << recipe.name;
    // readBlock is the block right after the first frame.
    EXPECT_TRUE(ReadBlock(path, headerSize + kFrameBytes, r.readBlock)) << recipe.name;
    return r;
}

// Compares bit patterns, so 0.0 and -0.0 differ and any change in rounding shows.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(long double a, long double b)
{
    // The 80-bit value, without the padding bytes.
    return std::memcmp(&a, &b, 10) == 0;
}

// Linear search on the recording name and all five settings; nullptr when no line matches.
const CaseGolden *FindCase(const Recording &r, const Settings &s)
{
    for (const CaseGolden &c : kCaseGolden)
        if (std::strcmp(c.recording, r.name) == 0 && c.window == s.window && c.filterOn == s.filterOn &&
            c.kind == s.kind && c.lo == s.lo && c.hi == s.hi)
            return &c;
    return nullptr;
}

const RecordingGolden *FindRecording(const Recording &r)
{
    for (const RecordingGolden &g : kRecordingGolden)
        if (std::strcmp(g.name, r.name) == 0)
            return &g;
    return nullptr;
}

// The MEAN of one channel of the frame, at 800 milli-units full scale.
long double MeanOf(const Recording &r, int channel)
{
    // Positions come from whichever header matches the file type.
    const auto &pos = r.fileType == kFileTypePT ? r.pt.Pos : r.dl.Pos;
    const meas::ChannelScale scale = meas::ScaleForChannel(r.sensor, 800.0L, pos[static_cast<std::size_t>(channel)]);
    return meas::MeanOf(reinterpret_cast<const quint8 *>(r.frame.data()), channel, scale);
}

struct Digest {
    std::uint64_t stats, values, spectrum, ifft, xy;
    meas::SpectrumPeak peak[2];
};

Digest DigestOf(const FrameOutputs &o)
{
    Digest d{};
    d.stats = Hash(&o.stats, sizeof o.stats);
    d.values = Hash(o.values.data(), sizeof o.values);
    d.spectrum = Hash(o.spectrum.data(), sizeof o.spectrum);
    // 0 unless the filtered frame holds levels, so its contents count only then.
    d.ifft = o.ifftResult == IfftResult::Levels ? Hash(o.ifft.data(), sizeof o.ifft) : 0;
    d.xy = Hash(o.xy.data(), sizeof o.xy);
    // The peak of each channel's spectrum, kept apart from the spectrum hash so a mismatch names
    // bin and level.
    for (std::size_t ch = 0; ch < 2; ++ch) d.peak[ch] = meas::FindSpectrumPeak(o.spectrum[ch]);
    return d;
}

// %a prints the double exactly in hexadecimal, so the written value reads back as the same bits.
std::string Hex(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string Hex(long double v)
{
    char text[64];
    // %La plus a literal L suffix, making a long double literal in the written header.
    std::snprintf(text, sizeof text, "%LaL", v);
    return text;
}

std::string U64(std::uint64_t v)
{
    char text[32];
    // Sixteen hex digits and a ULL suffix: a C++ literal of the hash.
    std::snprintf(text, sizeof text, "0x%016llxULL", static_cast<unsigned long long>(v));
    return text;
}

} // namespace

const std::vector<Recording> &Recordings()
{
    // Built on first use and shared by every later call; a function-local static is initialised
    // only once, even with several threads.
    static const std::vector<Recording> recordings = [] {
        std::vector<Recording> out;
        for (const RecordingRecipe &recipe : kRecipes) out.push_back(Make(recipe));
        return out;
    }();
    return recordings;
}

// For each window function, one case with the filter off and one per band, so five cases a window.
std::vector<Settings> AllSettings()
{
    struct Band {
        int kind, lo, hi;
    };
    const Band bands[] = {{kFilterBPF, 40, 300}, {kFilterBPF, 20, 20}, {kFilterBEF, 40, 300}, {kFilterBEF, 0, 512}};
    std::vector<Settings> out;
    for (int window = 0; window < kWindowFuncCount; ++window) {
        out.push_back({window, false, kFilterBPF, 0, 0});
        for (const Band &b : bands) out.push_back({window, true, b.kind, b.lo, b.hi});
    }
    return out;
}

// 64-bit FNV-1a: each byte is XORed in and the result multiplied by the FNV prime, so the order
// and every byte count.
std::uint64_t Hash(const void *data, std::size_t size)
{
    std::uint64_t h = 14695981039346656037ULL;
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ULL;
    }
    return h;
}

void ExpectAsRecorded(const Recording &r, const Settings &s, const FrameOutputs &o)
{
    SCOPED_TRACE(testing::Message() << r.name << " window " << s.window << " filter " << s.filterOn << " kind "
                                    << s.kind << " band " << s.lo << ".." << s.hi);
    const CaseGolden *g = FindCase(r, s);
    // ASSERT returns from this function, so no comparison runs without a recorded case.
    ASSERT_NE(g, nullptr) << "no recorded case";
    const Digest d = DigestOf(o);
    EXPECT_EQ(d.stats, g->stats) << "level statistics";
    EXPECT_EQ(d.values, g->values) << "values";
    EXPECT_EQ(d.spectrum, g->spectrum) << "spectrum";
    // Compared as int, the form CaseLine writes.
    EXPECT_EQ(static_cast<int>(o.ifftResult), g->ifftResult) << "filtered frame";
    EXPECT_EQ(d.ifft, g->ifft) << "filtered frame";
    EXPECT_EQ(d.xy, g->xy) << "X-Y points";
    for (std::size_t ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(testing::Message() << "channel " << ch);
        EXPECT_EQ(d.peak[ch].bin, g->peakBin[ch]);
        EXPECT_TRUE(SameBits(d.peak[ch].level, g->peakLevel[ch])) << d.peak[ch].level << " " << g->peakLevel[ch];
        EXPECT_TRUE(SameBits(o.values[ch][100], g->value100[ch])) << o.values[ch][100] << " " << g->value100[ch];
        // Sample 100 of the filtered frame is compared only when it holds levels.
        if (o.ifftResult == IfftResult::Levels) {
            EXPECT_EQ(ch == 0 ? o.ifft[100].CH1 : o.ifft[100].CH2, g->ifft100[ch]);
        }
    }
}

// Checks the recording maker's own output, so a change there is told apart from a change in the
// chain.
void ExpectRecordingAsRecorded(const Recording &r)
{
    SCOPED_TRACE(r.name);
    const RecordingGolden *g = FindRecording(r);
    ASSERT_NE(g, nullptr) << "no recorded recording";
    EXPECT_EQ(Hash(r.frame.data(), sizeof r.frame), g->frame) << "make-recording wrote another frame";
    EXPECT_EQ(Hash(r.readBlock.data(), sizeof r.readBlock), g->readBlock) << "make-recording wrote another block";
    for (int ch = 0; ch < 2; ++ch) EXPECT_TRUE(SameBits(MeanOf(r, ch), g->mean[ch])) << "MEAN of channel " << ch;
}

// Empty when FRAME_GOLDEN_OUT is unset; otherwise the path of the header to write.
std::string RecordingOut()
{
    const char *path = std::getenv("FRAME_GOLDEN_OUT");
    return path ? std::string(path) : std::string();
}

// One kRecordingGolden initializer: name, frame and block hashes, and both MEANs in hex.
std::string RecordingLine(const Recording &r)
{
    return std::string("{\"") + r.name + "\", " + U64(Hash(r.frame.data(), sizeof r.frame)) + ", " +
        U64(Hash(r.readBlock.data(), sizeof r.readBlock)) + ", {" + Hex(MeanOf(r, 0)) + ", " + Hex(MeanOf(r, 1)) +
        "}},";
}

// One kCaseGolden initializer in the order FindCase and ExpectAsRecorded read. It holds the
// settings, hashes, result, peaks and sample-100 values, with filtered levels 0 when there are
// none.
std::string CaseLine(const Recording &r, const Settings &s, const FrameOutputs &o)
{
    const Digest d = DigestOf(o);
    const bool levels = o.ifftResult == IfftResult::Levels;
    std::string line = std::string("{\"") + r.name + "\", " + std::to_string(s.window) + ", " +
        (s.filterOn ? "true" : "false") + ", " + std::to_string(s.kind) + ", " + std::to_string(s.lo) + ", " +
        std::to_string(s.hi) + ", " + U64(d.stats) + ", " + U64(d.values) + ", " + U64(d.spectrum) + ", " +
        std::to_string(static_cast<int>(o.ifftResult)) + ", " + U64(d.ifft) + ", " + U64(d.xy) + ", {" +
        std::to_string(d.peak[0].bin) + ", " + std::to_string(d.peak[1].bin) + "}, {" + Hex(d.peak[0].level) + ", " +
        Hex(d.peak[1].level) + "}, {" + Hex(o.values[0][100]) + ", " + Hex(o.values[1][100]) + "}, {" +
        std::to_string(levels ? o.ifft[100].CH1 : 0) + ", " + std::to_string(levels ? o.ifft[100].CH2 : 0) + "}},";
    return line;
}

bool WriteGolden(const std::string &path, const std::vector<std::string> &recordingLines,
                 const std::vector<std::string> &caseLines)
{
    // Replaces whatever the file at path held.
    std::ofstream out(path);
    out << "#pragma once\n"
           "// The recorded results of FrameGolden.h, written by the unit tests with FRAME_GOLDEN_OUT set.\n"
           "// Cases: recording, window, filter on, kind, lo, hi, hashes of the level statistics, values and\n"
           "// spectrum, the filtered frame's result and hash, the X-Y points' hash, the peak bins and levels,\n"
           "// the values and filtered levels of sample 100.\n"
           "#include \"FrameGolden.h\"\n\n"
           "namespace golden {\n\n"
           "// One case a line.\n// clang-format off\n"
           "inline const RecordingGolden kRecordingGolden[] = {\n";
    for (const std::string &line : recordingLines) out << "    " << line << "\n";
    out << "};\n\ninline const CaseGolden kCaseGolden[] = {\n";
    for (const std::string &line : caseLines) out << "    " << line << "\n";
    out << "};\n// clang-format on\n\n} // namespace golden\n";
    // True when no write so far has set the stream's failure state.
    return static_cast<bool>(out);
}

} // namespace golden
