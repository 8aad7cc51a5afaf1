#pragma once
// Recorded results of the work done on every frame shown: the level statistics of the block read
// last, the values of the frame, its spectrum, the filtered frame and the X-Y dot centres. The
// frames come from sine, square and noise recordings made by make-recording; each is run with every
// window function, with the band filter off and with band-pass and band-stop over a few bands. The
// results were recorded once (FrameGoldenData.h) and are compared bit for bit, so that a change in
// how the frame's work is arranged cannot change a single bit of what it produces.
//
// To record them afresh, run the unit tests with FRAME_GOLDEN_OUT set to the file to write.
#include "mainwindow/core/Measurements.h"
#include "recording/Header.h"
#include "recording/ValueConversion.h"
#include "viewers/core/QTVFFT.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace golden {

// A recording's first frame (the frame on screen) and the block after it (the block read last),
// with its header and the sensor it is run with.
struct Recording {
    const char *name = "";
    int sensor = 0;
    int fileType = kFileTypeDL;
    TDLHeader dl;
    TPTHeader pt;
    TFrame frame{};
    TFrame readBlock{};
};

// The three recordings, made once per test program.
const std::vector<Recording> &Recordings();

// The spectrum window's settings of a case.
struct Settings {
    int window = 0;
    bool filterOn = false;
    int kind = kFilterBPF;
    int lo = 0;
    int hi = 0;
};

// Every window function with the filter off, then band-pass and band-stop over each band.
std::vector<Settings> AllSettings();

// What became of the filtered frame: not asked for (filter off), levels, or refused because a value
// could not be turned into a level (a window with a zero divides by it).
enum class IfftResult { NotComputed = 0, Levels = 1, Refused = 2 };

using XYPoints = std::array<QPoint, kFrameSamples>;

// The results of one frame's work.
struct FrameOutputs {
    meas::LevelStats stats;
    TWaveValues values{};
    TSpectrumLevels spectrum{};
    IfftResult ifftResult = IfftResult::NotComputed;
    TFrame ifft{};
    XYPoints xy{};
};

// One case as recorded: hashes of the arrays' bytes and a few exact values to read.
struct CaseGolden {
    const char *recording;
    int window;
    bool filterOn;
    int kind;
    int lo, hi;
    std::uint64_t stats, values, spectrum;
    int ifftResult;
    std::uint64_t ifft, xy;
    int peakBin[2]; // strongest line of bins 1..511 per channel
    double peakLevel[2];
    double value100[2]; // values of sample 100
    int ifft100[2]; // filtered levels of sample 100
};

// One recording as recorded: its frames' hashes and the MEAN of the frame per channel.
struct RecordingGolden {
    const char *name;
    std::uint64_t frame, readBlock;
    long double mean[2];
};

// 64-bit FNV-1a of the bytes.
std::uint64_t Hash(const void *data, std::size_t size);

// Compares the outputs of one case with the recorded ones (a gtest failure for each difference).
void ExpectAsRecorded(const Recording &recording, const Settings &settings, const FrameOutputs &outputs);
// Compares the recording's frames and MEANs with the recorded ones.
void ExpectRecordingAsRecorded(const Recording &recording);

// Recording afresh: the file named by FRAME_GOLDEN_OUT (empty when it is not set), the lines of the
// two tables, and the data header written from them.
std::string RecordingOut();
std::string RecordingLine(const Recording &recording);
std::string CaseLine(const Recording &recording, const Settings &settings, const FrameOutputs &outputs);
bool WriteGolden(const std::string &path, const std::vector<std::string> &recordingLines,
                 const std::vector<std::string> &caseLines);

} // namespace golden
