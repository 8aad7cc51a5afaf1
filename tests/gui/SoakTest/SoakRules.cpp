/*
 * Checks the main window after each soak action against rules that must hold whatever the action
 * was. check clears the failures, runs the rules that always apply and the frame check, then one
 * group chosen by state: no recording, stopped outside a run, or running. Each rule goes through
 * expect, which counts it and keeps its text if it fails. The frame check reads bytes straight
 * from the open recording and compares them with the frame on screen. m_lastFrame carries over
 * between calls, so a frame is checked only when it has changed.
 */
#include "SoakRules.h"

#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/TrackBar.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <unistd.h>

namespace soak {

namespace {

// A menu counts as enabled by its menu action, the entry in the menu bar.
bool menuEnabled(const QMenu *menu)
{
    return menu->menuAction()->isEnabled();
}

// Data bytes of one step at each speed, and of the search's resume point after a hit.
constexpr qint64 kShownBehindSaved[] = {0, 2, 4, 20, 100, 200, 1000, 2000};

} // namespace

// Reads one frame with pread, which reads at an absolute offset without moving the stream's own
// file position. Near the end the frame is padded with zeros: with 100 data bytes left only those
// are read, and past the end nothing is read at all. A negative position or a short read gives an
// empty array, which matches no shown frame.
QByteArray recordingFrameAt(int fd, qint64 headerSize, qint64 dataSize, qint64 pos)
{
    if (pos < 0)
        return QByteArray();
    const qint64 wanted = std::clamp<qint64>(dataSize - pos, 0, kFrameBytes);
    QByteArray bytes(kFrameBytes, '\0');
    if (wanted > 0 && ::pread(fd, bytes.data(), static_cast<size_t>(wanted), headerSize + pos) != wanted)
        return QByteArray();
    return bytes;
}

void SoakRules::expect(bool holds, const QString &what)
{
    // Every rule counts, passing or not; only failures keep their text.
    ++m_assertions;
    if (!holds)
        m_failed.append(what);
}

QStringList SoakRules::check(const TForm1 &form, bool inRun)
{
    // Failures are kept per call, while the assertion count keeps growing across calls.
    m_failed.clear();
    const bool hasData = form.FViewState != TViewState::NoData;
    expect(hasData == g_FileOpened, QStringLiteral("a recording is shown exactly when one is open"));
    checkAlways(form);
    checkFrame(form);
    // Inside a run with the form stopped or a pause pending, no state group applies, only the
    // rules for every state.
    if (!hasData)
        checkNoData(form);
    else if (!inRun)
        checkStopped(form);
    else if (!form.FStopped && !form.FStopRequested)
        checkRunning(form);
    if (!inRun) {
        expect(form.menuDataFile->menuAction()->isEnabled() && form.menuFileOpen->isEnabled(),
               QStringLiteral("File > Open enabled while no run is going on"));
        expect(form.btnRunStop->property("glyph").toString() != QLatin1String("stop"),
               QStringLiteral("the Run glyph on the Run/Pause button while stopped"));
        expect(!form.FStopRequested, QStringLiteral("no pause pending once the run has ended"));
    }
    return m_failed;
}

void SoakRules::checkFrame(const TForm1 &form)
{
    const QByteArray shown(reinterpret_cast<const char *>(form.FFrame.data()), kFrameBytes);
    // The frame is remembered even when it is not checked, so the next call compares against what
    // was last on screen.
    const bool changed = shown != m_lastFrame;
    m_lastFrame = shown;
    // A frame taken during this action comes from the file as it is now (the file is only changed
    // between actions); one that stayed was checked when it was taken.
    if (!changed || form.FViewState == TViewState::NoData || !g_DataStream || !g_DataStream->isOpen())
        return;
    const int fd = g_DataStream->handle();
    // The candidates are the last frame of the data and FSavedPos minus each step in
    // kShownBehindSaved, the first step being zero; a match at any of them passes. For example,
    // FSavedPos 4000 with a step of 100 tries 3900.
    std::vector<qint64> candidates = {form.FDataSize - kFrameBytes};
    for (qint64 behind : kShownBehindSaved) candidates.push_back(form.FSavedPos - behind);
    bool found = false;
    for (qint64 pos : candidates) {
        if (recordingFrameAt(fd, g_HeaderSize, form.FDataSize, pos) == shown) {
            found = true;
            break;
        }
    }
    expect(found,
           QStringLiteral("the frame on screen is the recording's bytes at its position (resume position %1)")
               .arg(form.FSavedPos));
}

void SoakRules::checkAlways(const TForm1 &form)
{
    const std::array<QAction *, 4> am = {form.mnuAMNone, form.mnuAMCh1, form.mnuAMCh2, form.mnuAMBoth};
    const int amChecked =
        static_cast<int>(std::count_if(am.begin(), am.end(), [](QAction *a) { return a->isChecked(); }));
    expect(amChecked == 1, QStringLiteral("exactly one Measurement item checked (%1)").arg(amChecked));
    // FAutoMeasure indexes the four items in the order None, Ch1, Ch2, Both.
    expect(am[static_cast<size_t>(form.FAutoMeasure)]->isChecked(),
           QStringLiteral("the checked Measurement item is the measurement choice"));
    expect(form.mnuWCNone->isChecked() == (!form.mnuFFT1->isChecked() && !form.mnuXY1->isChecked()),
           QStringLiteral("Calculation None checked exactly when neither FFT nor X-Y is"));
    expect(form.mnuFFT1->isChecked() == (frmFFTViewer && frmFFTViewer->isVisible()),
           QStringLiteral("Calculation FFT checked exactly when the spectrum window shows"));
    expect(form.mnuXY1->isChecked() == (frmXY && frmXY->isVisible()),
           QStringLiteral("Calculation X-Y checked exactly when the X-Y window shows"));
    expect(form.imgTrig->isVisible() == form.FTrigSearch,
           QStringLiteral("the trigger-level marker shows exactly while the search is on"));
    // The check box must follow the search only when stopped with no pause pending; during a run
    // or a pending pause it may differ.
    expect(form.chkTrigSerch->isChecked() == form.FTrigSearch || form.FStopRequested || !form.FStopped,
           QStringLiteral("the search check box follows the search while stopped"));
    expect(form.cmbSpeed->currentIndex() == form.FSpeedIndex, QStringLiteral("the speed list shows the speed"));
    expect(form.cmbCursor->currentIndex() == form.FCursorCh,
           QStringLiteral("the cursor list shows the cursor channel"));
    const int pos = form.TrackBar1->position();
    expect(pos >= form.TrackBar1->min() && pos <= form.TrackBar1->max(), QStringLiteral("track bar inside its range"));
    // Both positions must be even, that is, on a whole sample pair.
    expect(
        form.FReadPos % 2 == 0 && form.FSavedPos % 2 == 0,
        QStringLiteral("read and resume positions on a sample pair (%1, %2)").arg(form.FReadPos).arg(form.FSavedPos));
    if (form.FViewState != TViewState::NoData) {
        expect(form.mnuDispBoth->isChecked() == (form.FShowCh1 && form.FShowCh2) &&
                   form.mnuDispCh1->isChecked() == (form.FShowCh1 && !form.FShowCh2) &&
                   form.mnuDispCh2->isChecked() == (!form.FShowCh1 && form.FShowCh2),
               QStringLiteral("the Waveform checks follow the displayed channels"));
        // The resume position may equal the data size; a negative size counts as 0.
        expect(form.FSavedPos >= 0 && form.FSavedPos <= std::max<qint64>(form.FDataSize, 0),
               QStringLiteral("resume position inside the data (%1 of %2)").arg(form.FSavedPos).arg(form.FDataSize));
        // Measurement value labels: a channel's five while it is measured, two more with the spectrum.
        for (int i = 0; i < static_cast<int>(MeasLabelNames.size()); ++i) {
            // Looked up by exact name first, then by a case-insensitive match over all labels. A
            // label found neither way is skipped.
            const QLabel *label =
                form.findChild<QLabel *>(MeasLabelNames[static_cast<size_t>(i)], Qt::FindChildrenRecursively);
            if (!label) {
                for (QLabel *l : form.findChildren<QLabel *>())
                    if (l->objectName().compare(MeasLabelNames[static_cast<size_t>(i)], Qt::CaseInsensitive) == 0)
                        label = l;
            }
            if (!label)
                continue;
            // Indices below 7 belong to channel 0 and the rest to channel 1. Within each group,
            // positions 5 and 6 are spectrum values: for example, i = 12 is channel 1 and 12 % 7 =
            // 5, a spectrum label.
            const int channel = i < 7 ? 0 : 1;
            const bool spectrumLabel = i % 7 >= 5;
            const bool shown =
                MeasuresChannel(form.FAutoMeasure, channel) && (!spectrumLabel || form.mnuFFT1->isChecked());
            // The spectrum window's close box empties its two values without hiding them.
            const bool emptied = spectrumLabel && !form.mnuFFT1->isChecked() && label->text().isEmpty();
            // Passes when the label's visibility matches shown, or when a spectrum label of a
            // measured channel was emptied but left visible.
            expect(label->isHidden() != shown || (emptied && MeasuresChannel(form.FAutoMeasure, channel)),
                   QStringLiteral("measurement label %1 %2").arg(label->objectName(), shown ? "shown" : "hidden"));
        }
    }
}

void SoakRules::checkNoData(const TForm1 &form)
{
    // Without a recording, the playback, seek, speed, search and cursor controls must all be
    // disabled.
    for (const QWidget *w : std::initializer_list<const QWidget *>{form.btnRunStop, form.btnPlayFin, form.TrackBar1,
                                                                   form.cmbSpeed, form.chkTrigSerch, form.cmbCursor})
        expect(!w->isEnabled(), QStringLiteral("%1 disabled without a recording").arg(w->objectName()));
    for (const QMenu *m : {form.menuWavDisp, form.menuAutoMeasure, form.menuWavCalc, form.mnuPrint})
        expect(!menuEnabled(m), QStringLiteral("%1 disabled without a recording").arg(m->objectName()));
    expect(!form.mnuCSV->isEnabled(), QStringLiteral("CSV Output disabled without a recording"));
    expect(!form.FTrigSearch && !form.chkTrigSerch->isChecked(), QStringLiteral("no search without a recording"));
    expect(form.mnuAMNone->isChecked(), QStringLiteral("Measurement None without a recording"));
    expect(form.mnuWCNone->isChecked(), QStringLiteral("Calculation None without a recording"));
    // Without a recording, the labels must show their placeholder texts.
    expect(form.lblTimeDiv->text() == QLatin1String("--S/div"), QStringLiteral("no time/div without a recording"));
    expect(form.lblHdrMeasStat->text() == QLatin1String("--") && form.lblHdrSampleTime->text() == QLatin1String("--"),
           QStringLiteral("no header information without a recording"));
    expect(!form.windowTitle().endsWith(QLatin1String(".dat")), QStringLiteral("no file name in the caption"));
}

void SoakRules::checkStopped(const TForm1 &form)
{
    // Playable means more than one frame of data. With exactly one frame, Run, the track bar and
    // the search box must all be disabled.
    const bool playable = form.FDataSize > kFrameBytes;
    if (g_DataStream)
        expect(form.windowTitle().endsWith(QStringLiteral(" - ") + QFileInfo(g_DataStream->fileName()).fileName()),
               QStringLiteral("the caption names the open recording"));
    expect(form.FStopped, QStringLiteral("stopped once the run has ended"));
    expect(form.btnRunStop->isEnabled() == playable, QStringLiteral("Run enabled exactly for more than one frame"));
    expect(form.TrackBar1->isEnabled() == playable,
           QStringLiteral("track bar enabled exactly for more than one frame"));
    expect(form.cmbSpeed->isEnabled() == (playable && !form.FTrigSearch),
           QStringLiteral("speed list enabled exactly for more than one frame without a search"));
    expect(form.chkTrigSerch->isEnabled() == playable,
           QStringLiteral("search check box enabled exactly for more than one frame"));
    for (const QMenu *m : {form.menuWavDisp, form.menuAutoMeasure, form.menuWavCalc, form.mnuPrint})
        expect(menuEnabled(m), QStringLiteral("%1 enabled with a recording, stopped").arg(m->objectName()));
    expect(form.mnuCSV->isEnabled(), QStringLiteral("CSV Output enabled with a recording, stopped"));
    expect(form.cmbTrigEdge->isEnabled() == form.FTrigSearch && form.cmbTrigMode->isEnabled() == form.FTrigSearch,
           QStringLiteral("edge and mode lists enabled exactly while the search is on"));
    expect(form.Edit2->isEnabled() == (form.FTrigSearch && form.FTrigMode == 1),
           QStringLiteral("count box enabled exactly for a SINGLE search"));
    // The list may be disabled in any case; while enabled, a search over both shown channels is
    // required.
    expect(!form.cmbTrig->isEnabled() || (form.FTrigSearch && form.FShowCh1 && form.FShowCh2),
           QStringLiteral("trigger channel list enabled only for a search over both channels"));
}

void SoakRules::checkRunning(const TForm1 &form)
{
    // Once the data is at its end, the File menu may be enabled again during the run.
    expect(!menuEnabled(form.menuDataFile) || form.FAtEnd, QStringLiteral("File menu disabled while running"));
    expect(!form.mnuCSV->isEnabled() && !menuEnabled(form.mnuPrint),
           QStringLiteral("Print and CSV Output disabled while running"));
    expect(form.btnRunStop->isEnabled(), QStringLiteral("Pause enabled while running"));
    expect(form.btnRunStop->property("glyph").toString() == QLatin1String("stop"),
           QStringLiteral("the Pause glyph while running"));
    for (const QWidget *w : std::initializer_list<const QWidget *>{form.chkTrigSerch, form.cmbTrig, form.cmbTrigEdge,
                                                                   form.cmbTrigMode, form.Edit2})
        expect(!w->isEnabled(), QStringLiteral("%1 disabled while running").arg(w->objectName()));
    // During a search, the Waveform menu must also be disabled.
    if (form.FTrigSearch)
        expect(!menuEnabled(form.menuWavDisp), QStringLiteral("Waveform menu disabled while searching"));
}

} // namespace soak
