// The frame's work done step by step with the core routines, as the main window does it for a frame
// shown with the spectrum and X-Y views on, against the results recorded in FrameGoldenData.h.
#include "FrameGolden.h"

#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"
#include "viewers/core/QTVFFT.h"
#include "viewers/core/XYPlot.h"

#include <gtest/gtest.h>

namespace {

// Runs one case's work in the order the main window uses. The level stats come from the block read
// last, while the values, spectrum, filtered frame and X-Y dots all come from the frame on screen.
// Each call gets a fresh TQTVFFT, so nothing carries over from one case to the next.
golden::FrameOutputs StepByStep(const golden::Recording &r, const golden::Settings &s)
{
    golden::FrameOutputs o;
    o.stats = meas::ComputeLevelStats(reinterpret_cast<const quint8 *>(r.readBlock.data()));
    FrameToValues(r.frame, r.fileType, r.dl, r.pt, r.sensor, false, kGraphHeight, o.values);
    TQTVFFT fft;
    fft.Compute({s.window, r.sensor, s.filterOn, s.kind, s.lo, s.hi}, o.values, o.spectrum);
    if (s.filterOn) {
        try {
            // This reads o.values after Compute has run with it, so the order of these two calls
            // is part of what the recorded hashes hold.
            IfftToFrameLevels(o.ifft, r.fileType, r.dl, r.pt, r.sensor, kGraphHeight, o.values);
            o.ifftResult = golden::IfftResult::Levels;
        } catch (const OverflowError &) {
            // A refused filtered frame is a recorded result in its own right, not a test failure,
            // so o.ifft stays all zero.
            o.ifftResult = golden::IfftResult::Refused;
        }
    }
    // PT files take their channel positions from the PT header and all other kinds from the DL
    // header; every sample's dot is placed with the pair.
    const auto &pos = r.fileType == kFileTypePT ? r.pt.Pos : r.dl.Pos;
    for (std::size_t i = 0; i < kFrameSamples; ++i) o.xy[i] = xy::DotCentre(r.frame[i], pos[0], pos[1]);
    return o;
}

} // namespace

TEST(FrameGolden, StepByStepAsRecorded)
{
    // An empty name means compare mode; a set FRAME_GOLDEN_OUT switches the whole test to writing
    // lines instead.
    const std::string out = golden::RecordingOut();
    std::vector<std::string> recordingLines, caseLines;
    for (const golden::Recording &r : golden::Recordings()) {
        if (out.empty())
            golden::ExpectRecordingAsRecorded(r);
        else
            recordingLines.push_back(golden::RecordingLine(r));
        for (const golden::Settings &s : golden::AllSettings()) {
            const golden::FrameOutputs o = StepByStep(r, s);
            if (out.empty())
                golden::ExpectAsRecorded(r, s, o);
            else
                caseLines.push_back(golden::CaseLine(r, s, o));
        }
    }
    if (!out.empty()) {
        // After a successful write the test is skipped, so a recording run never counts as a pass
        // against the recorded data.
        ASSERT_TRUE(golden::WriteGolden(out, recordingLines, caseLines)) << out;
        GTEST_SKIP() << "recorded into " << out;
    }
}
