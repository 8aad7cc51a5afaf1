// File > Open: the dialog, the checks of a recording in their order, the kept-open data stream and
// the first frame.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <sys/file.h>

#include "common/Locale.h"
#include "mainwindow/Globals.h"
#include "mainwindow/ProgramWindows.h"
#include "mainwindow/core/PlaybackControls.h"
#include "platform/FileProbe.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrackBar.h"

namespace {

// The name without its folder.
QString FileNamePart(const QString &path)
{
    return QFileInfo(path).fileName();
}

// True when the name has an extension: a "." after the last folder separator.
bool HasExtension(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return path.indexOf(QLatin1Char('.'), slash + 1) >= 0;
}

} // namespace

void TForm1::CreateOpenDialog()
{
    // A dialog that is set up and run again and again keeps every folder it passed through in its
    // navigation history, and more with every run: each use gets a new one instead.
    delete OpenDialog1;
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
}

void TForm1::SetupOpenDialog()
{
    CreateOpenDialog();
    OpenDialog1->setDirectory(QDir::currentPath());
    OpenDialog1->setFileMode(QFileDialog::AnyFile); // a name that does not exist is checked by the caller
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = DialogFilters(GetMsg(QStringLiteral("DLGF0001")));
    OpenDialog1->setNameFilters(filters);
    if (!filters.isEmpty())
        OpenDialog1->selectNameFilter(filters.first());
    OpenDialog1->setWindowTitle(GetMsg(QStringLiteral("DLGT0001")));
}

void TForm1::menuFileOpenClick()
{
    SetupOpenDialog();
    if (!s_RunOpenDialog(*OpenDialog1))
        return;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty())
        return;
    QString name = chosen.first();
    if (!HasExtension(name))
        name += QStringLiteral(".dat");
    if (!QFileInfo(name).isFile()) {
        ShowMsg(QStringLiteral("MSGE0734"), MsgError);
        return;
    }
    if (LoadDataFile(name)) {
        SelectDisplayForSensor(FSensor);
        chkTrigSerch->setEnabled(!g_ShortDataWarned);
        // Enabled after a load.
        cmbCursor->setEnabled(true);
        SetPrintAndCsvEnabled(true);
        SetMenuEnabled(menuWavDisp, true);
        SetMenuEnabled(menuAutoMeasure, true);
        SetMenuEnabled(menuWavCalc, true);
        // The track bar starts over.
        TrackBar1Change();
        FTrigChPrev = TrigChNone;
        TrackBar1->setSelEnd(0);
    } else {
        ResetMainForm();
    }
}

