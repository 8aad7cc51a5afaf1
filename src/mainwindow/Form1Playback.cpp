// Playback: the Run/Pause loop, frame stepping, seeking, rewinding and the no-data reset. The steps
// and the state they change are in core/Playback*.h; here is what the window shows of them.
#include "mainwindow/Form1.h"
#include "mainwindow/Form1StepView.h"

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

#include "common/Colours.h"
#include "common/Locale.h"
#include "common/Utils.h"
#include "mainwindow/Globals.h"
#include "mainwindow/ProgramWindows.h"
#include "mainwindow/core/PlaybackControls.h"
#include "mainwindow/core/PlaybackRun.h"
#include "mainwindow/core/TriggerScan.h"
#include "platform/Checked.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/TrackBar.h"

namespace {

// How long one search step may run ahead over blocks without a crossing before the loop turns
// the event loop again.
constexpr int kSearchSliceMs = 10;
// Read size of that run-ahead.
constexpr qint64 kSearchChunkBytes = 1024 * 1024;

// One run-ahead reader for the window (its chunk buffer is reused from step to step).
trigscan::MissBlockSkipper &searchRunAhead()
{
    static trigscan::MissBlockSkipper skipper(kSearchChunkBytes);
    return skipper;
}

// The end of the slice that began when the loop last turned the event loop (already over when the
// slice has passed: the run-ahead then takes one chunk).
QDeadlineTimer searchSliceDeadline(qint64 eventsTurnMs)
{
    const qint64 now = QDeadlineTimer::current().deadline();
    return QDeadlineTimer(now - eventsTurnMs < kSearchSliceMs ? eventsTurnMs + kSearchSliceMs - now : 0);
}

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
    return Form1DataReader(*this).ReadBlockAt(dataPos, buffer);
}

void TForm1::StopOnReadError()
{
    playback::StopForReadError(*this);
    if (FViewState != TViewState::NoData) {
        ShowReadError(); // error box, then the no-data state
    }
}

int TForm1::TrackPositionOf(qint64 dataPos) const
{
    return playback::TrackPositionOf(dataPos, FBytesPerStep);
}

void TForm1::MoveTrackByCode(const std::function<void()> &move)
{
    FTrackSetByCode = true;
    move();
    FTrackSetByCode = false;
}

// ------------------------------------------------------------------ stepping

void TForm1::SetSpeedStep(int index)
{
    playback::SetSpeedStep(*this, index);
}

void TForm1::UpdatePlayStep()
{
    playback::UpdatePlayStep(*this, *this, FSpeedIndex);
}

void TForm1::ReadNextFrame()
{
    TDeviceFrameReader reader = Form1DataReader(*this);
    Form1StepView view(*this);
    playback::TStepInput input;
    input.speedIndex = FSpeedIndex;
    input.trackAtMax = TrackBar1->position() == TrackBar1->max();
    if (FTrigSearch) {
        input.trigLevel = LevelToPixel(At(FCursors, FTrigCh).TrigLevel);
        input.runAhead = &searchRunAhead();
        input.runAheadDeadline = searchSliceDeadline(m_eventsTurnMs);
    }
    const playback::TStepResult step = playback::ReadNextFrame(Form1StepRecords(*this), reader, view, input);
    if (step.outcome == playback::TStepOutcome::ReadError) {
        StopOnReadError(); // the window goes back to its no-data state
        return;
    }
    if (step.hitSelEnd) {
        TrackBar1->setSelEnd(*step.hitSelEnd);
    }
    FollowTrack(step.track);
}

void TForm1::FollowTrack(const playback::TTrackFollow &track)
{
    if (track.disable) {
        TrackBar1->setEnabled(false);
        TrackBar1->setSelEnd(0);
        if (track.rewind) {
            TrackBar1->setPosition(0);
        }
        return;
    }
    if (track.setSelEnd) {
        TrackBar1->setSelEnd(track.selEnd);
    }
    if (track.setPosition) {
        MoveTrackByCode([this, &track] { TrackBar1->setPosition(track.position); });
    }
}

