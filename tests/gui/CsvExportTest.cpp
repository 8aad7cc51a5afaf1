// File > CSV Output on the real main window: the save dialog, the bytes written for the frame on
// screen (channels of the Waveform menu, spectrum columns while the spectrum view is on, the
// unfiltered frame, the ";" form under a German number format), the confirmation, and the faults: a
// file locked by another process, a place that cannot be written, a write that runs out of room.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/CsvExport.h"
#include "recording/FormatSettings.h"
#include "viewers/FFTViewer.h"
#include "viewers/SpeedButton.h"
#include "viewers/core/SpectrumGlobals.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramFolder.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

using namespace testsupport;

namespace {

// What the save dialog looked like when it ran.
struct SaveDialogSeen {
    bool ran = false;
    QString title, directory, selectedName, defaultSuffix;
    QStringList nameFilters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
};

// Returns the text "<unreadable>" when the file cannot be opened, so a missing or blocked export
// fails its comparison with visible bytes instead of matching an empty expectation.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when the open succeeds and every byte is written. WriteOnly empties an existing file
// first, so the file holds exactly `bytes` afterwards.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Another process holding an exclusive advisory lock on a file until it is destroyed.
class LockingProcess {
public:
    // Runs flock with an exclusive lock on `path` and a shell command that prints "held" and then
    // blocks in cat on standard input. The lock therefore lasts as long as cat keeps waiting.
    // m_held is set only when the process started, produced output within 10 s, and that output
    // begins with "held", which flock prints only after it has the lock.
    explicit LockingProcess(const QString &path)
    {
        m_process.start(
            QStringLiteral("flock"),
            {QStringLiteral("-x"), path, QStringLiteral("-c"), QStringLiteral("echo held; cat >/dev/null")});
        m_held = m_process.waitForStarted() && m_process.waitForReadyRead(10000) &&
            m_process.readAllStandardOutput().startsWith("held");
    }
    // Closing the write channel gives cat the end of its input, so the command ends and flock lets
    // go of the lock. A process still running after 10 s is killed, so the test never waits longer
    // than that.
    ~LockingProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    // Callers check this before relying on the lock. Without it, a missing flock or a failed start
    // would let the locked-file test pass without any lock being held.
    bool held() const { return m_held; }

private:
    QProcess m_process;
    bool m_held = false;
};

} // namespace

// QtTest runs init before every test slot and cleanup after it, so each test works on a window
// newly set up by the fixture.
class CsvExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogProposesTheTimeAsName();
    void cancelWritesNothing();
    void writesTheShownFrameAndConfirms();
    void channelsOfTheWaveformMenu();
    void spectrumColumnsWhileTheViewIsOn();
    void unfilteredFrameIsWritten();
    void realSpectrumWithTheBandFilterOn();
    void germanNumberFormat();
    void fileLockedByAnotherProcess();
    void placeThatCannotBeWritten();
    void writeThatRunsOutOfRoomKeepsTheOldFile();
    void writeFailureInTheLanguageOfTheLanguageFile();

private:
    // Writes a recording built from `args`, opens it through the Open dialog helper, and requires
    // that a file is open and that CSV Output is enabled. Message boxes raised while opening go to
    // a recorder that lives only for this call. A failed check here returns from this helper only;
    // the calling test goes on, already marked as failed.
    void open(const QStringList &args);
    // Runs File > CSV Output with the dialog answering `answer` (empty: cancelled).
    SaveDialogSeen exportTo(const QString &answer);

    MainWindowFixture m_fixture;
    // A reference into the fixture's owner, not a copy. When
    // writeFailureInTheLanguageOfTheLanguageFile resets and replaces the window, the fixture tears
    // down the replacement.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    MessageBoxRecorder *m_boxes = nullptr;
};

void CsvExportTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
}

void CsvExportTest::cleanup()
{
    m_fixture.tearDown();
}

void CsvExportTest::open(const QStringList &args)
{
    const QString path = makeRecordingFile(QStringLiteral("csv.dat"), args);
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
    QVERIFY(m_form->mnuCSV->isEnabled());
}

