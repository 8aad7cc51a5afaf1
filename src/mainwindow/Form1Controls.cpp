// Menu commands, the wave-kind, sensor and speed choices, the control states, the owner-drawn tabs
// and the status bar.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/Locale.h"
#include "common/Utils.h"
#include "mainwindow/Globals.h"
#include "mainwindow/MeasReadouts.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/Checked.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/TrackBar.h"
#include "viewers/core/SpectrumGlobals.h"

namespace {

// Tab colours in BGR order, turned into colours by ColorFromBgr in PageControl1DrawTab: the first
// pair fills the active tab and draws its caption, the second pair does the same for every other
// tab.
constexpr quint32 kActiveTabBrush = 0x1E1E1E;
constexpr quint32 kActiveTabFont = 0xFFFFFF;
constexpr quint32 kTabBrush = 0xEFF3EE;
constexpr quint32 kTabFont = 0x000000;

} // namespace

// ------------------------------------------------------------------ Waveform menu

void TForm1::mnuDispxxClick(QAction *sender)
{
    // Without an open file the click changes nothing: no flag, check, marker or picture.
    if (!g_FileOpened) {
        return;
    }
    FSkipMeanHistory = true;
    // Only mnuDispCh1 and mnuDispCh2 pick a single channel; any other sender is recorded as Both.
    SetDisplayChoice(sender == mnuDispCh1       ? TDisplayChoice::Ch1
                         : sender == mnuDispCh2 ? TDisplayChoice::Ch2
                                                : TDisplayChoice::Both);

    // Both channels are hidden first, and the branch below shows only the ones the choice keeps.
    FShowCh1 = false;
    FShowCh2 = false;
    imgCh1->hide();
    imgCh2->hide();

    if (sender == mnuDispCh1 || sender == mnuDispCh2) {
        // With one channel shown, the cursor and trigger choices are moved onto that channel, e.g.
        // mnuDispCh2 gives ch 1 for both, and the cursor choice is locked.
        const int ch = sender == mnuDispCh1 ? 0 : 1;
        (ch == 0 ? FShowCh1 : FShowCh2) = true;
        (ch == 0 ? imgCh1 : imgCh2)->show();
        cmbCursor->setCurrentIndex(ch);
        cmbCursor->setEnabled(false);
        // FCursorCh is set before PlaceCursorMarkers so the markers are placed from the newly
        // chosen channel's cursor set.
        FCursorCh = ch;
        PlaceCursorMarkers();
        UpdateControlStates();
        cmbTrig->setCurrentIndex(ch);
        FTrigCh = ch;
        PlaceTriggerMarker();
        if (IsShowing(SpectrumView())) {
            FillSpectrumSeries();
        }
    } else if (sender == mnuDispBoth) {
        FShowCh1 = true;
        FShowCh2 = true;
        imgCh1->show();
        imgCh2->show();
        // Cursors may go on either channel again once both are shown.
        cmbCursor->setEnabled(true);
        // Not while a run goes on: the search's settings stay as the run started with them.
        if (chkTrigSerch->isChecked() && FStopped) {
            cmbTrig->setEnabled(true);
        }
        if (IsShowing(SpectrumView())) {
            FillSpectrumSeries();
        }
    }
    // The graph is recomposed after the show flags change, because ComposeLayers reads FShowCh1
    // and FShowCh2.
    ComposeGraph();
    UpdateMeasurements(FSensor);
}

// Keeps the three Waveform menu checks exclusive, with exactly the item for the given choice
// checked; FShowCh1, FShowCh2 and the images are left unchanged.
void TForm1::SetDisplayChoice(TDisplayChoice choice)
{
    FDisplayChoice = choice;
    mnuDispCh1->setChecked(choice == TDisplayChoice::Ch1);
    mnuDispCh2->setChecked(choice == TDisplayChoice::Ch2);
    mnuDispBoth->setChecked(choice == TDisplayChoice::Both);
}

// ------------------------------------------------------------------ Measurement menu

