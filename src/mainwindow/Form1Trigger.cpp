// Trigger search and trigger controls: the block scan, the search step, SINGLE counting, the end
// message and the handlers of the trigger controls.
#include "mainwindow/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <array>

#include "common/Locale.h"
#include "mainwindow/Globals.h"
#include "mainwindow/core/TriggerScan.h"
#include "platform/Checked.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrackBar.h"

namespace {

// How long one search step may run ahead over blocks without a crossing before the loop turns
// the event loop again.
constexpr int kSearchSliceMs = 10;
// Read size of that run-ahead.
constexpr qint64 kSearchChunkBytes = 1024 * 1024;

// One run-ahead reader for the window (its chunk buffer is reused from step to step).
trigscan::MissBlockSkipper &missSkipper()
{
    static trigscan::MissBlockSkipper skipper(kSearchChunkBytes);
    return skipper;
}

} // namespace

bool TForm1::SearchTrigger(int edge, int start, int back)
{
    Q_UNUSED(back); // start + back is always 512: the hit frame is placed by the block start alone
    const int level = LevelToPixel(At(FCursors, FTrigCh).TrigLevel);

    const int n = ReadBlockAt(FReadPos, FReadBuf);
    if (n < 0) {
        StopOnReadError();
        return false;
    }
    FReadShort = n != kFrameBytes;
    if (n == 0) {
        FReadShort = true;
        MarkEndOfData();
    }
    const qint64 blockStart = FReadPos;
    FReadPos = blockStart + kFrameBytes;

    const int hit = trigscan::findCrossingInBlock(reinterpret_cast<const quint8 *>(FReadBuf.data()), n / 2, start,
                                                  FTrigCh, edge, level);
    if (hit < 0) {
        FReadPos = blockStart + n;
        return false;
    }

    FTrigChanged = true;
    // The frame in which the hit pair is sample 512, the centre column.
    const qint64 framePos = blockStart + 2 * static_cast<qint64>(hit) - kFrameBytes / 2;
    FReadPos = framePos;
    FReadBuf.fill(TSamplePair{});
    if (ReadBlockAt(framePos, FReadBuf) < 0) {
        StopOnReadError();
        return false;
    }
    FFrameHasTrigger = true;
    FReadPos = framePos + 4; // the next block starts two samples after the shown frame
    RefreshWaveform(true);
    g_DataStream->seek(g_HeaderSize + FReadPos);
    if (FTrigMode == 1) {
        FSkipTrackSeek = true;
        FSingleHit = true;
        FStopped = true;
    }
    FSavedPos = FReadPos;
    TrackBar1->setSelEnd(TrackPositionOf(FSavedPos));
    return true;
}

void TForm1::SkipBlocksWithoutCrossing()
{
    if (!g_DataStream || FTrigEdge < 0 || FTrigEdge > 2) {
        return;
    }
    const int level = LevelToPixel(At(FCursors, FTrigCh).TrigLevel);
    // The step reads and scans the block after the skipped ones itself, so the last skipped
    // block is not kept.
    std::array<quint8, kFrameBytes> lastSkipped;
    const QDeadlineTimer deadline(QDeadlineTimer::current().deadline() - m_eventsTurnMs < kSearchSliceMs
                                      ? m_eventsTurnMs + kSearchSliceMs - QDeadlineTimer::current().deadline()
                                      : 0);
    const trigscan::MissRun run = missSkipper().skip(*g_DataStream, g_HeaderSize, FDataSize, FReadPos, FTrigCh,
                                                     FTrigEdge, level, deadline, lastSkipped.data());
    FReadPos = run.readPos;
}

