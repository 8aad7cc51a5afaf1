// The frame chain: its results against those recorded from the step-by-step work (FrameGolden.h),
// and the parts of the result that each step leaves alone.
#include "viewers/core/FrameChain.h"

#include "FrameGolden.h"

#include "platform/Checked.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Turns a golden Settings into the chain's spectrum settings; fields not named keep their
// defaults.
TFrameChainInput InputOf(const golden::Recording &r, const golden::Settings &s, TFrameSteps steps)
{
    const TFFTViewerSettings spectrum{
        .WindowFunc = s.window, .Filter = s.kind, .FilterOn = s.filterOn, .Lo = s.lo, .Hi = s.hi};
    return {r.frame, r.readBlock, r.fileType, r.dl, r.pt, r.sensor, spectrum, steps};
}

// The chain's output is read back from o afterwards, so this result writes into o's own members.
TFrameResult ResultOf(golden::FrameOutputs &o)
{
    return {o.stats, o.values, o.spectrum, o.ifft, o.xy};
}

// Compares every byte, padding included, so only a part that was left alone matches its copy.
template <typename T>
bool SameBytes(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(FrameChain, EveryStepAsRecorded)
{
    for (const golden::Recording &r : golden::Recordings()) {
        for (const golden::Settings &s : golden::AllSettings()) {
            golden::FrameOutputs o;
            try {
                // All steps on. With the filter on and no overflow, the filtered frame holds
                // levels; an OverflowError marks it refused instead.
                RunFrameChain(InputOf(r, s, {.Statistics = true, .Spectrum = true, .XY = true}), ResultOf(o));
                if (s.filterOn)
                    o.ifftResult = golden::IfftResult::Levels;
            } catch (const OverflowError &) {
                o.ifftResult = golden::IfftResult::Refused;
            }
            golden::ExpectAsRecorded(r, s, o);
        }
    }
}

TEST(FrameChain, StepsNotTakenLeaveTheirPartsAlone)
{
    struct Case {
        const char *name;
        TFrameSteps steps;
        bool filterOn;
    };
    const Case cases[] = {
        {"nothing", {}, true},
        {"statistics", {.Statistics = true}, true},
        {"X-Y points", {.XY = true}, true},
        {"spectrum, filter off", {.Spectrum = true}, false},
        {"spectrum, filter on", {.Spectrum = true}, true},
    };
    const golden::Recording &r = golden::Recordings().front();
    // Every output part starts from known fill values, copied afresh into each case.
    golden::FrameOutputs before;
    before.stats.low = {1, 2};
    before.stats.high = {3, 4};
    for (auto &channel : before.values) channel.fill(-7.5);
    for (auto &channel : before.spectrum) channel.fill(-240.0);
    before.ifft.fill(TSamplePair{9, 99});
    before.xy.fill(QPoint(-5, 600));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        golden::FrameOutputs o = before;
        RunFrameChain(InputOf(r, {kWindowHamming, c.filterOn, kFilterBPF, 10, 200}, c.steps), ResultOf(o));
        EXPECT_EQ(SameBytes(o.stats, before.stats), !c.steps.Statistics);
        EXPECT_EQ(SameBytes(o.xy, before.xy), !c.steps.XY);
        EXPECT_EQ(SameBytes(o.values, before.values), !c.steps.Spectrum);
        EXPECT_EQ(SameBytes(o.spectrum, before.spectrum), !c.steps.Spectrum);
        // The filtered frame is written only when the spectrum step runs with the filter on.
        EXPECT_EQ(SameBytes(o.ifft, before.ifft), !(c.steps.Spectrum && c.filterOn));
    }
}