// Swaps in a save-dialog hook, triggers the menu action synchronously, and then puts the previous
// hook back. The hook captures `seen` and `answer` by reference, and both die when this function
// returns, so the restore must follow the trigger directly.
SaveDialogSeen CsvExportTest::exportTo(const QString &answer)
{
    SaveDialogSeen seen;
    const auto previous = csvexport::RunSaveDialog;
    csvexport::RunSaveDialog = [&](QFileDialog &dialog) {
        seen.ran = true;
        seen.title = dialog.windowTitle();
        seen.directory = dialog.directory().absolutePath();
        seen.nameFilters = dialog.nameFilters();
        seen.defaultSuffix = dialog.defaultSuffix();
        seen.acceptMode = dialog.acceptMode();
        const QStringList selected = dialog.selectedFiles();
        // Read before selectFile, so selectedName is the name the export code proposed and not the
        // test's answer.
        seen.selectedName = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
        // Returning false stands for a cancelled dialog: the export must then write nothing and
        // show nothing.
        if (answer.isEmpty())
            return false;
        dialog.selectFile(answer);
        return true;
    };
    m_form->mnuCSV->trigger();
    csvexport::RunSaveDialog = previous;
    return seen;
}

// Constant CH1 160 and CH2 96 around the zero level 128 at 100 mV/div (0.8 V, 3.125 mV a level),
// DL at 10 us: every line is "t,160,96,100.000,-100.000".
static const QStringList kConstantFrame = {"--ch1-signal", "constant",     "--ch1-offset", "160",     "--ch2-signal",
                                           "constant",     "--ch2-offset", "96",           "--index", "0"};

// The times taken just before and just after the export bracket the proposed name. Fixed-width
// 14-digit strings sort in the same order as the times they show, so a plain string comparison
// proves the name was made during the call.
void CsvExportTest::dialogProposesTheTimeAsName()
{
    open(kConstantFrame);
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const SaveDialogSeen seen = exportTo(QString());
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QVERIFY(seen.ran);
    QCOMPARE(seen.title, QStringLiteral("Save file"));
    QCOMPARE(seen.nameFilters, QStringList{QStringLiteral("csv file (*.csv)")});
    QCOMPARE(seen.defaultSuffix, QStringLiteral("csv"));
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
    // The dialog is expected to open in the process's current working directory.
    QCOMPARE(seen.directory, QDir::currentPath());
    // 14 digits of the local time; the dialog adds the extension.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{14}\\.csv$")).match(seen.selectedName).hasMatch(),
             qPrintable(seen.selectedName));
    const QString digits = seen.selectedName.left(14);
    QVERIFY2(digits >= before && digits <= after, qPrintable(digits));
}

// A cancel must show no message box and leave no file in the test's temporary folder.
void CsvExportTest::cancelWritesNothing()
{
    open(kConstantFrame);
    MessageBoxRecorder boxes;
    const QString dir = tempDir();
    exportTo(QString());
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
}

// The constant frame gives 32 levels above zero on CH1 and 32 below on CH2. At 3.125 mV a level,
// that is 100.000 and -100.000 mV. A header line is followed by one CR LF line for each of the
// 1024 samples.
void CsvExportTest::writesTheShownFrameAndConfirms()
{
    open(kConstantFrame);
    // Both channels are chosen, so the record carries both level columns and both mV columns.
    m_form->mnuDispBoth->trigger();
    QVERIFY(m_form->mnuDispBoth->isChecked());
    MessageBoxRecorder boxes;
    const QString base = tempDir() + QStringLiteral("frame");
    exportTo(base); // no extension given: ".csv" is added
    QByteArray expected = "Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[mV],CH2[mV]\r\n";
    // The time column is the sample index times 10 us, with three decimals: sample 1 gives
    // "10.000" and sample 1023 gives "10230.000".
    for (int i = 0; i < 1024; ++i) expected += QByteArray::number(i * 10) + ".000,160,96,100.000,-100.000\r\n";
    QCOMPARE(ReadAll(base + QStringLiteral(".csv")), expected);
    // A successful export shows exactly one box: the information box with the completion text.
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, QStringLiteral("CSV output completion"));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
    // The full scales are kept in the header record.
    QCOMPARE(static_cast<double>(m_form->FDLHeader.FullScale[0]), 0.8);
    QCOMPARE(static_cast<double>(m_form->FDLHeader.FullScale[1]), 0.8);

    // An existing file is replaced as a whole.
    QVERIFY(WriteAll(base + QStringLiteral(".csv"), QByteArray(100000, 'x')));
    exportTo(base + QStringLiteral(".csv"));
    QCOMPARE(ReadAll(base + QStringLiteral(".csv")), expected);
}

