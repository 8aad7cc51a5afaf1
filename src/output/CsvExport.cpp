/*
 * Exports the shown recording as a CSV file. The menu handler runs a save dialog, settles the name
 * and its extension, and refuses a file in use. It then copies the window's state into a snapshot,
 * builds the text from it and writes the text in one piece. The dialog runner, the in-use test and
 * the writer are called through csvexport, in that order, and each failure is reported by a
 * message.
 */
#include "output/CsvExport.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "output/core/CsvText.h"
#include "platform/FileProbe.h"
#include "platform/SafeWrite.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"
#include "recording/FormatSettings.h"
#include "viewers/core/SpectrumGlobals.h"

namespace csvexport {

std::function<bool(QFileDialog &dialog)> RunSaveDialog = [](QFileDialog &dialog) {
    return dialog.exec() == QDialog::Accepted;
};

QString ProposedFileName()
{
    // The name carries no extension; the dialog's default suffix or WithCsvExtension adds ".csv".
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

bool IsTargetInUse(const QString &fileName)
{
    // A file that does not exist yet is held by nobody; whether it can be created shows when it is written.
    if (!QFileInfo(fileName).exists() && !QFileInfo(fileName).isSymLink())
        return false;
    return IsFileInUse(fileName, 0);
}

bool SaveWhole(const QString &fileName, const QByteArray &bytes, QString &error)
{
    return WriteFileWhole(fileName, bytes, &error);
}

TCsvSnapshot SnapshotOf(const TForm1 &form)
{
    TCsvSnapshot s;
    s.Frame = form.FFrame;
    s.FileType = form.FFileType;
    s.DL = form.FDLHeader;
    s.PT = form.FPTHeader;
    s.Sensor = form.FSensor;
    // Any other display choice, None included, exports both channels.
    if (form.FDisplayChoice == TDisplayChoice::Ch1)
        s.Channels = CsvChannels::Ch1;
    else if (form.FDisplayChoice == TDisplayChoice::Ch2)
        s.Channels = CsvChannels::Ch2;
    else
        s.Channels = CsvChannels::Both;
    // Only the value 1 counts as the spectrum viewer being on.
    s.SpectrumOn = g_FFTViewerOn == 1;
    s.Spectrum = g_FFTValues;
    s.FreqStep = g_FreqStep;
    s.DecimalPoint = g_FormatSettings.decimalPoint();
    return s;
}

} // namespace csvexport

namespace {

// The save dialog of one export, configured; the caller owns it.
std::unique_ptr<QFileDialog> CreateCsvSaveDialog(QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QStringLiteral("CsvSaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false); // asks before replacing a file
    dialog->setSizeGripEnabled(true);
    dialog->setDirectory(QDir(QStringLiteral("./")).absolutePath());
    const QStringList filters = DialogFilters(GetMsg(QStringLiteral("DLGF0004")));
    dialog->setNameFilters(filters);
    if (!filters.isEmpty())
        dialog->selectNameFilter(filters.first());
    dialog->setWindowTitle(GetMsg(QStringLiteral("DLGT0004")));
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    return dialog;
}

// The chosen name with the default extension when it has none.
QString WithCsvExtension(const QString &path)
{
    // "data" becomes "data.csv"; "data.txt" keeps its suffix. "data." ends in a dot, so it is left
    // as typed.
    return QFileInfo(path).suffix().isEmpty() && !path.endsWith(QLatin1Char('.')) ? path + QStringLiteral(".csv")
                                                                                  : path;
}

} // namespace

void TForm1::mnuCSVClick()
{
    ExportCsv();
}

void TForm1::ExportCsv()
{
    const std::unique_ptr<QFileDialog> dialog = CreateCsvSaveDialog(this);
    dialog->selectFile(csvexport::ProposedFileName());
    if (!csvexport::RunSaveDialog(*dialog))
        return;
    const QStringList chosen = dialog->selectedFiles();
    // A dialog accepted with no file ends the export without a message.
    if (chosen.isEmpty())
        return;
    const QString fileName = WithCsvExtension(chosen.first());
    if (csvexport::IsTargetInUse(fileName)) {
        ShowMsg(QStringLiteral("MSGE0103"), MsgError);
        return;
    }
    WriteCsvFile(fileName, FFileType);
}

void TForm1::WriteCsvFile(const QString &fileName, int kind)
{
    TCsvSnapshot snapshot = csvexport::SnapshotOf(*this);
    // Any kind other than DL is written as PT.
    snapshot.FileType = kind == kFileTypeDL ? kFileTypeDL : kFileTypePT;
    const QByteArray bytes = csv::BuildCsvText(snapshot);
    // The full scales of both channels are kept in the header record of the kind.
    if (snapshot.FileType == kFileTypeDL)
        FDLHeader.FullScale = snapshot.DL.FullScale;
    else
        FPTHeader.FullScale = snapshot.PT.FullScale;

    QString error;
    // On failure the message shows the native path and the reason, and the success message is not
    // shown.
    if (!csvexport::SaveWhole(fileName, bytes, error)) {
        ShowMessageBox(this, GetMsg(QStringLiteral("CAPT0007")),
                       QStringLiteral("%1: %2\n%3")
                           .arg(GetMsg(QStringLiteral("MSGE0104")), QDir::toNativeSeparators(fileName), error),
                       MsgError);
        return;
    }
    ShowMsg(QStringLiteral("MSGI0100"), MsgInformation);
}
