// The recording's header on the Info tab, the settings line and the channel zero-line markers.
#include "mainwindow/Form1.h"

#include <QLabel>

#include "common/Locale.h"
#include "common/MyTables.h"
#include "mainwindow/core/HeaderText.h"
#include "platform/Checked.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/LabelCaption.h"
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"

namespace {

// The text shown wherever a header value does not apply.
const QString kNone = QStringLiteral("--");

// The parts of a header record that both kinds share.
struct ChannelFields {
    // The fields are references into a header's two-channel arrays, where index 0 is channel 1, so
    // a ChannelFields must not outlive the header it was built from. Both header kinds are read
    // through it.
    const std::array<qint32, 2> &vdiv;
    const std::array<qint32, 2> &pos;
    const std::array<qint32, 2> &coupling;
    const std::array<qint32, 2> &probeAtt;
};

// Steps shared by both kinds: position values, V/div, probe ratio, coupling and the channel markers.
void ShowPositions(TForm1 &w, int sensor, const ChannelFields &h)
{
    // The graph's height in rows is passed on so the position can be worked out from the rows
    // shown.
    const int rows = w.ImageGraph->height();
    QLabel *labels[2] = {w.lblHdrCh1Pos, w.lblHdrCh2Pos};
    for (int c = 0; c < 2; ++c) {
        const long double value =
            headertext::PositionValue(sensor, At(h.vdiv, c), At(h.probeAtt, c), At(h.pos, c), rows);
        // The position is computed in long double and narrowed to double for formatting.
        SetAutoSizedCaption(labels[c], FormatSensorValue(sensor, static_cast<double>(value)));
    }
}

void ShowVoltDiv(TForm1 &w, int sensor, const ChannelFields &h)
{
    QLabel *divLabels[2] = {w.lblCh1Div, w.lblCh2Div};
    for (int c = 0; c < 2; ++c) {
        // The division text is kept in FDivText as well as shown on the label.
        w.FDivText[c] = AccelCaptionText(headertext::DivisionText(sensor, h.vdiv[c], h.probeAtt[c]));
        SetAutoSizedCaption(divLabels[c], w.FDivText[c]);
    }
    SetAutoSizedCaption(w.lblCh1Att, At(ProbeAttNames, headertext::ShownProbeAtt(sensor, h.probeAtt[0])));
    SetAutoSizedCaption(w.lblCh2Att, At(ProbeAttNames, headertext::ShownProbeAtt(sensor, h.probeAtt[1])));
}

void ShowCoupling(TForm1 &w, const ChannelFields &h)
{
    SetAutoSizedCaption(w.lblCh1Cpl, At(CouplingNames, h.coupling[0]));
    SetAutoSizedCaption(w.lblCh2Cpl, At(CouplingNames, h.coupling[1]));
}

// A channel's zero-line marker left of the graph, its middle row on the channel's zero row.
void PlaceChMarker(TForm1 &w, ImageBox *marker, qint32 pos, bool shown)
{
    // The marker is moved even while hidden, so it is already in place when shown. Its right edge
    // meets the graph's left edge.
    marker->setVisible(shown);
    marker->move(w.ImageGraph->x() - marker->width(),
                 headertext::ChannelMarkerTop(w.ImageGraph->y(), pos, marker->height()));
}

void ShowChannelSteps(TForm1 &w, int sensor, const ChannelFields &h)
{
    ShowVoltDiv(w, sensor, h);
    ShowCoupling(w, h);
    PlaceChMarker(w, w.imgCh1, h.pos[0], w.FShowCh1);
    PlaceChMarker(w, w.imgCh2, h.pos[1], w.FShowCh2);
}

// One trigger row of the Info tab: channel, edge and level, or "--" in all three.
void ShowTrigger(int sensor, bool shown, qint32 ch, qint32 edge, const QString &levelText, QLabel *chLabel,
                 QLabel *edgeLabel, QLabel *levelLabel)
{
    // The level is converted even when the row is not shown, but it is used only when the row is
    // shown.
    const QString level = headertext::ConvertLevelText(sensor, levelText, g_FormatSettings);
    SetAutoSizedCaption(chLabel, shown ? GetMsg(At(TrigChannelIds, ch)) : kNone);
    SetAutoSizedCaption(edgeLabel, shown ? GetMsg(At(TrigEdgeIds, edge)) : kNone);
    SetAutoSizedCaption(levelLabel, shown ? level : kNone);
}

void ClearHeaderLabels(TForm1 &w)
{
    // Every header label is reset to "--". Only the PT path calls this, so labels it does not fill
    // afterwards, such as the trigger rows, keep the dashes.
    for (QLabel *label :
         {w.lblHdrCh1Pos, w.lblHdrCh2Pos, w.lblHdrMesTime, w.lblHdrTrigSetting, w.lblHdrSampleTime, w.lblHdrStartCh,
          w.lblHdrStartEdge, w.lblHdrStartLevel, w.lblHdrEndCh, w.lblHdrEndEdge, w.lblHdrEndLevel, w.lblHdrMeasStat})
        SetAutoSizedCaption(label, kNone);
}

} // namespace