std::array<QAction *, 4> TForm1::AutoMeasureItems() const
{
    // mnuAMxxClick casts each item's position in this array to TAutoMeasure, so this order must
    // follow the enum's order.
    return {mnuAMNone, mnuAMCh1, mnuAMCh2, mnuAMBoth};
}

void TForm1::mnuAMxxClick(QAction *sender)
{
    if (!g_FileOpened) {
        return;
    }
    // The checks are rewritten only when the sender reports unchecked. Exactly the sender ends up
    // checked, and its position becomes FAutoMeasure, e.g. mnuAMCh2 at position 2 gives
    // TAutoMeasure value 2.
    if (!sender->isChecked()) {
        const std::array<QAction *, 4> items = AutoMeasureItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i]->setChecked(items[i] == sender);
            if (items[i] == sender)
                FAutoMeasure = static_cast<TAutoMeasure>(i);
        }
        // Choosing None does not recompute statistics; any channel choice recomputes them for the
        // current sensor.
        if (sender != mnuAMNone) {
            FSkipMeanHistory = true;
            UpdateFrameStatistics(FSensor);
        }
    }
    // Runs in every case, so the measurement labels are shown or hidden to match FAutoMeasure.
    UpdateControlStates();
}

// ------------------------------------------------------------------ Calculation menu

void TForm1::mnuFFT1Click()
{
    // The spectrum is refreshed before the toggle, whichever way the toggle goes.
    FSkipMeanHistory = true;
    RefreshSpectrum(FSensor);
    if (!FCalcFFT) {
        // The check is set before RefreshWaveform, because RefreshWaveform passes FCalcFFT to
        // RunFrameChain as its Spectrum step and fills the spectrum series only while FCalcFFT is
        // true.
        SetCalculationChecks(true, FCalcXY);
        g_FFTMenuUsed = true;
        g_FFTViewerOn = 1;
        // The bin width is updated before the frame is redrawn with the spectrum on.
        UpdateFftBinWidth();
        RefreshWaveform(false);
        if (!IsShowing(SpectrumView())) {
            ShowWindow(SpectrumView());
        }
        UpdateControlStates();
    } else {
        SetCalculationChecks(false, FCalcXY);
        g_FFTMenuUsed = true;
        g_FFTViewerOn = 0;
        CloseWindow(SpectrumView());
        UpdateControlStates();
    }
}

void TForm1::mnuXY1Click()
{
    // As with the spectrum, FCalcXY is set before RefreshWaveform so the frame chain computes the
    // X-Y data and the X-Y window is refreshed.
    FSkipMeanHistory = true;
    if (!FCalcXY) {
        RefreshWindow(XYView());
        SetCalculationChecks(FCalcFFT, true);
        RefreshWaveform(false);
        if (!IsShowing(XYView())) {
            // g_XYViewerOn is set only when the X-Y window was not already showing.
            g_XYViewerOn = 1;
            ShowWindow(XYView());
        }
    } else {
        SetCalculationChecks(FCalcFFT, false);
        g_XYViewerOn = 0;
        CloseWindow(XYView());
        UpdateControlStates();
    }
}

// Each calculation still on is turned off through its own toggle, so its window closes and its
// global flag is reset. The final call sets the None check even when neither calculation was on.
void TForm1::mnuWCNoneClick()
{
    if (FCalcFFT) {
        mnuFFT1Click();
    }
    if (FCalcXY) {
        mnuXY1Click();
    }
    SetCalculationChecks(false, false);
}

// The one place that keeps FCalcFFT, FCalcXY and the three Calculation checks in step; None is
// checked exactly when both are off.
void TForm1::SetCalculationChecks(bool fft, bool xy)
{
    FCalcFFT = fft;
    FCalcXY = xy;
    mnuFFT1->setChecked(fft);
    mnuXY1->setChecked(xy);
    mnuWCNone->setChecked(!fft && !xy);
}

void TForm1::mnuExitClick()
{
    close();
}

// ------------------------------------------------------------------ wave kind

void TForm1::RedrawFrameKeepingIt()
{
    // With FKeepFrame set, RefreshWaveform(true) does not copy FReadBuf into FFrame, so the
    // current frame is redrawn in the new wave kind. The flag is cleared afterwards so later
    // refreshes take new frames.
    FKeepFrame = true;
    RefreshWaveform(true);
    FKeepFrame = false;
}