void TForm1::MarkEndOfData()
{
    Form1StepView view(*this);
    playback::MarkEndOfData(*this, view);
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
    const playback::TRunClick click =
        playback::TakeRunClick(*this, *this, chkTrigSerch->isChecked(), cmbTrig->currentIndex());
    if (click.ignored) {
        return;
    }
    if (click.clearAvgHistory) {
        ClearAvgHistory();
    }
    if (FTrigSearch) {
        SetMenuEnabled(menuWavDisp, false);
    }
    UpdateControlStates();

    if (!FStopped) {
        // Pause: the loop below this click ends at its next test.
        playback::PauseRun(*this);
        SetStatusText(GetMsg(QStringLiteral("MSGI0750")));
        chkTrigSerch->setEnabled(true);
        SetRunGlyph(false);
        SetFileMenuEnabled(false);
        SetPrintAndCsvEnabled(true);
        SetMenuEnabled(menuWavDisp, true);
        return;
    }

    SetStatusText(GetMsg(QStringLiteral("MSGI0751")));
    playback::StartRun(*this, *this);
    SetFixedMarkShown(false);
    UpdateTriggerControls();
    SetRunGlyph(true);
    SetFileMenuEnabled(false);
    SetPrintAndCsvEnabled(false);

    if (g_DataStream && g_DataStream->isOpen()) {
        playback::PrepareRunLoop(*this);
        do {
            playback::BeginTurn(*this);
            QCoreApplication::processEvents();
            m_eventsTurnMs = QDeadlineTimer::current().deadline();
            ReadNextFrame();
            CountSingleHit();
            if (playback::SearchEndReached(*this)) {
                ShowSearchEndMessage();
            }
        } while (playback::RunGoesOn(*this));

        if (playback::EndRunLoop(*this)) {
            SetPrintAndCsvEnabled(true);
            SetMenuEnabled(menuWavDisp, true);
        }
        if (FViewState != TViewState::NoData) {
            playback::ReturnToResumePosition(*this);
            if (ReadBlockAt(FReadPos, FReadBuf) < 0) {
                StopOnReadError();
            }
        }
    }

    SetRunGlyph(false);
    playback::EndRun(*this);
    UpdateTriggerControls();
    if (FViewState == TViewState::NoData) {
        chkTrigSerch->setEnabled(false); // the recording was given up during the run
    }
    SetFileMenuEnabled(true);
    QThread::msleep(10);
    playback::ReleaseRunButton(*this);
}

void TForm1::btnPlayFinClick()
{
    FinishPlayback();
}

void TForm1::FinishPlayback()
{
    playback::SearchOff(*this);
    SetMenuEnabled(menuWavDisp, true);
    SetMenuEnabled(menuWavCalc, true);
    chkTrigSerch->setEnabled(true);
    // Switching the search off re-reads the frame on screen, and the rewind reads the first one: a
    // recording that can no longer be read is given up there (reported, no-data state), and then
    // there is nothing to rewind or to enable.
    FollowSearchSwitch();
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
    TellWindows(&TProgramWindow::PlaybackFinished);
    TrackBar1->setSelEnd(TrackPositionOf(FReadPos));
}

void TForm1::TrackBar1Change()
{
    const playback::TTrackMove move = playback::MoveTrack(*this, *this, FDataSize, TrackBar1->position());
    if (move == playback::TTrackMove::Ignored) {
        return;
    }
    if (move == playback::TTrackMove::Seek) {
        ReadNextFrame(); // its step is 0 after a move: it shows the frame at the new position
        TrackBar1->setSelEnd(TrackBar1->position());
    }
    playback::EndTrackMove(*this);
}

void TForm1::RewindStream()
{
    TrackBar1->setPosition(0);
    TDeviceFrameReader reader = Form1DataReader(*this);
    playback::Rewind(*this, *this, reader);
}

void TForm1::RewindAndShow()
{
    ClearWaveLayers();
    RewindStream();
    if (!g_FileOpened) {
        return; // moving the track bar back read the recording, and it could not be read any more
    }
    playback::BeginRewindShow(*this);
    ReadNextFrame();
    playback::EndRewindShow(*this);
}

void TForm1::ResetTriggerCounter()
{
    playback::ClearTriggerCount(*this);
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

    playback::BeginNoDataReset(*this, *this, *this); // no data, search off, count 0
    g_FileOpened = false;
    g_ShortDataWarned = false;

    setWindowTitle(GetMsg(QStringLiteral("CAPT0007")) + FVersionSuffix);

    lblTrigSerched->setText(QStringLiteral("0"));
    SetFixedMarkShown(false);

    chkTrigSerch->setChecked(false); // its handler does nothing during the reset

    SetRunButtonsEnabled(false);
    cmbSpeed->setEnabled(false);
    chkTrigSerch->setEnabled(false);
    cmbCursor->setEnabled(false);

    // Set without a seek: there is no recording to read any more.
    MoveTrackByCode([this] {
        TrackBar1->setMin(0);
        TrackBar1->setMax(TrackBar1->width());
        TrackBar1->setPosition(0);
    });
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

    playback::EndNoDataReset(*this);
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
