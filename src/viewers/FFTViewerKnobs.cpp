// Dragging the cursor knobs, the six readouts, the window function and the band filter switch.
#include "viewers/FFTViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <qcustomplot.h>

#include <algorithm>

#include "mainwindow/core/MainWindowLink.h"
#include "platform/widgets/ImageBox.h"
#include "recording/FormatSettings.h"
#include "settings/core/WindowPositions.h"
#include "viewers/SpeedButton.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/SpectrumReadout.h"

namespace {

// The sensor the main window shows, or 0 when no main window is linked.
int currentSensor()
{
    return MainWindowLink() ? MainWindowLink()->View().FSensor : 0;
}

} // namespace

void TfrmFFTViewer::ImgFFTCurKnobMouseDown(Qt::MouseButton button)
{
    // Only the left button starts a drag; any release ends it.
    if (button == Qt::LeftButton)
        FDragging = true;
}

void TfrmFFTViewer::ImgFFTCurKnobMouseUp()
{
    FDragging = false;
}

// x is the mouse's position inside the knob. Moving right stops with the cursor column on the
// plot's right edge, moving left stops on its left edge, both as FFTChartRect held them at the
// last layout. Example: left edge 46 and a knob at 100 with x = -70 gives max(30, 40) = 40, which
// puts the cursor column on 46.
void TfrmFFTViewer::MoveXKnob(ImageBox *knob, int x)
{
    const QRect &r = FFTChartRect;
    const int left =
        x > 0 ? std::min(knob->x() + x, r.right() - kKnobTip) : std::max(knob->x() + x, r.left() - kKnobTip);
    knob->move(left, knob->y()); // the band follows (eventFilter)
    // Pending events, repaints among them, are handled before the readouts are set.
    QCoreApplication::processEvents();
    UpdateKnobReadouts(currentSensor());
    // With the filter on, the band has changed, so the main window redraws the waveform.
    if (g_FFTViewerSettings.FilterOn && MainWindowLink())
        MainWindowLink()->RefreshWaveform(false);
}

void TfrmFFTViewer::MoveYKnob(ImageBox *knob, int y)
{
    const QRect &r = FFTChartRect;
    // The same clamping as MoveXKnob, along the rows: the cursor row stays between the plot's top
    // and bottom edges.
    const int top =
        y > 0 ? std::min(knob->y() + y, r.bottom() - kKnobTip) : std::max(knob->y() + y, r.top() - kKnobTip);
    knob->move(knob->x(), top);
    QCoreApplication::processEvents();
    UpdateKnobReadouts(currentSensor());
}

// Reads each knob's cursor column or row back through the axes. The frequency is the bin, never
// below 0, times g_FreqStep; the level is formatted for the sensor. Both deltas are absolute
// differences.
void TfrmFFTViewer::UpdateKnobReadouts(int sensor)
{
    const QCPAxis *xAxis = ChartFFT->xAxis;
    const QCPAxis *yAxis = ChartFFT->yAxis;
    auto frequencyOf = [&](const ImageBox *knob) {
        const long double v = std::max(0.0, xAxis->pixelToCoord(knob->x() + kKnobTip));
        return v * static_cast<long double>(g_FreqStep);
    };
    const long double f1 = frequencyOf(ImgFFTX1);
    const long double f2 = frequencyOf(ImgFFTX2);
    const spectrum::FrequencyReadout t1 = spectrum::FrequencyText(f1, g_FormatSettings);
    lblCurX1Val->setText(t1.text);
    g_FreqUnit = t1.unit;
    const spectrum::FrequencyReadout t2 = spectrum::FrequencyText(f2, g_FormatSettings);
    lblCurX2Val->setText(t2.text);
    // g_FreqUnit is left holding the second readout's unit, since that one is written last.
    g_FreqUnit = t2.unit;
    lblDeltaXVal->setText(spectrum::FrequencyText(f1 > f2 ? f1 - f2 : f2 - f1, g_FormatSettings).text);

    const long double y1 = yAxis->pixelToCoord(ImgFFTY1->y() + kKnobTip);
    const long double y2 = yAxis->pixelToCoord(ImgFFTY2->y() + kKnobTip);
    lblCurY1Val->setText(spectrum::LevelText(y1, sensor, g_FormatSettings));
    lblCurY2val->setText(spectrum::LevelText(y2, sensor, g_FormatSettings));
    lblDeltaYVal->setText(spectrum::LevelText(y1 > y2 ? y1 - y2 : y2 - y1, sensor, g_FormatSettings));
    for (QLabel *label : {lblCurX1Val, lblCurX2Val, lblDeltaXVal, lblCurY1Val, lblCurY2val, lblDeltaYVal})
        label->adjustSize();
    // Redraws the cursor lines at the knobs' new places.
    InvalidateCursors();
}