void TForm1::SelectRawWave()
{
    rdbRawW->setChecked(true); // its click handler runs when it was not checked
}

void TForm1::rdbRawWClick()
{
    FWaveKind = scope::WaveKind::Raw;
    RedrawFrameKeepingIt();
}

void TForm1::rdbIFFTWClick()
{
    FWaveKind = scope::WaveKind::Ifft;
    // When the spectrum viewer's filter is off, the choice falls back to Raw: the click handler it
    // triggers sets FWaveKind to Raw before the redraw below.
    if (!g_FFTViewerSettings.FilterOn) {
        rdbRawW->setChecked(true); // runs rdbRawWClick
    }
    RedrawFrameKeepingIt();
}

void TForm1::rdbBothWClick()
{
    FWaveKind = scope::WaveKind::Both;
    if (!g_FFTViewerSettings.FilterOn) {
        rdbRawW->setChecked(true);
    }
    RedrawFrameKeepingIt();
}

// ------------------------------------------------------------------ sensor and speed

void TForm1::cmbAttachedSensorSelect()
{
    // The sensor from before the change is kept so the AVG history is cleared only on a real
    // change; choosing the same sensor again keeps the history.
    const int before = FSensor;
    SetSensorIndex(cmbAttachedSensor->currentIndex());
    lblAttachedSensor->setText(cmbAttachedSensor->currentText());
    TellWindows(&TProgramWindow::SensorChanged, FSensor);
    if (FSensor != before) {
        ClearAvgHistory(); // the AVG history never mixes units
    }
    // The display choice is made first, because it can hide a channel and move the cursor and
    // trigger channels, and the header, cursor readouts, spectrum and measurements are then filled
    // from that state.
    if (g_FileOpened) {
        SelectDisplayForSensor(FSensor);
        ShowHeaderInfo(FSensor);
        UpdateCursorReadouts(FSensor);
        ComputeSpectrum(FSensor);
        UpdateMeasurements(FSensor);
    }
}

void TForm1::SelectDisplayForSensor(int sensor)
{
    // Sensor indices 0 and below keep the current display. Indices 5 and 6 show channel 1 only,
    // and all others show both; both paths go through mnuDispxxClick, which does nothing without
    // an open file.
    if (sensor <= 0) {
        return;
    }
    if (FSensor == 5 || FSensor == 6) {
        mnuDispxxClick(mnuDispCh1);
    } else {
        mnuDispxxClick(mnuDispBoth);
    }
}

void TForm1::cmbSpeedSelect()
{
    FSpeedIndex = cmbSpeed->currentIndex();
    SetSpeedStep(FSpeedIndex);
}

// ------------------------------------------------------------------ control states