void TForm1::SearchStep()
{
    if (FTrigChanged || FReadShort) {
        FTrigChanged = false;
        bool hit = false;
        if (!FSearchAtEnd) {
            hit = SearchTrigger(FTrigEdge, 512, 0);
        } else {
            FReadShort = true;
        }
        if (m_stepFailed) {
            return;
        }
        if (FReadShort && !hit) {
            FStopped = true;
            MarkEndOfData();
            FSearchAtEnd = true;
        } else if (FReadShort) {
            FAtEnd = true;
        } else {
            FAtEnd = false;
        }
    } else if (!FSearchAtEnd) {
        FAtEnd = false;
        // Blocks read in full without a crossing are passed in one go (each exactly as a step
        // would pass it); the block that stops the run-ahead is scanned by the step itself.
        // After a pause or a close the run takes one last step, and that step scans one block.
        if (!FStopped && !FPaused) {
            SkipBlocksWithoutCrossing();
        }
        const bool hit = SearchTrigger(FTrigEdge, 1, 511);
        if (m_stepFailed) {
            return;
        }
        if (!hit) {
            FReadPos -= 2; // the next block begins with the last sample of this one
        }
    }
}

void TForm1::CountSingleHit()
{
    if (FTrigCountLimit <= 0 || !FSingleHit) {
        return;
    }
    FSingleHit = false;
    FTrigCount = CheckedAdd(FTrigCount, 1);
    lblTrigSerched->setText(QString::number(FTrigCount));
    FStopped = false;
    if (FTrigCount >= FTrigCountLimit) {
        Label12->setEnabled(true);
        FTrigCount = 0;
        FStopped = true;
        UpdateTriggerControls();
        SetFixedMarkShown(true);
        SetPrintAndCsvEnabled(true);
        SetMenuEnabled(menuWavDisp, true);
    }
}

void TForm1::ShowSearchEndMessage()
{
    const QString caption = GetMsg(FFileType == kFileTypePT ? QStringLiteral("CAPT0008") : QStringLiteral("CAPT0007"));
    ShowMessageBox(this, caption, GetMsg(QStringLiteral("MSGI0705")), MsgInformation);
}

void TForm1::cmbTrigSelect()
{
    FTrigChanged = true;
    FTrigCh = cmbTrig->currentIndex();
    UpdateControlStates();
    PlaceTriggerMarker();
}

void TForm1::cmbTrigEdgeSelect()
{
    FTrigChanged = true;
    FTrigEdge = cmbTrigEdge->currentIndex();
}

void TForm1::cmbTrigModeSelect()
{
    SetFixedMarkShown(false);
    FTrigChanged = true;
    FTrigMode = cmbTrigMode->currentIndex();
    UpdateControlStates();
}

void TForm1::chkTrigSerchClick()
{
    if (FResetting) {
        return;
    }
    SetFixedMarkShown(false);
    TrackBar1->setSelEnd(TrackBar1->position());
    FTrigSearch = chkTrigSerch->isChecked();
    FTrigEdge = cmbTrigEdge->currentIndex();
    UpdateControlStates();
    UpdateCursorReadouts(FSensor);
    FTrigChanged = true;
    if (!FTrigSearch) {
        FReadPos = FSavedPos;
        if (g_DataStream && g_DataStream->isOpen() && ReadBlockAt(FReadPos, FReadBuf) < 0) {
            StopOnReadError();
            return;
        }
        SetMenuEnabled(menuWavDisp, true);
        lblTrigVal->setText(QStringLiteral("--V"));
        if (FBytesPerStep > 0 && FSavedPos != 0) {
            FTrackSetByCode = true;
            TrackBar1->setPosition(TrackPositionOf(FSavedPos));
            FReadPos = FSavedPos;
            FTrackSetByCode = false;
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
    bool ok = false;
    int value = Edit2->text().trimmed().toInt(&ok, 10);
    if (!ok || value < 1) {
        Edit2->setText(QStringLiteral("1"));
        FTrigCount = 0;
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

void TForm1::chkTrigDispClick()
{
    FTrigDisp = chkTrigDisp->isChecked();
}

void TForm1::chkTrigCountClick()
{
    UpdateControlStates();
}
