// Cursors, the trigger-level marker and their readouts.
#include "mainwindow/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <exception>

#include "common/MyTables.h"
#include "mainwindow/core/CursorLayer.h"
#include "mainwindow/core/CursorReadout.h"
#include "platform/Checked.h"
#include "platform/widgets/ImageBox.h"
#include "recording/ValueFormat.h"

namespace {

// LimitCursorLeft and LimitCursorTop use this as a floor: e.g. a graph at x 40 lets a marker's
// left edge go no lower than 34.
constexpr int kMarkerLimitInset = 6; // how far a marker may stick out beyond the graph's top-left

} // namespace

// The graph's rectangle, plus half of imgX1's width and half of imgY1's height as the half-sizes
// of the markers used for clamping.
TCursorBounds TForm1::CursorBounds() const
{
    return {ImageGraph->x(),      ImageGraph->y(),    ImageGraph->width(),
            ImageGraph->height(), imgX1->width() / 2, imgY1->height() / 2};
}

int TForm1::ClampCursorLeft(int left)
{
    return ClampMarkerLeft(CursorBounds(), left);
}

int TForm1::ClampCursorTop(int top)
{
    return ClampMarkerTop(CursorBounds(), top);
}

// Applied after ClampCursorLeft, it only raises values that lie below the floor and leaves larger
// ones unchanged.
int TForm1::LimitCursorLeft(int left)
{
    const int limit = ImageGraph->x() - kMarkerLimitInset;
    return left < limit ? limit : left;
}

int TForm1::LimitCursorTop(int top)
{
    const int limit = ImageGraph->y() - kMarkerLimitInset;
    return top < limit ? limit : top;
}

int TForm1::CursorColumnOf(const ImageBox *marker) const
{
    // The column of the marker's centre measured from the graph's left edge, e.g. graph x 40,
    // marker x 50, width 11: 50 - 40 + 5 = 15.
    return marker->x() - ImageGraph->x() + marker->width() / 2;
}

int TForm1::CursorRowOf(const ImageBox *marker) const
{
    // Rows count up from the graph's bottom, e.g. graph y 100, height 400, marker y 195, height
    // 11: 195 - 100 + 5 + 1 = 101, giving row 400 - 101 = 299.
    return ImageGraph->height() - (marker->y() - ImageGraph->y() + marker->height() / 2 + 1);
}

void TForm1::DragXMarker(ImageBox *marker, int x, qint32 TCursorSet::*field)
{
    // x is the pointer position inside the marker; subtracting half the width puts the marker's
    // centre under the pointer. The new column is written to the cursor channel's set through the
    // member pointer, and the readouts are refreshed on every move.
    int left = ClampCursorLeft(marker->x() + x - marker->width() / 2);
    left = LimitCursorLeft(left);
    marker->move(left, marker->y());
    At(FCursors, FCursorCh).*field = CursorColumnOf(marker);
    UpdateCursorReadouts(FSensor);
}

void TForm1::DragYMarker(ImageBox *marker, int y, int channel, qint32 TCursorSet::*field)
{
    // The channel is a parameter because the trigger level is stored in the trigger channel's set,
    // while the Y cursors belong to the cursor channel.
    int top = ClampCursorTop(marker->y() + y - marker->height() / 2);
    top = LimitCursorTop(top);
    marker->move(marker->x(), top);
    At(FCursors, channel).*field = CursorRowOf(marker);
    UpdateCursorReadouts(FSensor);
}

void TForm1::imgXXMouseDown(ImageBox *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button == Qt::LeftButton) {
        // Only the left button starts a drag, but a release of any button ends it. This one flag
        // is shared by all four cursor markers; the trigger marker uses FTrigDrag.
        FCursorDrag = true;
    }
}

void TForm1::imgXXMouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    FCursorDrag = false;
}

void TForm1::imgX1MouseMove(ImageBox *sender, Qt::KeyboardModifiers, int x, int)
{
    if (FCursorDrag) {
        DragXMarker(sender, x, &TCursorSet::X1);
    }
}

void TForm1::imgX2MouseMove(ImageBox *sender, Qt::KeyboardModifiers, int x, int)
{
    if (FCursorDrag) {
        DragXMarker(sender, x, &TCursorSet::X2);
    }
}

void TForm1::imgY1MouseMove(ImageBox *sender, Qt::KeyboardModifiers, int, int y)
{
    if (FCursorDrag) {
        DragYMarker(sender, y, FCursorCh, &TCursorSet::Y1);
    }
}

