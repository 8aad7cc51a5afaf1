/*
 * Implements the spectrum rules: the bin-level rule's precomputed terms, the band mask, the knob
 * rounding, the bin width and the waterfall row choice.
 */
#include "viewers/core/SpectrumRules.h"

#include "common/MyTables.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <limits>

TBinLevelRule::TBinLevelRule(long double meanW, long double meanX, int sensor)
    : m_offsetDb(kLevelOffsetDb - 20.0L * std::log10(meanW)),
      m_meanDb(20.0L * std::log10(std::max(std::fabs(meanX), kMeanFloor))),
      m_emptyDb(sensor == 0 ? kProbeEmptyBinDb : kSensorEmptyBinDb)
{}

bool BandBinPasses(int kind, int lo, int hi, int i)
{
    if (kind == kFilterBPF)
        return lo <= i && i <= hi && i >= kFirstFilterBin;
    return (i < lo || i > hi) && i >= kFirstFilterBin && i <= kLastStopBandBin;
}

int BandBinOf(long double axisValue)
{
    return CheckedRound<int>(axisValue);
}

double FftBinWidth(int fileType, const TDLHeader &dl, const TPTHeader &pt, double current)
{
    if (fileType == kFileTypeDL)
        return At(DLSampleRates, dl.IntervalIdx) / kFrameSamples;
    if (fileType == kFileTypePT)
        return At(PTSampleRates, pt.RateIdx) / kFrameSamples;
    return current;
}

int WaterfallRowChannels(const TWaterfallRowState &s)
{
    // While stopped, only a moving track bar adds rows.
    if (s.Stopped && !s.TrackChanging)
        return kNoWaterfallRow;
    if (s.TrigSearch && !s.FrameHasTrigger)
        return kNoWaterfallRow;
    if (s.ShowCh1 && s.ShowCh2)
        return 2;
    if (s.ShowCh1)
        return 0;
    if (s.ShowCh2)
        return 1;
    return kNoWaterfallRow;
}
