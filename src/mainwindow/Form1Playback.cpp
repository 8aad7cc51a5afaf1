// Playback: the Run/Pause loop, frame stepping, seeking, rewinding and the no-data reset.
#include "mainwindow/Form1.h"
#include "viewers/FFTViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Colours.h"
#include "common/Locale.h"
#include "common/Utils.h"
#include "mainwindow/Globals.h"
#include "mainwindow/ImageBox.h"
#include "platform/Checked.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/TrackBar.h"

namespace {

// Bytes per plain step for each item of the speed list ("X 1" .. "X 1000").
constexpr std::array<qint64, 6> kSpeedStepBytes = {2, 20, 100, 200, 1000, 2000};

void setFontColour(QWidget *widget, quint32 bgr)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, ColorFromBgr(bgr));
    pal.setColor(QPalette::Text, ColorFromBgr(bgr));
    widget->setPalette(pal);
}

} // namespace

quint32 TForm1::ChannelColourBgr(int channel)
{
    return ChannelChoiceBgr(channel);
}

void TForm1::SetComboColour(QComboBox *combo, quint32 bgr)
{
    QPalette pal = combo->palette();
    pal.setColor(QPalette::Base, ColorFromBgr(bgr));
    pal.setColor(QPalette::Button, ColorFromBgr(bgr));
    pal.setColor(QPalette::Window, ColorFromBgr(bgr));
    combo->setPalette(pal);
    combo->setProperty("colourBgr", bgr);
}

// ------------------------------------------------------------------ reading

int TForm1::ReadBlockAt(qint64 dataPos, TFrame &buffer)
{
    if (!g_DataStream || !g_DataStream->isOpen()) {
        return -1;
    }
    if (!g_DataStream->seek(g_HeaderSize + dataPos)) {
        return -1;
    }
    // Only the data part counts: an odd trailing byte, or whatever was appended since the open,
    // is never read as a sample.
    const qint64 expected = std::clamp<qint64>(FDataSize - dataPos, 0, kFrameBytes);
    const qint64 got = g_DataStream->read(reinterpret_cast<char *>(buffer.data()), expected);
    if (got < 0) {
        return -1;
    }
    // What the recording held when it was opened must still be there: a shorter read means the
    // file was cut short (or replaced) while open.
    if (got < expected) {
        return -1;
    }
    return static_cast<int>(got);
}

void TForm1::StopOnReadError()
{
    FStopped = true;
    FPaused = true;
    m_stepFailed = true;
    if (FViewState != TViewState::NoData) {
        ShowReadError(); // error box, then the no-data state
    }
}

