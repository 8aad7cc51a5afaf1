// The time axis under the graph: time labels and data-logger status texts.
#include "mainwindow/Form1.h"

#include <QLabel>

#include "common/Locale.h"
#include "mainwindow/core/TimeAxis.h"
#include "platform/widgets/LabelCaption.h"
#include "recording/FormatSettings.h"

namespace {

// Writes lblTime1..lblTime9 of the window, each looked up by its name; a name that is no label is skipped.
// A text that would run past the panel's right edge ends at it. The last text, the measuring time, is kept
// for the Info tab.
void SetTimeLabels(TForm1 &window, const timeaxis::Labels &texts)
{
    window.FMeasTimeText = AccelCaptionText(texts[static_cast<std::size_t>(timeaxis::kLabelCount - 1)]);
    for (int i = 1; i <= timeaxis::kLabelCount; ++i)
        if (auto *label = window.findChild<QLabel *>(QStringLiteral("lblTime%1").arg(i))) {
            SetAutoSizedCaption(label, texts[static_cast<std::size_t>(i - 1)]);
            if (const QWidget *panel = label->parentWidget())
                label->move(timeaxis::LabelLeft(i - 1, label->width(), panel->width()), label->y());
        }
}

} // namespace

bool TForm1::SetTimeAxisDL(int sensor)
{
    const QString statusId = timeaxis::DLStatusMsgId(FDLHeader.Status);
    const bool hasAxis = !statusId.isEmpty();
    if (hasAxis) {
        SetAutoSizedCaption(lblHdrMeasStat, GetMsg(statusId));
        if (FDLHeader.Status == QLatin1String("OK")) {
            const double totalUs =
                static_cast<double>(static_cast<long double>(FDLHeader.MeasTime) * FDLHeader.TimeUnitUs);
            SetTimeLabels(*this, timeaxis::MeasuredTimeLabels(totalUs));
        } else {
            const timeaxis::TimeInUnit duration =
                timeaxis::DLDurationWithUnit(FDLHeader.IntervalIdx, FDLHeader.DataBytes);
            FDLHeader.TimeUnitText = duration.unitText;
            SetTimeLabels(*this, timeaxis::DivisionLabels(duration, 0, g_FormatSettings));
        }
    }
    ShowHeaderInfo(sensor);
    return hasAxis;
}

bool TForm1::SetTimeAxisPT(int sensor)
{
    const timeaxis::TimeInUnit screen = timeaxis::PTScreenTime(FPTHeader.RateIdx, FPTHeader.Count);
    FDLHeader.TimeUnitText = screen.unitText;
    SetTimeLabels(*this, timeaxis::DivisionLabels(screen, 4, g_FormatSettings));
    ShowHeaderInfo(sensor);
    return true;
}