// A probe of 100:1 turns CH1's 0.8 V full scale into 80 V. The same 32 levels above zero are then
// 80 / 256 × 32 = 10 V, written in V as "10.000". CH2 keeps its 1:1 scale and reads -100.000 mV.
void CsvExportTest::channelsOfTheWaveformMenu()
{
    open(kConstantFrame + QStringList{"--ch1-probe", "2"}); // CH1 at 100:1: 80 V, in V
    const QString dir = tempDir();
    MessageBoxRecorder boxes;
    // With one channel chosen, each record has three fields: time, that channel's level and its
    // value.
    m_form->mnuDispCh1->trigger();
    exportTo(dir + QStringLiteral("ch1.csv"));
    QVERIFY(ReadAll(dir + QStringLiteral("ch1.csv"))
                .startsWith("Time[uSec],CH1[coordinate value],CH1[V]\r\n0.000,160,10.000\r\n10.000,160,10.000\r\n"));
    m_form->mnuDispCh2->trigger();
    exportTo(dir + QStringLiteral("ch2.csv"));
    QVERIFY(ReadAll(dir + QStringLiteral("ch2.csv"))
                .startsWith("Time[uSec],CH2[coordinate value],CH2[mV]\r\n0.000,96,-100.000\r\n10.000,96,-100.000\r\n"));
}

// Sets up the spectrum state directly, without a spectrum window. FREQ is the bin index times
// g_FreqStep in kHz with two decimals. Only the first 512 of the 1024 records carry the three
// spectrum fields.
void CsvExportTest::spectrumColumnsWhileTheViewIsOn()
{
    open(kConstantFrame);
    m_form->mnuDispBoth->trigger();
    // The spectrum of the frame as the spectrum view leaves it.
    g_FFTViewerOn = 1;
    // 100 kSa/s over 1024 points gives 97.65625 Hz a bin, so bin 1 is 0.0977 kHz and is written as
    // "0.10".
    g_FreqStep = 100000.0 / 1024;
    for (int i = 0; i < 1024; ++i) {
        // CH1's value differs in every bin (-10, -10.5, ...), so each line shows which bin it
        // took. CH2 is flat at -60.25.
        g_FFTValues[0][static_cast<size_t>(i)] = -10.0 - i * 0.5;
        g_FFTValues[1][static_cast<size_t>(i)] = -60.25;
    }
    MessageBoxRecorder boxes;
    const QString path = tempDir() + QStringLiteral("fft.csv");
    exportTo(path);
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    QCOMPARE(lines.size(), 1026); // 1025 lines and the empty rest after the last CR LF
    QCOMPARE(lines[0],
             QByteArray("Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[mV],CH2[mV],"
                        "FREQ[KHz],CH1[dBV],CH2[dBV]\r"));
    QCOMPARE(lines[1], QByteArray("0.000,160,96,100.000,-100.000,0.00,-10.000,-60.250\r"));
    QCOMPARE(lines[2], QByteArray("10.000,160,96,100.000,-100.000,0.10,-10.500,-60.250\r"));
    // The last spectrum record is bin 511: 511 × 97.65625 Hz = 49902.3 Hz, written "49.90", and
    // -10 - 511 × 0.5 = -265.5 dBV.
    QCOMPARE(lines[512], QByteArray("5110.000,160,96,100.000,-100.000,49.90,-265.500,-60.250\r"));
    // The first record past half the bins has only the five time-domain fields.
    QCOMPARE(lines[513], QByteArray("5120.000,160,96,100.000,-100.000\r"));
    QCOMPARE(lines[1025], QByteArray());
}

