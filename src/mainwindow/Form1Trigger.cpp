// Trigger search and trigger controls: what the window shows of the block scan and of SINGLE
// counting, the end message and the handlers of the trigger controls. The search step itself is in
// core/PlaybackSteps.h.
#include "mainwindow/Form1.h"
#include "mainwindow/Form1StepView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "common/Locale.h"
#include "mainwindow/Globals.h"
#include "mainwindow/core/PlaybackControls.h"
#include "mainwindow/core/PlaybackRun.h"
#include "platform/Checked.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrackBar.h"

// Scans from start for a crossing of the trigger channel's level, turned into a pixel row, on the
// given edge. It returns true only for a hit. It returns false after a read error, by which point
// the recording has already been given up and the window reset.
bool TForm1::SearchTrigger(int edge, int start, int back)
{
    Q_UNUSED(back); // start + back is always 512: the hit frame is placed by the block start alone
    TDeviceFrameReader reader = Form1DataReader(*this);
    Form1StepView view(*this);
    playback::TStepResult scan;
    playback::SearchTrigger(Form1StepRecords(*this), reader, view, edge, start,
                            LevelToPixel(At(FCursors, FTrigCh).TrigLevel), scan);
    if (scan.outcome == playback::TStepOutcome::ReadError) {
        StopOnReadError();
        return false;
    }
    if (scan.hitSelEnd) {
        TrackBar1->setSelEnd(*scan.hitSelEnd);
    }
    return scan.outcome == playback::TStepOutcome::Hit;
}

// Runs once per turn of the Run loop, after the frame is read. The label changes only when this
// step counted a hit. Reaching the limit enables Print, CSV and the display menu again and shows
// the fixed mark.
void TForm1::CountSingleHit()
{
    const playback::TSingleCount count = playback::CountSingleHit(*this, *this);
    if (!count.counted) {
        return;
    }
    lblTrigSerched->setText(QString::number(count.shownCount));
    if (count.limitReached) {
        Label12->setEnabled(true);
        UpdateTriggerControls();
        SetFixedMarkShown(true);
        SetPrintAndCsvEnabled(true);
        SetMenuEnabled(menuWavDisp, true);
    }
}

// The caption follows the file type: PT gives CAPT0008, and every other type gives CAPT0007.
void TForm1::ShowSearchEndMessage()
{
    const QString caption = GetMsg(FFileType == kFileTypePT ? QStringLiteral("CAPT0008") : QStringLiteral("CAPT0007"));
    ShowMessageBox(this, caption, GetMsg(QStringLiteral("MSGI0705")), MsgInformation);
}

// The marker is placed last, from FTrigCh and that channel's trigger level, so it takes the colour
// and height of the channel just chosen.
void TForm1::cmbTrigSelect()
{
    playback::ChooseTriggerChannel(*this, cmbTrig->currentIndex());
    UpdateControlStates();
    PlaceTriggerMarker();
}

void TForm1::cmbTrigEdgeSelect()
{
    playback::ChooseTriggerEdge(*this, cmbTrigEdge->currentIndex());
}

void TForm1::cmbTrigModeSelect()
{
    SetFixedMarkShown(false);
    playback::ChooseTriggerMode(*this, cmbTrigMode->currentIndex());
    UpdateControlStates();
}

// Returns at once while FResetting is set, so unchecking the box during a reset neither seeks nor
// reads.
void TForm1::chkTrigSerchClick()
{
    if (FResetting) {
        return;
    }
    SetFixedMarkShown(false);
    TrackBar1->setSelEnd(TrackBar1->position());
    playback::SwitchSearch(*this, chkTrigSerch->isChecked(), cmbTrigEdge->currentIndex());
    UpdateControlStates();
    ReportShortData(); // a load switches the search off through here: the first refresh after it
    UpdateCursorReadouts(FSensor);
    // Turning the search off goes back to the resume position and re-reads that frame. If the read
    // fails, the recording is given up and the rest is skipped.
    if (!FTrigSearch) {
        playback::ReturnToResumePosition(*this);
        if (g_DataStream && g_DataStream->isOpen() && ReadBlockAt(FReadPos, FReadBuf) < 0) {
            StopOnReadError();
            return;
        }
        SetMenuEnabled(menuWavDisp, true);
        lblTrigVal->setText(QStringLiteral("--V"));
        // Skipped when no step size is known or the saved position is 0; the track bar then stays
        // where it is.
        if (FBytesPerStep > 0 && FSavedPos != 0) {
            // Moved by the program, so the read position stays at the resume position.
            MoveTrackByCode([this] { TrackBar1->setPosition(TrackPositionOf(FSavedPos)); });
            TrackBar1->setSelEnd(TrackBar1->position());
        }
    }
}

void TForm1::Edit2Click()
{
    Edit2->selectAll();
}

void TForm1::Edit2Exit()
{
    // Non-numbers and values below 1 become 1 and clear the count, and values above 9999999 are
    // capped. For example, " 42 " sets limit 42 and shows "42", while "0" shows "1", sets limit 1
    // and clears the count.
    bool ok = false;
    int value = Edit2->text().trimmed().toInt(&ok, 10);
    if (!ok || value < 1) {
        Edit2->setText(QStringLiteral("1"));
        playback::ClearTriggerCount(*this);
        value = 1;
    }
    if (value > 9999999) {
        value = 9999999;
        Edit2->setText(QStringLiteral("9999999"));
    }
    Edit2->setText(QString::number(Edit2->text().trimmed().toInt()));
    FTrigCountLimit = value;
    UpdateControlStates();
}

void TForm1::Button2Click()
{
    ResetTriggerCounter();
}

// Only stores the flag; nothing is redrawn here.
void TForm1::chkTrigDispClick()
{
    FTrigDisp = chkTrigDisp->isChecked();
}

void TForm1::chkTrigCountClick()
{
    UpdateControlStates();
}