void TForm1::ShowHeaderInfo(int sensor)
{
    // DL recordings show each trigger row only when their trigger setting uses it; the PT path
    // below shows no trigger rows.
    if (FFileType == kFileTypeDL) {
        const TDLHeader &h = FDLHeader;
        const ChannelFields fields{h.Vdiv, h.Pos, h.Coupling, h.ProbeAtt};
        ShowPositions(*this, sensor, fields);
        // The sample time reads as the interval name followed by the rate name in parentheses,
        // both looked up by the same index.
        SetAutoSizedCaption(lblHdrSampleTime,
                            At(DLSampleIntervalNames, h.IntervalIdx) + " (" + At(DLSampleRateNames, h.IntervalIdx) +
                                ")");
        SetAutoSizedCaption(lblHdrMesTime, FMeasTimeText);
        SetAutoSizedCaption(lblHdrTrigSetting, GetMsg(headertext::TrigSettingMsgId(h.TrigSetting)));
        ShowTrigger(sensor, headertext::ShowsStartTrigger(h.TrigSetting), h.StartTrigCh, h.StartTrigEdge,
                    h.StartTrigLevel, lblHdrStartCh, lblHdrStartEdge, lblHdrStartLevel);
        ShowTrigger(sensor, headertext::ShowsEndTrigger(h.TrigSetting), h.EndTrigCh, h.EndTrigEdge, h.EndTrigLevel,
                    lblHdrEndCh, lblHdrEndEdge, lblHdrEndLevel);
        SetAutoSizedCaption(lblTimeDiv, At(DLTimeDivNames, h.IntervalIdx));
        SetAutoSizedCaption(lblSample, At(DLSampleIntervalNames, h.IntervalIdx));
        ShowChannelSteps(*this, sensor, fields);
        return;
    }

    const TPTHeader &h = FPTHeader;
    const ChannelFields fields{h.Vdiv, h.Pos, h.Coupling, h.ProbeAtt};
    // The labels are cleared first, so values from an earlier DL file do not stay in the labels
    // the PT path leaves unfilled.
    ClearHeaderLabels(*this);
    ShowPositions(*this, sensor, fields);
    SetAutoSizedCaption(lblHdrSampleTime,
                        At(PTSampleIntervalNames, h.RateIdx) + " (" + At(PTSampleRateNames, h.RateIdx) + ")");
    SetAutoSizedCaption(lblHdrMesTime, FMeasTimeText);
    SetAutoSizedCaption(lblTimeDiv, At(PTTimeDivNames, h.RateIdx));
    SetAutoSizedCaption(lblSample, At(PTSampleIntervalNames, h.RateIdx));
    ShowChannelSteps(*this, sensor, fields);
}