// The filtered trace is filled with 20/240, levels that never occur in the 160/96 frame. The
// export must carry the screen frame's levels and none of the filtered ones.
void CsvExportTest::unfilteredFrameIsWritten()
{
    open(kConstantFrame);
    m_form->mnuDispBoth->trigger();
    // The filtered trace as the band filter leaves it: other levels than the frame on screen.
    m_form->FFrameIfft.fill(TSamplePair{20, 240});
    MessageBoxRecorder boxes;
    const QString path = tempDir() + QStringLiteral("unfiltered.csv");
    exportTo(path);
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.contains("\r\n0.000,160,96,100.000,-100.000\r\n"));
    QVERIFY(!bytes.contains(",20,240,"));
}

void CsvExportTest::realSpectrumWithTheBandFilterOn()
{
    // CH1 a sine on bin 100 at 100 kSa/s (9765.625 Hz), CH2 constant.
    open({"--index", "0", "--ch1-signal", "sine", "--ch1-freq", "9765.625", "--ch1-amp", "64", "--ch2-signal",
          "constant", "--ch2-offset", "96"});
    // Gives the spectrum menu a viewer window to work with; the band filter controls used below
    // belong to that window.
    frmFFTViewer = new TfrmFFTViewer;
    m_form->mnuDispBoth->trigger();
    m_form->mnuFFT1->trigger();
    QCOMPARE(g_FFTViewerOn, 1);
    // Band-stop over the whole band: the filtered trace shown lies flat on the zero line.
    frmFFTViewer->chkFilOn->click();
    frmFFTViewer->spdBEF->click();
    m_form->rdbIFFTW->click();
    QVERIFY(m_form->rdbIFFTW->isChecked());
    // Level 128 at a sample shows that the filtered trace lies on the zero line.
    QCOMPARE(int(m_form->FFrameIfft[10].CH1), 128);

    MessageBoxRecorder boxes;
    const QString path = tempDir() + QStringLiteral("spectrum.csv");
    exportTo(path);
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    QCOMPARE(lines.size(), 1026);
    QCOMPARE(lines[0],
             QByteArray("Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[mV],CH2[mV],"
                        "FREQ[KHz],CH1[dBV],CH2[dBV]\r"));
    int peakLine = 0;
    double peak = -1e9;
    bool levelsOfTheFrame = true;
    int distinctLevels = 0;
    for (int i = 0; i < 1024; ++i) {
        // trimmed() drops the CR left at the end of each piece after splitting on LF.
        const QList<QByteArray> fields = lines[i + 1].trimmed().split(',');
        QCOMPARE(fields.size(), i < 512 ? 8 : 5);
        // Every record's CH1 level must equal the frame's level at the same sample, not the
        // filtered trace.
        levelsOfTheFrame = levelsOfTheFrame && fields[1].toInt() == m_form->FFrame[size_t(i)].CH1;
        distinctLevels += fields[1].toInt() != 128;
        // Field 6 is CH1[dBV]: time, two levels, two values, FREQ, then the two dBV columns.
        if (i < 512 && fields[6].toDouble() > peak) {
            peak = fields[6].toDouble();
            peakLine = i;
        }
    }
    QVERIFY(levelsOfTheFrame);
    QVERIFY(distinctLevels > 500); // the sine, not the flat filtered trace
    QCOMPARE(peakLine, 100);
    // 9.765625 kHz rounded to two decimals.
    QCOMPARE(lines[101].split(',')[5], QByteArray("9.77"));
    QCOMPARE(lines[101].split(',')[6], QByteArray::number(g_FFTValues[0][100], 'f', 3));
}

void CsvExportTest::germanNumberFormat()
{
    // Set after init's setup and before the file is opened. With a comma as the decimal mark, the
    // records use ";" between fields.
    g_FormatSettings = QLocale(QLocale::German, QLocale::Germany);
    open(kConstantFrame);
    m_form->mnuDispBoth->trigger();
    MessageBoxRecorder boxes;
    const QString path = tempDir() + QStringLiteral("de.csv");
    exportTo(path);
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("Time[uSec];CH1[coordinate value];CH2[coordinate value];CH1[mV];CH2[mV]\r\n"
                             "0,000;160;96;100,000;-100,000\r\n10,000;160;96;100,000;-100,000\r\n"));
    // The last record is sample 1023: 10230,000 us.
    QVERIFY(bytes.endsWith("\r\n10230,000;160;96;100,000;-100,000\r\n"));
}