void TForm1::UpdateControlStates()
{
    // Shows the state and changes none of it: the check boxes' handlers do not run from here, and
    // FDisplayChoice is the Waveform menu's own checked item.
    // 1. Waveform checks follow the displayed channels.
    if (FShowCh1 && FShowCh2) {
        // When neither channel is shown, the menu keeps its previous checked item.
        SetDisplayChoice(TDisplayChoice::Both);
    } else if (FShowCh1) {
        SetDisplayChoice(TDisplayChoice::Ch1);
    } else if (FShowCh2) {
        SetDisplayChoice(TDisplayChoice::Ch2);
    }

    // 2. Measurement value labels: those of the measured channels, the spectrum's while it is computed.
    for (const TMeasReadout &r : kMeasReadouts) (this->*r.Value)->hide();
    // All labels are hidden first, so labels left over from an earlier choice do not stay visible.
    for (const TMeasReadout &r : kMeasReadouts)
        if (MeasuresChannel(FAutoMeasure, r.Channel) && (FCalcFFT || !r.NeedsSpectrum))
            (this->*r.Value)->show();

    // 3. Choices and check boxes from the state.
    cmbCursor->setCurrentIndex(FCursorCh);
    cmbTrig->setCurrentIndex(FTrigCh);
    cmbTrigEdge->setCurrentIndex(FTrigEdge);
    cmbTrigMode->setCurrentIndex(FTrigMode);
    {
        // The signal blocker keeps the box's click handler from running while the box is set to
        // the stored state.
        const QSignalBlocker quiet(chkTrigSerch);
        chkTrigSerch->setChecked(FTrigSearch);
    }
    {
        const QSignalBlocker quiet(chkTrigDisp);
        chkTrigDisp->setChecked(FTrigDisp);
    }

    // 4. The step size follows the speed at every step (UpdatePlayStep).

    // 5. Trigger controls.
    const std::initializer_list<QWidget *> triggerControls = {
        chkTrigDisp, cmbTrig, cmbTrigEdge, cmbTrigMode, Button2, Label3, Label7, Label8, Label11, lblTriggered};
    // While playing and with FTrackMoved at 0, every trigger control is disabled. Otherwise the
    // controls follow FTrigSearch, and a single-channel display keeps the trigger channel fixed.
    if (FTrackMoved == 0 && !FStopped) {
        for (QWidget *w : triggerControls) w->setEnabled(false);
    } else {
        for (QWidget *w : triggerControls) w->setEnabled(FTrigSearch);
        if (FDisplayChoice == TDisplayChoice::Ch1 || FDisplayChoice == TDisplayChoice::Ch2) {
            cmbTrig->setEnabled(false);
        }
    }
    // The speed cannot change while the trigger search is on.
    cmbSpeed->setEnabled(!FTrigSearch);

    // 6. Track bar.
    if (FTrigSearch) {
        TrackBar1->setEnabled(false);
        TrackBar1->setSliderVisible(false);
        TrackBar1->setCursor(Qt::ForbiddenCursor);
    } else {
        TrackBar1->setEnabled(true);
        TrackBar1->setSliderVisible(true);
        TrackBar1->setCursor(Qt::PointingHandCursor);
    }

    // 7. SINGLE counter.
    if (FTrigSearch && FTrigMode == 1) {
        // FTrigMode 1 is the SINGLE mode; the count limit in Edit2 can be edited only while
        // stopped.
        if (FStopped) {
            Label9->setEnabled(true);
        }
        Label12->setEnabled(true);
        Edit2->setEnabled(FStopped);
        lblTrigSerched->setEnabled(true);
    } else {
        Label9->setEnabled(false);
        Label12->setEnabled(false);
        Edit2->setEnabled(false);
        lblTrigSerched->setEnabled(false);
        lblTrigSerched->setText(QStringLiteral("--")); // the count is 0 outside a SINGLE search
    }

    // 8.
    imgTrig->setVisible(FTrigSearch);

    // 9. Channel colours of the two channel choices.
    SetComboColour(cmbCursor, ChannelColourBgr(FCursorCh));
    // A trigger choice at index 0 takes channel 0's colour; any other index takes channel 1's.
    SetComboColour(cmbTrig, ChannelColourBgr(cmbTrig->currentIndex() == 0 ? 0 : 1));

    // 10. Playback needs more than one frame of data.
    if (FDataSize <= kFrameBytes) {
        TrackBar1->setEnabled(false);
        cmbSpeed->setEnabled(false);
        SetRunButtonsEnabled(false); // ReportShortData says why, once per file
    } else {
        TrackBar1->setEnabled(true);
        btnRunStop->setEnabled(true);
    }
}

void TForm1::FollowSearchSwitch()
{
    // Returns when the box already matches, so the click handler is not run again for the same
    // state.
    if (chkTrigSerch->isChecked() == FTrigSearch) {
        return;
    }
    {
        // The box is set silently and the handler is then called once directly, so it runs exactly
        // once, whatever the box's signals are connected to.
        const QSignalBlocker quiet(chkTrigSerch);
        chkTrigSerch->setChecked(FTrigSearch);
    }
    chkTrigSerchClick(); // as a click on the box would
}