bool TForm1::LoadDataFile(const QString &fileName)
{
    g_FileOpened = true;
    g_ShortDataWarned = false;
    FShowCh1 = true;
    FShowCh2 = true;
    playback::BeginLoad(*this);

    if (g_DataStream) {
        g_DataStream->close();
        delete g_DataStream;
        g_DataStream = nullptr;
    }

    // Recordings are only ever read: one the user may not write opens; "in use" means another
    // program holds a lock on it.
    if (IsFileInUseForSoleReading(fileName)) {
        ShowMsg(QStringLiteral("MSGE0732"), MsgError);
        return false;
    }
    FDataSize = GetFileSize64(fileName);
    if (FDataSize == 0) {
        ShowMsg(QStringLiteral("MSGE0731"), MsgError);
        return false;
    }
    // The file is read again below; one that vanished since the probe is reported as unreadable.
    try {
        FFileType = DetectFileType(fileName);
    } catch (const RecordingOpenError &) {
        ShowMsg(QString::fromLatin1(kReadErrorMsgId), MsgError);
        return false;
    }
    if (FFileType == kFileTypeUnknown) {
        ShowMsg(QStringLiteral("MSGE0700"), MsgError);
        return false;
    }
    FDataSize -= g_HeaderSize;
    if (FDataSize > 0 && FDataSize % 2 == 1)
        FDataSize -= 1;
    FDLHeader.DataBytes = FDataSize;
    if (FDataSize == 0) {
        ShowMsg(QStringLiteral("MSGE0731"), MsgError);
        return false;
    }
    if (FDataSize < 0) {
        ShowMsg(QStringLiteral("MSGE0730"), MsgError);
        return false;
    }
    bool headerOk = false;
    try {
        headerOk = ParseHeader(fileName, FFileType);
    } catch (const RecordingOpenError &) {
        ShowMsg(QString::fromLatin1(kReadErrorMsgId), MsgError);
        return false;
    }
    if (!headerOk) {
        ShowMsg(QStringLiteral("MSGE0730"), MsgError);
        return false;
    }
    const bool axisOk = FFileType == kFileTypeDL ? SetTimeAxisDL(FSensor) : SetTimeAxisPT(FSensor);
    if (!axisOk) {
        ShowMsg(QStringLiteral("MSGE0700"), MsgError);
        return false;
    }
    SetTimeLabelsVisible(true);

    // The recording stays open, read-only and locked against other programs, until the next open or
    // the end. A file that vanished since the checks is reported like one that cannot be read.
    // Unbuffered: every frame is read from the file as it is now, never from bytes read ahead
    // before it was changed.
    auto *stream = new QFile(fileName);
    if (!stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        ::flock(stream->handle(), LOCK_EX | LOCK_NB) != 0) {
        delete stream;
        ShowMsg(QString::fromLatin1(kReadErrorMsgId), MsgError);
        return false;
    }
    g_DataStream = stream;

    if (FDataSize == kFrameBytes)
        FBytesPerStep = 1.0;
    else
        FBytesPerStep = static_cast<double>(FDataSize - kFrameBytes) / TrackBar1->width();
    SetRunButtonsEnabled(true);

    // The Measurement menu's choice is applied again for the new recording.
    if (FAutoMeasure != TAutoMeasure::None) {
        QAction *item = AutoMeasureItems()[static_cast<std::size_t>(FAutoMeasure)];
        ResetAutoMeasure();
        ReportShortData(); // its refresh was the first after the load
        mnuAMxxClick(item);
    }
    UpdateFftBinWidth();
    playback::SearchOff(*this);
    RewindAndShow();
    if (!g_FileOpened)
        return false; // the first frame could not be read (reported, window reset)
    ResetTriggerCounter();
    SetFileMenuEnabled(true);
    FollowSearchSwitch();
    UpdateControlStates();
    ReportShortData();
    TellWindows(&TProgramWindow::RecordingOpened);
    playback::StopAfterLoad(*this);
    FReadBuf.fill(TSamplePair{});
    PlaceCursorMarkers();
    RewindAndShow();
    if (!g_FileOpened)
        return false;
    ClearAvgHistory();

    const QString caption = GetMsg(FFileType == kFileTypeDL ? QStringLiteral("CAPT0007") : QStringLiteral("CAPT0008"));
    setWindowTitle(caption + FVersionSuffix + QStringLiteral(" - ") + FileNamePart(fileName));
    TellWindows(&TProgramWindow::RecordingReady, FSensor);
    return true;
}

bool TForm1::IsFileLocked(const QString &fileName, int mode)
{
    return IsFileInUse(fileName, mode);
}

qint64 TForm1::GetFileSize64(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.size() : 0;
}

void TForm1::ClearAvgHistory()
{
    for (auto &ring : FMeanHist)
        for (double &slot : ring) slot = 0.0;
    FMeanHistIndex = 0;
}

void TForm1::SetRunButtonsEnabled(bool enabled)
{
    btnPlayFin->setEnabled(enabled);
    btnRunStop->setEnabled(enabled);
}

int TForm1::DetectFileType(const QString &fileName)
{
    return ::DetectFileType(fileName, FHeaderBytes, g_HeaderSize);
}

bool TForm1::ParseHeader(const QString &fileName, int kind)
{
    return ::ParseHeader(fileName, kind, FHeaderBytes, FDLHeader, FPTHeader,
                         [this](qint32 value) { ApplyProbeAttenuation(value); });
}

void TForm1::ApplyProbeAttenuation(int value)
{
    TSensorListCalls calls;
    calls.SetSensorListEnabled = [this](bool enabled) { cmbAttachedSensor->setEnabled(enabled); };
    calls.SetSensorIndex = [this](int index) { SetSensorIndex(index); };
    calls.SelectCurrentSensor = [this] { cmbAttachedSensor->setCurrentIndex(FSensor); };
    calls.ShowSensorListText = [this] { lblAttachedSensor->setText(cmbAttachedSensor->currentText()); };
    calls.FileOpened = [] { return g_FileOpened; };
    calls.ShowHeaderInfo = [this] { ShowHeaderInfo(FSensor); };
    calls.UpdateCursorReadouts = [this] { UpdateCursorReadouts(FSensor); };
    calls.FillDbRangeCombos = [this] { TellWindows(&TProgramWindow::SensorChanged, FSensor); };
    ApplyProbeAttSideEffect(value, calls);
}

void TForm1::ShowReadError()
{
    ShowMsg(QString::fromLatin1(kReadErrorMsgId), MsgError);
    ResetMainForm();
}