void TForm1::imgY2MouseMove(ImageBox *sender, Qt::KeyboardModifiers, int, int y)
{
    if (FCursorDrag) {
        DragYMarker(sender, y, FCursorCh, &TCursorSet::Y2);
    }
}

void TForm1::imgTrigMouseDown(ImageBox *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button == Qt::LeftButton) {
        FTrigDrag = true;
    }
}

void TForm1::imgTrigMouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    FTrigDrag = false;
}

void TForm1::imgTrigMouseMove(ImageBox *sender, Qt::KeyboardModifiers, int, int y)
{
    if (FTrigDrag) {
        DragYMarker(sender, y, FTrigCh, &TCursorSet::TrigLevel);
    }
}

void TForm1::imgCh1MouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::imgCh2MouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::cmbCursorSelect()
{
    // The combo's index is used directly as the channel index into FCursors.
    FCursorCh = cmbCursor->currentIndex();
    PlaceCursorMarkers();
    UpdateControlStates();
}

double TForm1::CursorLevelValue(int sensor, int channel, int row) const
{
    // PT recordings read these values from the PT header; every other file type reads them from
    // the DL header.
    if (FFileType == kFileTypePT) {
        return cursorval::LevelRowValue(sensor, At(FPTHeader.Vdiv, channel), At(FPTHeader.Pos, channel),
                                        At(FPTHeader.ProbeAtt, channel), row);
    }
    return cursorval::LevelRowValue(sensor, At(FDLHeader.Vdiv, channel), At(FDLHeader.Pos, channel),
                                    At(FDLHeader.ProbeAtt, channel), row);
}

void TForm1::UpdateCursorReadouts(int sensor)
{
    if (FLayerCursor.isNull()) {
        return; // before the layers exist
    }
    // If the layer cannot be drawn, the method returns before touching any label or recomposing
    // the graph.
    try {
        cursorlayer::DrawCursorLayer(FLayerCursor, At(FCursors, FCursorCh), FTrigSearch,
                                     At(FCursors, FTrigCh).TrigLevel);
    } catch (const std::exception &) {
        return; // readouts and graph stay as they were
    }

    // Without data every readout shows "--"; lblTrigVal is not in this list and keeps its text.
    if (FViewState == TViewState::NoData) {
        for (QLabel *label : {lblX1, lblX2, lblY1, lblY2, lblDX1, lblDY1, lblFreqVal}) {
            label->setText(QStringLiteral("--"));
        }
    } else {
        const int c = FCursorCh;
        const TCursorSet &set = At(FCursors, c);
        const double y1 = CursorLevelValue(sensor, c, set.Y1);
        const double y2 = CursorLevelValue(sensor, c, set.Y2);
        lblY1->setText(FormatSensorValue(sensor, y1));
        lblY2->setText(FormatSensorValue(sensor, y2));
        // The difference is absolute, so it is the same whichever cursor is higher.
        lblDY1->setText(FormatSensorValue(sensor, std::fabs(y1 - y2)));

        // The trigger level value is shown only while the search box is checked; otherwise the
        // sensor's blank text is shown.
        if (chkTrigSerch->isChecked()) {
            lblTrigVal->setText(
                FormatSensorValue(sensor, CursorLevelValue(sensor, FTrigCh, At(FCursors, FTrigCh).TrigLevel)));
        } else {
            lblTrigVal->setText(At(BlankLevelTexts, sensor));
        }

        // The sample interval in microseconds comes from the header's rate or interval index, and
        // it turns the cursor columns into times.
        const double interval = FFileType == kFileTypePT ? At(PTSampleIntervalsUs, FPTHeader.RateIdx)
                                                         : At(DLSampleIntervalsUs, FDLHeader.IntervalIdx);
        const double t1 = cursorval::ColumnTimeUs(set.X1, interval);
        const double t2 = cursorval::ColumnTimeUs(set.X2, interval);
        lblX1->setText(FormatTime(t1));
        lblX2->setText(FormatTime(t2));
        const double d = std::fabs(t1 - t2);
        lblDX1->setText(FormatTime(d));
        // The frequency is taken from the absolute time between the two X cursors.
        lblFreqVal->setText(FormatFreqMHz(cursorval::CursorFrequencyMHz(d)));
    }
    ComposeGraph();
}
