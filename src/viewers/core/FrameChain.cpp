#include "viewers/core/FrameChain.h"

void RunFrameChain(const TFrameChainInput &in, const TFrameResult &out)
{
    if (in.Steps.Statistics)
        out.LevelStats = meas::ComputeLevelStats(reinterpret_cast<const quint8 *>(in.ReadBuf.data()));
    if (in.Steps.XY) {
        const auto &pos = in.FileType == kFileTypePT ? in.PT.Pos : in.DL.Pos;
        xy::XYPointsOf(in.Frame, pos[0], pos[1], out.XYPoints);
    }
    // Last, as the one step that can fail: a range index outside its table, or a filtered value too
    // large for a level (a window with a zero divides by it).
    if (in.Steps.Spectrum) {
        const TFFTViewerSettings &s = in.Spectrum;
        FrameToValues(in.Frame, in.FileType, in.DL, in.PT, in.Sensor, false, kGraphHeight, out.Values);
        TQTVFFT fft;
        fft.Compute({s.WindowFunc, in.Sensor, s.FilterOn, s.Filter, s.Lo, s.Hi}, out.Values, out.Spectrum);
        if (s.FilterOn)
            IfftToFrameLevels(out.FrameIfft, in.FileType, in.DL, in.PT, in.Sensor, kGraphHeight, out.Values);
    }
}