// The file already holds known bytes and another process holds an exclusive flock on it. The
// export must report MSGE0103 in a critical box and leave those bytes unchanged.
void CsvExportTest::fileLockedByAnotherProcess()
{
    open(kConstantFrame);
    const QString path = tempDir() + QStringLiteral("locked.csv");
    QVERIFY(WriteAll(path, "kept as it was\r\n"));
    LockingProcess other(path);
    QVERIFY(other.held());
    MessageBoxRecorder boxes;
    exportTo(path);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0103")));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(ReadAll(path), QByteArray("kept as it was\r\n"));
}

// A plain file stands where a folder of the target path should be, so the target cannot be
// created. The box must be critical, must say "not written", and must not be the completion text.
// The plain file must keep its content.
void CsvExportTest::placeThatCannotBeWritten()
{
    open(kConstantFrame);
    const QString dir = tempDir();
    // A folder where the file would go is a plain file: nothing can be created there.
    QVERIFY(WriteAll(dir + QStringLiteral("notafolder"), "plain file\r\n"));
    MessageBoxRecorder boxes;
    exportTo(dir + QStringLiteral("notafolder/out.csv"));
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("not written")));
    QVERIFY(boxes.boxes().first().text != QStringLiteral("CSV output completion"));
    QCOMPARE(ReadAll(dir + QStringLiteral("notafolder")), QByteArray("plain file\r\n"));
}

// Runs the export under a file size limit of 4096 bytes, well below the export's size.
void CsvExportTest::writeThatRunsOutOfRoomKeepsTheOldFile()
{
    open(kConstantFrame);
    const QString path = tempDir() + QStringLiteral("old.csv");
    QVERIFY(WriteAll(path, "the old export\r\n"));
    MessageBoxRecorder boxes;
    {
        // Room for a few kilobytes: the export (about 40 KB) does not fit.
        FileSizeLimit limit(4096);
        QVERIFY(limit.set());
        exportTo(path);
    }
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("not written")));
    // The failed write must leave the previous content in place.
    QCOMPARE(ReadAll(path), QByteArray("the old export\r\n"));
    // No temporary file is left behind.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.csv")});
}

// Builds a program folder whose parameters name Japanese, followed by twenty values, all "0"
// except index 16. The shipped Japanese language file is added, and the main window is rebuilt
// from that folder. A failed write must then show the MSGE0104 text from that language file,
// followed by the target path and a reason.
void CsvExportTest::writeFailureInTheLanguageOfTheLanguageFile()
{
    ProgramFolder folder;
    QStringList params{QStringLiteral("Japanese")};
    for (int i = 0; i < 20; ++i) params.append(i == 16 ? QStringLiteral("1") : QStringLiteral("0"));
    folder.writeParams(params);
    folder.addShippedLanguage(QStringLiteral("Japanese"));
    const QString japanese =
        IniFile(folder.path(QStringLiteral("Lang/Japanese.lang"))).ReadString("MSG", "MSGE0104", QString());
    // An empty text would make the prefix check below vacuous, so the language file must supply
    // one.
    QVERIFY(!japanese.isEmpty());
    // The old window is destroyed before the new one is built from the prepared folder.
    m_form.reset();
    m_form = makeMainWindow(false, folder.dir);
    QCOMPARE(m_form->FLanguage, QStringLiteral("Japanese"));
    open(kConstantFrame);

    const QString dir = tempDir();
    QVERIFY(WriteAll(dir + QStringLiteral("notafolder"), "plain file\r\n"));
    const QString target = dir + QStringLiteral("notafolder/out.csv");
    MessageBoxRecorder boxes;
    exportTo(target);
    QCOMPARE(boxes.boxes().size(), 1);
    const QString text = boxes.boxes().first().text;
    QVERIFY2(text.startsWith(japanese + QStringLiteral(": ") + QDir::toNativeSeparators(target) + QLatin1Char('\n')),
             qPrintable(text));
    // The prefix is the message text, ": " (2 characters), the target path and a newline (1
    // character), hence the +3. A longer text means at least one character of reason follows.
    QVERIFY(text.size() > japanese.size() + target.size() + 3); // the reason follows
    QCOMPARE(boxes.boxes().first().caption, GetMsg(QStringLiteral("CAPT0007")));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
}

QTEST_MAIN(CsvExportTest)
#include "CsvExportTest.moc"