int TForm1::TrackPositionOf(qint64 dataPos) const
{
    if (FBytesPerStep == 0.0) {
        return 0;
    }
    const long double q = std::floor(static_cast<long double>(dataPos) / FBytesPerStep);
    if (std::isnan(q)) {
        return 0;
    }
    // The control clamps to 0..Max anyway; keep the value inside an int on the way there.
    return static_cast<int>(
        std::clamp<long double>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ------------------------------------------------------------------ stepping

void TForm1::SetSpeedStep(int index)
{
    if (index >= 0 && index < static_cast<int>(kSpeedStepBytes.size())) {
        FStep = kSpeedStepBytes[static_cast<size_t>(index)];
    }
}

void TForm1::UpdatePlayStep()
{
    FStep = At(kSpeedStepBytes, FSpeedIndex);
    if (FViewState == TViewState::Rewinding) {
        FStep = 0;
    }
    if (FTrackMoved == 1) {
        FStep = 0;
    }
    if (FTrigSearch) {
        FStep = kFrameBytes;
    }
}

void TForm1::ReadNextFrame()
{
    m_stepFailed = false;
    FReadBuf.fill(TSamplePair{});
    UpdatePlayStep();
    if (FTrigSearch) {
        SearchStep();
    } else {
        FTrigChanged = true; // a search switched on later starts with a fresh block
        if (FSearchAtEnd) {
            FSearchAtEnd = false;
        } else {
            PlainStep();
        }
    }
    if (m_stepFailed) {
        return; // the recording could not be read: the window is back in its no-data state
    }
    UpdateTrackAfterStep();
}

void TForm1::PlainStep()
{
    const int got = ReadBlockAt(FReadPos, FReadBuf);
    if (got < 0) {
        StopOnReadError();
        return;
    }
    if (got < kFrameBytes && FDataSize > kFrameBytes) {
        // Past the last full frame: show that frame and stop there, at the end of the data (the
        // track bar may still be short of its end when the run resumed after a pause).
        FReadPos = FDataSize - kFrameBytes;
        if (ReadBlockAt(FReadPos, FReadBuf) < 0) {
            StopOnReadError();
            return;
        }
        MarkEndOfData();
        FStopped = true;
    } else {
        FReadPos = CheckedAdd(FReadPos, FStep);
        FAtEnd = false;
    }
    if (TrackBar1->position() == TrackBar1->max()) {
        FReadPos = FDataSize - kFrameBytes;
        if (ReadBlockAt(FReadPos, FReadBuf) < 0) {
            StopOnReadError();
            return;
        }
        MarkEndOfData();
        FStopped = true;
    }
    FSavedPos = FReadPos;
    RefreshWaveform(true);
}

void TForm1::UpdateTrackAfterStep()
{
    if (FBytesPerStep == 0.0) {
        TrackBar1->setEnabled(false);
        TrackBar1->setSelEnd(0);
        if (!FStopped && !FTrigSearch) {
            TrackBar1->setPosition(0);
        }
        return;
    }
    if (FStopped) {
        return;
    }
    const int pos = TrackPositionOf(FReadPos);
    TrackBar1->setSelEnd(pos);
    if (!FTrigSearch) {
        FTrackSetByCode = true;
        TrackBar1->setPosition(pos);
        FTrackSetByCode = false;
    }
}

void TForm1::MarkEndOfData()
{
    FAtEnd = true;
    SetFileMenuEnabled(true);
}

// ------------------------------------------------------------------ Run / Pause / Stop

void TForm1::SetFileMenuEnabled(bool enabled)
{
    // The items keep their own states (Print and CSV Output follow the recording); the menu itself
    // and the shortcut of Open follow this switch.
    menuDataFile->menuAction()->setEnabled(enabled);
    menuFileOpen->setEnabled(enabled);
}

void TForm1::SetPrintAndCsvEnabled(bool enabled)
{
    SetMenuEnabled(mnuPrint, enabled);
    mnuCSV->setEnabled(enabled);
}

void TForm1::SetRunGlyph(bool running)
{
    const QImage strip = (running ? ImgStop : ImgRun)->picture();
    if (strip.isNull()) {
        return;
    }
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(GlyphOf(strip, 0)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(GlyphOf(strip, 1)), QIcon::Disabled);
    btnRunStop->setIcon(icon);
    btnRunStop->setProperty("glyph", running ? QStringLiteral("stop") : QStringLiteral("run"));
}

bool TForm1::FixedMarkShown() const
{
    return FFixedMark;
}

void TForm1::SetFixedMarkShown(bool shown)
{
    FFixedMark = shown;
    Label12->setAutoFillBackground(shown);
    Label12->update();
}

void TForm1::btnRunStopClick()
{
    if (FStopRequested) {
        return;
    }
    if (FRestartPending) {
        FRestartPending = false;
        ClearAvgHistory();
    }
    if (chkTrigSerch->isChecked()) {
        FTrigSearch = true;
        SetMenuEnabled(menuWavDisp, false);
        FTrigChRun = static_cast<TTrigChannel>(cmbTrig->currentIndex());
        if (FTrigChPrev != FTrigChRun && FTrigChPrev != TrigChNone) {
            FTrigCount = 0;
        }
        FTrigChPrev = FTrigChRun;
    } else {
        FTrigSearch = false;
    }
    UpdateControlStates();

    if (!FStopped) {
        // Pause: the loop below this click ends at its next test.
        FStopRequested = true;
        SetStatusText(GetMsg(QStringLiteral("MSGI0750")));
        FStopped = true;
        chkTrigSerch->setEnabled(true);
        SetRunGlyph(false);
        FPaused = true;
        SetFileMenuEnabled(false);
        SetPrintAndCsvEnabled(true);
        SetMenuEnabled(menuWavDisp, true);
        return;
    }

    SetStatusText(GetMsg(QStringLiteral("MSGI0751")));
    if (FixedMarkShown()) {
        FTrigCount = 0;
    }
    SetFixedMarkShown(false);
    FStopped = false;
    UpdateTriggerControls();
    SetRunGlyph(true);
    FPaused = false;
    SetFileMenuEnabled(false);
    SetPrintAndCsvEnabled(false);

    if (g_DataStream && g_DataStream->isOpen()) {
        if (FTrigCountLimitPrev != FTrigCountLimit) {
            FTrigCount = 0;
        }
        FTrigCountLimitPrev = FTrigCountLimit;
        if (FTrigSearch) {
            FTrigChanged = true;
            FSearchAtEnd = false;
            FReadShort = false;
        }
        do {
            FTrackMoved = 0;
            QCoreApplication::processEvents();
            m_eventsTurnMs = QDeadlineTimer::current().deadline();
            ReadNextFrame();
            CountSingleHit();
            if (FTrigSearch && FSearchAtEnd) {
                ShowSearchEndMessage();
            }
        } while (!FStopped && !FPaused);

        if (FAtEnd && FViewState != TViewState::NoData) {
            FRestartPending = true;
            SetPrintAndCsvEnabled(true);
            SetMenuEnabled(menuWavDisp, true);
        }
        if (FViewState != TViewState::NoData) {
            FReadPos = FSavedPos;
            if (ReadBlockAt(FReadPos, FReadBuf) < 0) {
                StopOnReadError();
            }
        }
    }

    SetRunGlyph(false);
    FPaused = false;
    FStopped = true;
    UpdateTriggerControls();
    if (FViewState == TViewState::NoData) {
        chkTrigSerch->setEnabled(false); // the recording was given up during the run
    }
    SetFileMenuEnabled(true);
    QThread::msleep(10);
    FStopRequested = false;
}

void TForm1::btnPlayFinClick()
{
    FinishPlayback();
}

void TForm1::FinishPlayback()
{
    FTrigSearch = false;
    SetMenuEnabled(menuWavDisp, true);
    SetMenuEnabled(menuWavCalc, true);
    chkTrigSerch->setEnabled(true);
    // Switching the search off re-reads the frame on screen, and the rewind reads the first one: a
    // recording that can no longer be read is given up there (reported, no-data state), and then
    // there is nothing to rewind or to enable.
    UpdateControlStates();
    if (g_FileOpened) {
        RewindAndShow();
    }
    if (!g_FileOpened) {
        SetFileMenuEnabled(true);
        return;
    }
    ResetTriggerCounter();
    SetFileMenuEnabled(true);
    SetPrintAndCsvEnabled(true);
    ClearAvgHistory();
    if (frmFFTViewer)
        frmFFTViewer->ClearWaterfall(2); // both waterfalls of the spectrum window
    TrackBar1->setSelEnd(TrackPositionOf(FReadPos));
}

void TForm1::TrackBar1Change()
{
    if (FDataSize != FReadPos) {
        FSearchAtEnd = false;
    }
    if (FTrigSearch) {
        return;
    }
    FTrackChanging = true;
    FTrackMoved = 1;
    FTrigChanged = true;
    if (!FTrackSetByCode) {
        qint64 pos = CheckedFloor<qint64>(static_cast<long double>(TrackBar1->position()) * FBytesPerStep);
        if (pos % 2 != 0) {
            pos -= 1;
        }
        FReadPos = pos;
    }
    if (FStopped && !FTrackSetByCode) {
        if (FSkipTrackSeek) {
            FSkipTrackSeek = false;
        } else {
            ReadNextFrame();
            TrackBar1->setSelEnd(TrackBar1->position());
        }
    }
    FTrackChanging = false;
}

void TForm1::RewindStream()
{
    TrackBar1->setPosition(0);
    FStopped = true;
    FReadPos = 0;
    FAtEnd = false;
    if (g_DataStream && g_DataStream->isOpen()) {
        g_DataStream->seek(g_HeaderSize);
    }
    FSearchAtEnd = false;
}

void TForm1::RewindAndShow()
{
    ClearWaveLayers();
    RewindStream();
    if (!g_FileOpened) {
        return; // moving the track bar back read the recording, and it could not be read any more
    }
    FViewState = TViewState::Rewinding;
    ReadNextFrame();
    if (FViewState == TViewState::Rewinding) {
        FViewState = TViewState::Normal;
    }
}

void TForm1::ResetTriggerCounter()
{
    FTrigCount = 0;
    lblTrigSerched->setText(QStringLiteral("--"));
    SetFixedMarkShown(false);
}

void TForm1::ResetAutoMeasure()
{
    mnuAMxxClick(mnuAMNone);
}

void TForm1::ResetMainForm()
{
    mnuAMNone->setChecked(true);
    mnuAMCh1->setChecked(false);
    mnuAMCh2->setChecked(false);
    mnuAMBoth->setChecked(false);
    FAutoMeasure = TAutoMeasure::None;

    FResetting = true;
    g_FileOpened = false;
    g_ShortDataWarned = false;

    setWindowTitle(GetMsg(QStringLiteral("CAPT0007")) + FVersionSuffix);

    FViewState = TViewState::NoData;
    FDataSize = 0;
    FTrigCount = 0;
    lblTrigSerched->setText(QStringLiteral("0"));
    SetFixedMarkShown(false);

    FTrigSearch = false;
    chkTrigSerch->setChecked(false);

    SetRunButtonsEnabled(false);
    cmbSpeed->setEnabled(false);
    chkTrigSerch->setEnabled(false);
    cmbCursor->setEnabled(false);

    // Set without a seek: there is no recording to read any more.
    FTrackSetByCode = true;
    TrackBar1->setMin(0);
    TrackBar1->setMax(TrackBar1->width());
    TrackBar1->setPosition(0);
    FTrackSetByCode = false;
    TrackBar1->setSelStart(0);
    TrackBar1->setSelEnd(0);
    TrackBar1->setEnabled(false);

    SetTimeLabelsVisible(false);

    SetMenuEnabled(menuWavDisp, false);
    SetPrintAndCsvEnabled(false);
    SetDisplayChoice(TDisplayChoice::None);
    SetMenuEnabled(menuAutoMeasure, false);
    SetMenuEnabled(menuWavCalc, false);

    mnuWCNoneClick();

    FDivText = {QStringLiteral("--V/div"), QStringLiteral("--V/div")};
    lblCh1Div->setText(FDivText[0]);
    lblCh2Div->setText(FDivText[1]);
    for (QLabel *label : {lblCh1Att, lblCh1Cpl, lblCh2Att, lblCh2Cpl}) {
        label->setText(QStringLiteral("--"));
    }
    lblTimeDiv->setText(QStringLiteral("--S/div"));
    lblSample->setText(QStringLiteral("--S"));
    lblTrigVal->setText(QStringLiteral("--V"));

    imgCh1->hide();
    imgCh2->hide();
    FShowCh1 = false;
    FShowCh2 = false;

    ClearWaveLayers();
    ResetAutoMeasure();
    cmbCursorSelect();

    for (QLabel *label :
         {lblHdrCh1Pos, lblHdrCh2Pos, lblHdrMesTime, lblHdrTrigSetting, lblHdrSampleTime, lblHdrStartCh,
          lblHdrStartEdge, lblHdrStartLevel, lblHdrEndCh, lblHdrEndEdge, lblHdrEndLevel, lblHdrMeasStat}) {
        label->setText(QStringLiteral("--"));
    }

    FResetting = false;
}

// ------------------------------------------------------------------ markers

void TForm1::PlaceTriggerMarker()
{
    const quint32 colour = ChannelColourBgr(FTrigCh);
    SetComboColour(cmbTrig, colour);
    setFontColour(lblTrig, colour);
    setFontColour(lblTrigVal, colour);
    imgTrig->move(ImageGraph->x() + ImageGraph->width(),
                  ImageGraph->y() + ImageGraph->height() - 1 - At(FCursors, FTrigCh).TrigLevel - imgTrig->height() / 2);
    UpdateCursorReadouts(FSensor);
}

void TForm1::PlaceCursorMarkers()
{
    const quint32 colour = ChannelColourBgr(FCursorCh);
    for (QLabel *label :
         {lblL1, lblL2, lblL3, lblL4, lblX1, lblY1, lblX2, lblY2, lblDX1, lblDY1, lblDX, lblDY, lblFreq, lblFreqVal}) {
        setFontColour(label, colour);
    }
    const TCursorSet &set = At(FCursors, FCursorCh);
    const int xTop = ImageGraph->y() + ImageGraph->height();
    imgX1->move(ImageGraph->x() + set.X1 - imgX1->width() / 2, xTop);
    imgX2->move(ImageGraph->x() + set.X2 - imgX2->width() / 2, xTop);
    const int yLeft = ImageGraph->x() + ImageGraph->width();
    const int bottom = ImageGraph->y() + ImageGraph->height() - 1;
    imgY1->move(yLeft, bottom - set.Y1 - imgY1->height() / 2);
    imgY2->move(yLeft, bottom - set.Y2 - imgY2->height() / 2);
    UpdateCursorReadouts(FSensor);
}

void TForm1::Timer1Timer() {}