void TfrmFFTViewer::cmbWndFuncChange()
{
    g_FFTViewerSettings.WindowFunc = cmbWndFunc->currentIndex();
    // A window function other than Hamming switches the filter off, because ApplyFilterSwitch only
    // keeps the filter on with Hamming.
    if (g_FFTViewerSettings.WindowFunc != kWindowHamming)
        chkFilOn->setChecked(false); // its handler switches the filter off
    if (MainWindowLink())
        MainWindowLink()->RefreshWaveform(false);
}

// Also runs when code changes the check, because it is connected to toggled.
void TfrmFFTViewer::chkFilOnClick()
{
    g_FFTViewerSettings.FilterOn = chkFilOn->isChecked();
    ApplyFilterSwitch();
    if (MainWindowLink())
        MainWindowLink()->SetWaveSelectEnabled(g_FFTViewerSettings.FilterOn);
}

void TfrmFFTViewer::SetFilterButtonsEnabled(bool enabled)
{
    spdBPF->setEnabled(enabled);
    spdBEF->setEnabled(enabled);
}

void TfrmFFTViewer::ApplyFilterSwitch()
{
    TFFTViewerSettings &settings = g_FFTViewerSettings;
    SetFilterButtonsEnabled(settings.FilterOn);
    // With the filter off, the filter buttons are disabled and the window list is unlocked. With
    // it on, Hamming is forced and the list is locked.
    if (!settings.FilterOn) {
        lblIFFT->setText(QStringLiteral("IFFT OFF"));
        if (MainWindowLink())
            MainWindowLink()->SelectRawWave(); // shows the raw traces when it was not checked
        cmbWndFunc->setEnabled(true);
    } else {
        settings.WindowFunc = kWindowHamming;
        // setCurrentIndex does not emit activated, so cmbWndFuncChange does not run from here.
        cmbWndFunc->setCurrentIndex(settings.WindowFunc);
        cmbWndFunc->setEnabled(false);
        const bool stop = settings.Filter != kFilterBPF;
        lblIFFT->setText(stop ? QStringLiteral("IFFT ON (BEF)") : QStringLiteral("IFFT ON (BPF)"));
        (stop ? spdBEF : spdBPF)->setChecked(true);
    }
    lblIFFT->adjustSize();
    InvalidateCursors();
}

void TfrmFFTViewer::spdFilterClick(SpeedButton *sender)
{
    TFFTViewerSettings &settings = g_FFTViewerSettings;
    // A click counts only when it leaves its button checked; otherwise Filter keeps its value.
    if (sender == spdBPF && spdBPF->isChecked()) {
        settings.Filter = kFilterBPF;
        // While the filter is off, the caption stays "IFFT OFF"; the new choice shows once the
        // filter is switched on.
        if (settings.FilterOn)
            lblIFFT->setText(QStringLiteral("IFFT ON (BPF)"));
    } else if (sender == spdBEF && spdBEF->isChecked()) {
        settings.Filter = kFilterBEF;
        if (settings.FilterOn)
            lblIFFT->setText(QStringLiteral("IFFT ON (BEF)"));
    }
    lblIFFT->adjustSize();
    // BPF and BEF draw different bands, so the overlay is redrawn.
    InvalidateCursors();
}
