// The main window's side of "param.qzr" and "ex_param.qzr": checking and reading them at start-up,
// writing them at the end, and the clamps that tie the saved cursor positions to the graph.
#include "mainwindow/Form1.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "mainwindow/Globals.h"
#include "platform/IniFile.h"
#include "platform/SafeWrite.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/MessageBox.h"
#include "settings/core/ExPrmFile.h"
#include "settings/core/PrmFile.h"

namespace {

const QString kPrmFileName = QStringLiteral("param.qzr");
const QString kExPrmFileName = QStringLiteral("ex_param.qzr");

void ClampCursors(TForm1 &form, std::array<TCursorSet, 2> &cursors)
{
    const TCursorBounds bounds = form.CursorBounds();
    for (TCursorSet &c : cursors) {
        c.X1 = ClampSavedColumn(bounds, c.X1, form.imgX1->width());
        c.X2 = ClampSavedColumn(bounds, c.X2, form.imgX2->width());
        c.Y1 = ClampSavedRow(bounds, c.Y1, form.imgY1->height());
        c.Y2 = ClampSavedRow(bounds, c.Y2, form.imgY2->height());
        c.TrigLevel = ClampSavedRow(bounds, c.TrigLevel, form.imgTrig->height());
    }
}

// The run's sensor as the list shows it; one that the list cannot show gives way to the list's own
// selection.
qint32 DeviceIndexToSave(const TForm1 &form)
{
    const QComboBox *sensors = form.cmbAttachedSensor;
    return form.FSensor < sensors->count() ? form.FSensor : sensors->currentIndex();
}

} // namespace

bool TForm1::LoadPrmFile()
{
    const QString path = FExeDir + kPrmFileName;
    if (!QFileInfo::exists(path))
        return true;
    if (IsFileLocked(path, 0)) {
        ShowMsg(QStringLiteral("MSGE0006"), MsgError);
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (info.size() == 0 || !ReadPrmFile(path)) {
        ShowMsg(QStringLiteral("MSGE0101"), MsgError);
        QFile::remove(path);
        return false;
    }
    return true;
}

bool TForm1::ReadPrmFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const bool readable = file.error() == QFileDevice::NoError;
    file.close();
    if (!readable)
        return false;

    // Each value counts as soon as its line is read. The speed list takes its line's item when the
    // reading ends.
    qint32 speedItem = cmbSpeed->currentIndex();
    const bool ok = ReadPrmLines(PrmFileLines(bytes), TPrmOwner{*this, *this, speedItem});
    ClampCursors(*this, FCursors);
    cmbSpeed->setCurrentIndex(ClampSpeedIndex(speedItem)); // no selection event
    if (ok) {
        ShowTriggerCount();
        UpdateControlStates();
    }
    return ok;
}

void TForm1::WritePrmFile()
{
    // The clamped cursor values are kept, so that the file and the window agree.
    ClampCursors(*this, FCursors);
    qint32 speedItem = cmbSpeed->currentIndex();
    if (!WriteFileWhole(FExeDir + kPrmFileName, PrmFileBytes(TPrmOwner{*this, *this, speedItem})))
        ShowMsg(QStringLiteral("MSGE0005"), MsgWarning);
}

int TForm1::ClampSpeedIndex(int value)
{
    return ::ClampSpeedIndex(value);
}

int TForm1::ClampTriggerCount(int value)
{
    return ::ClampTriggerCount(value);
}

void TForm1::SetSensorIndex(int value)
{
    FSensor = ValidSensorIndex(value);
}

void TForm1::SelectSavedSensor()
{
    // Readouts, list and caption then name the same sensor from the start.
    if (FSensor >= cmbAttachedSensor->count())
        return;
    cmbAttachedSensor->setCurrentIndex(FSensor); // no selection event
    lblAttachedSensor->setText(cmbAttachedSensor->currentText());
}

bool TForm1::ReadExPrmFile()
{
    const QString path = FExeDir + kExPrmFileName;
    // Only a regular file counts: a folder, a pipe or a device there is as if there were no file.
    if (!QFileInfo(path).isFile())
        return false;
    const IniFile ini(path);
    TScreenLimits limits;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        limits.ScreenWidth = screen->geometry().width();
        limits.ScreenHeight = screen->geometry().height();
    }
    // The window's outer width; before the window has its frame, that of the designed window.
    const int outerWidth = frameGeometry().width();
    limits.MainWidth = outerWidth > width() ? outerWidth : kOuterWidth;
    const TExPrmSectionsFound found = ReadExPrm(ini, g_ExPrmSettings, limits);
    if (found.AttachedDevice)
        SetSensorIndex(g_ExPrmSettings.DeviceIndex);
    // The spectrum window's settings are read into its record, which FFftFilter is a name in.
    return true;
}

void TForm1::WriteExPrmFile()
{
    // After a start-up that ended on a locked or damaged parameter file the saved positions and
    // spectrum settings stay as they were: this run has not changed them.
    if (!g_StartupOK)
        return;
    IniFile ini(FExeDir + kExPrmFileName);
    g_ExPrmSettings.DeviceIndex = DeviceIndexToSave(*this);
    WriteExPrm(ini, g_ExPrmSettings);
    if (!ini.Flush())
        ShowMsg(QStringLiteral("MSGE0005"), MsgWarning);
}