void TForm1::ReportShortData()
{
    if (FDataSize <= kFrameBytes && g_FileOpened && !g_ShortDataWarned) {
        // The flag is set before the message is shown, so the message appears only once.
        g_ShortDataWarned = true;
        ShowMsg(QStringLiteral("MSGE0733"), MsgInformation);
    }
}

void TForm1::UpdateTriggerControls()
{
    // The search box can change only while stopped. The other controls are touched only while a
    // search is on, and then they are enabled while stopped and disabled while running.
    chkTrigSerch->setEnabled(FStopped);
    if (!FTrigSearch) {
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(Label9), static_cast<QWidget *>(cmbTrig)}) {
        w->setEnabled(FStopped);
    }
    if (FDisplayChoice == TDisplayChoice::Ch1 || FDisplayChoice == TDisplayChoice::Ch2) {
        cmbTrig->setEnabled(false);
    }
    cmbTrigEdge->setEnabled(FStopped);
    cmbTrigMode->setEnabled(FStopped);
    if (FStopped) {
        // The Calculation menu is enabled again on a stop; this method never disables it.
        SetMenuEnabled(menuWavCalc, true);
        Edit2->setEnabled(FTrigMode == 1);
    } else {
        Edit2->setEnabled(false);
    }
}

void TForm1::ShowTriggerCount()
{
    Edit2->setText(QString::number(FTrigCountLimit));
}

// ------------------------------------------------------------------ tabs and status bar

void TForm1::PageControl1DrawTab(QPainter &painter, int tabIndex, const QRect &rect, bool active)
{
    // The pen and brush are saved and restored at the end, so drawing a tab leaves the painter as
    // it was found.
    const QPen savedPen = painter.pen();
    const QBrush savedBrush = painter.brush();
    painter.setPen(ColorFromBgr(active ? kActiveTabFont : kTabFont));
    painter.fillRect(rect, ColorFromBgr(active ? kActiveTabBrush : kTabBrush));
    const QString caption = PageControl1->tabText(tabIndex);
    const QFontMetrics metrics = painter.fontMetrics();
    // The caption is centred with a width of right+1-left, because QRect's right is left+width-1.
    // E.g. left 0 and right 99 give a width of 100; a caption 40 wide gives x = 0 + 50 - 20 = 30.
    // y is the text's top, 2 pixels below centre, and drawText adds the ascent to reach the
    // baseline.
    const int x = rect.left() + ((rect.right() + 1 - rect.left()) / 2 - metrics.horizontalAdvance(caption) / 2);
    const int y = rect.top() + ((rect.bottom() + 1 - rect.top()) / 2 - metrics.height() / 2) + 2;
    painter.save();
    // The clip keeps the caption inside its own tab; save and restore remove the clip again before
    // the pen is restored.
    painter.setClipRect(rect);
    painter.drawText(x, y + metrics.ascent(), caption);
    painter.restore();
    painter.setPen(savedPen);
    painter.setBrush(savedBrush);
}

void TForm1::btnRunStopMouseEnter()
{
    SetStatusHint(true);
    // The hint text depends on the run state: one message while stopped, another while running.
    SetStatusText(GetMsg(FStopped ? QStringLiteral("MSGI0750") : QStringLiteral("MSGI0751")));
}

void TForm1::btnRunStopMouseLeave()
{
    SetStatusHint(false);
}

void TForm1::btnPlayFinMouseEnter()
{
    SetStatusHint(true);
    SetStatusText(GetMsg(QStringLiteral("MSGI0752")));
}

void TForm1::btnPlayFinMouseLeave()
{
    SetStatusHint(false);
}

void TForm1::SetStatusHint(bool active)
{
    // Icon 1 marks a hint being shown and icon 0 marks none; the same index is kept in the
    // "iconIndex" property.
    StatBarPanel0->setPixmap(ImageListStat[active ? 1 : 0]);
    StatBarPanel0->setProperty("iconIndex", active ? 1 : 0);
    // Leaving the button clears the text and repaints the status bar at once instead of waiting
    // for the next update.
    if (!active) {
        SetStatusText(QString());
        StatBar->repaint();
    }
}

void TForm1::SetStatusText(const QString &text)
{
    StatBarPanel1->setText(text);
}
