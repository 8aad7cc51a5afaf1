// File > Open on the real main window: the dialog (its name completion included), accepted DL and PT
// recordings, every rejection with its message, and what stays of an earlier recording after a
// rejection.
#include "common/Locale.h"
#include "platform/widgets/ImageBox.h"
#include "recording/FormatSettings.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/TrackBar.h"

#include "FileModeGuard.h"
#include "HeldLock.h"
#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Starts a 10 s timer that rejects the file dialog still open then, so that a test never hangs.
void startDialogFallback(QTimer &fallback)
{
    // Single-shot, so at most one rejection happens. The slot acts only if the active modal widget
    // is a QFileDialog, so a firing after the dialog has closed does nothing. The connection has
    // no context object and lives as long as the caller's timer, so a stack timer drops it when
    // its scope ends.
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    fallback.start(10000);
}

// Creates or truncates the file at what tempDir() returns with the name appended directly, and
// writes the given bytes. Empty bytes give a zero-length file, which the "empty file" row uses.
// Returns an empty string when the file cannot be opened, which the callers'
// QVERIFY(!path.isEmpty()) turns into a failure.
QString writeBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = tempDir() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

// How many folders back the dialog's Back button leads: what it keeps of the folders it went through.
// Walks back and then forward again, so that the dialog ends where it was.
int BackSteps(QFileDialog &dialog)
{
    // The buttons are looked up by their object names inside the dialog. A dialog without them
    // yields -1, which repeatedOpensLeaveNothingBehind rejects with its `>= 0` check.
    auto *back = dialog.findChild<QToolButton *>(QStringLiteral("backButton"));
    auto *forward = dialog.findChild<QToolButton *>(QStringLiteral("forwardButton"));
    if (!back || !forward)
        return -1;
    int steps = 0;
    // The cap of 1000 clicks stops the loop if Back never becomes disabled. The count of clicks is
    // the history length that gets returned.
    for (; back->isEnabled() && steps < 1000; ++steps) back->click();
    // Clicking Forward the same number of times returns the dialog to the folder it showed before,
    // so the seam's selectFile afterwards starts from an unchanged state.
    for (int i = 0; i < steps; ++i) forward->click();
    return steps;
}

} // namespace

// Each private slot is a test function that QtTest runs between init and cleanup. Every test
// drives the real TForm1 through File > Open, usually via chooseInOpenDialog, and then checks the
// globals g_FileOpened, g_DataStream and g_HeaderSize together with the widgets of the window.
class OpenRecordingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogShowsTheCatalogueFilterAndTitle();
    void cancelledDialogChangesNothing();
    void repeatedOpensLeaveNothingBehind();
    void realDialogTakesATypedNameAndEsc();
    void escClosesTheNameCompletionOfTheDialog();
    void completionListClosesWithTheDialog();
    void acceptedRecordingIsShownAndKeptOpen_data();
    void acceptedRecordingIsShownAndKeptOpen();
    void openedRecordingIsShown_data();
    void openedRecordingIsShown();
    void nameWithoutExtensionGetsDat();
    void rejectionShowsItsMessage_data();
    void rejectionShowsItsMessage();
    void lockedRecordingIsRefusedAndEarlierOneClosed();
    void recordingWithoutWriteAccessOpens_data();
    void recordingWithoutWriteAccessOpens();
    void reopeningTheOpenRecordingWorks();
    void keptStreamLocksTheFileAgainstOthers();
    void recordingCutShortWhileOpenGivesReadError();
    void probeAttenuationDrivesTheSensorList_data();
    void probeAttenuationDrivesTheSensorList();

private:
    // Declared before m_form so that it exists when m_form's initializer reads it. Reordering
    // these two members would bind the reference to an unconstructed fixture.
    MainWindowFixture m_fixture;
    // A reference to the fixture's own pointer, not a copy. Resetting it, as
    // keptStreamLocksTheFileAgainstOthers does, destroys the window that the fixture owns.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void OpenRecordingTest::init()
{
    // Runs before each test function, and before each data row of a data-driven one, so every test
    // starts with the window the fixture builds.
    m_fixture.setUp();
}

void OpenRecordingTest::cleanup()
{
    m_fixture.tearDown();
}

void OpenRecordingTest::dialogShowsTheCatalogueFilterAndTitle()
{
    // Empty args give the default recording; only the dialog's settings are checked here, not the
    // load.
    const QString path = makeRecordingFile(QStringLiteral("a.dat"), {});
    QVERIFY(!path.isEmpty());
    // Captured before the dialog opens, so the comparison below shows that the dialog starts in
    // the process's current folder.
    const QString here = QDir::currentPath();
    const OpenDialogSeen seen = chooseInOpenDialog(*m_form, path);
    QCOMPARE(seen.nameFilters, QStringList{QStringLiteral("data file (*.dat)")});
    QCOMPARE(seen.title, QStringLiteral("Select file"));
    QCOMPARE(seen.directory, QDir(here).absolutePath());
}

void OpenRecordingTest::cancelledDialogChangesNothing()
{
    // Collects the message boxes shown while it is alive; each test creates its own, so boxes from
    // earlier steps are not counted.
    MessageBoxRecorder boxes;
    const QString before = m_form->windowTitle();
    // An empty choice is what this test uses for cancelling. The checks after it require no box,
    // an unchanged title and no open recording.
    chooseInOpenDialog(*m_form, QString());
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(m_form->windowTitle(), before);
    QVERIFY(!g_FileOpened);
    QVERIFY(g_DataStream == nullptr);
}

void OpenRecordingTest::repeatedOpensLeaveNothingBehind()
{
    // A recording outside the current folder: every open goes there from the current folder.
    const QString path = makeRecordingFile(QStringLiteral("again.dat"), {});
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).absolutePath() != QDir::currentPath());
    // A few opens show growth that comes with every open (bench/OpenDialogMemory.cpp runs thousands).
    constexpr int kOpens = 4;
    QList<int> backSteps;
    // The dialog seam is saved and put back by the scope guard even when a QVERIFY returns early,
    // so later tests get the real dialog again.
    const auto previous = TForm1::s_RunOpenDialog;
    const auto restore = qScopeGuard([&] { TForm1::s_RunOpenDialog = previous; });
    // The replacement records how far back each dialog can go, then selects the recording and
    // reports acceptance, so menuFileOpenClick loads it without user input.
    TForm1::s_RunOpenDialog = [&](QFileDialog &dialog) {
        backSteps.append(BackSteps(dialog));
        dialog.selectFile(path);
        return true;
    };
    MessageBoxRecorder boxes;
    // Baseline count of child objects, taken after the first open so that objects created once, on
    // first use, are not counted as growth.
    qsizetype objects = 0;
    for (int i = 0; i < kOpens; ++i) {
        // Each pass opens the same file again while the previous one is still open, so every open
        // after the first replaces an open recording.
        m_form->menuFileOpenClick();
        QVERIFY(g_FileOpened);
        if (i == 0)
            objects = m_form->findChildren<QObject *>().size();
    }
    QVERIFY(boxes.boxes().isEmpty());
    // From the second open on (when the dialog has been somewhere else before) every dialog has as
    // far to go back as the one before: it keeps nothing of earlier opens. The window holds as many
    // objects as after the first open.
    QVERIFY(backSteps.first() >= 0);
    // With kOpens = 4, the last three entries must all equal backSteps[1]; the first may differ
    // because that dialog had not yet been anywhere else.
    QCOMPARE(backSteps.mid(1), QList<int>(kOpens - 1, backSteps[1]));
    QCOMPARE(m_form->findChildren<QObject *>().size(), objects);
}

void OpenRecordingTest::realDialogTakesATypedNameAndEsc()
{
    // The dialog as the user sees it (no seam): a typed name that does not exist is handed on, and
    // the handler reports it; Esc cancels the dialog.
    const QString previousDir = QDir::currentPath();
    // Makes the typed relative name "absent" resolve in the temporary folder. The old folder is
    // restored after the second dialog, and not at every early return of a failed QVERIFY.
    QDir::setCurrent(tempDir());
    const auto typeIntoDialog = [](const QString &text, Qt::Key key) {
        // Scheduled before the click because menuFileOpenClick blocks in the modal dialog. The 200
        // ms timer fires inside the dialog's own event loop, and a QVERIFY failing in it only
        // leaves the lambda.
        QTimer::singleShot(200, [text, key] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            if (!text.isEmpty()) {
                edit->setText(text);
            }
            // Return accepts whatever the name field holds, and Escape rejects the dialog. With
            // empty text the field is left as it is.
            QTest::keyClick(edit, key);
        });
    };

    MessageBoxRecorder boxes;
    typeIntoDialog(QStringLiteral("absent"), Qt::Key_Return);
    m_form->menuFileOpenClick();
    // A typed name of a file that does not exist is passed to the handler and yields the same
    // message ID as the "missing file" rejection row.
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0734")));

    boxes.clear();
    typeIntoDialog(QString(), Qt::Key_Escape);
    bool escIgnored = false;
    QTimer fallback; // closes a dialog that ignored Esc, so that the test ends
    fallback.setSingleShot(true);
    // escIgnored is set only if a file dialog is still modal after 3 s, meaning Escape did not
    // close it.
    connect(&fallback, &QTimer::timeout, this, [&escIgnored] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            escIgnored = true;
            dialog->reject();
        }
    });
    fallback.start(3000);
    m_form->menuFileOpenClick();
    QDir::setCurrent(previousDir);
    QVERIFY(!escIgnored);
    QVERIFY(boxes.boxes().isEmpty());
}

void OpenRecordingTest::escClosesTheNameCompletionOfTheDialog()
{
    // Typing the start of a name lists the matching files in a popup of their own; Esc closes that
    // list and leaves the dialog open, and a second Esc cancels the dialog.
    const QString previousDir = QDir::currentPath();
    const QString dir = tempDir();
    QDir::setCurrent(dir);
    // Two empty files sharing the prefix "alp" give the completer more than one match; each QFile
    // closes when its loop pass ends.
    for (const char *name : {"alpha1.dat", "alpha2.dat"}) {
        QFile file(dir + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    bool popupShown = false;
    bool popupClosedByEsc = false;
    bool dialogStayedOpen = false;
    // Captures the flags by reference. They stay valid because menuFileOpenClick does not return
    // before the dialog closes, and the timer fires inside that dialog's loop.
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit || !edit->completer())
            return;
        QAbstractItemView *popup = edit->completer()->popup();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("alp"));
        // Up to 100 tries of 50 ms, about 5 s. Retyping after each wait triggers completion again
        // once the background listing has filled the model.
        for (int tries = 0; tries < 100 && !popup->isVisible(); ++tries) {
            QTest::qWait(50); // the folder is listed in the background
            if (!popup->isVisible()) {
                edit->clear();
                QTest::keyClicks(edit, QStringLiteral("alp"));
            }
        }
        popupShown = popup->isVisible();
        if (!popupShown)
            return;
        // The first Escape goes to the popup itself. Its result is judged by the popup being
        // hidden while the dialog stays visible, and only then is the second Escape sent to the
        // name field.
        QTest::keyClick(popup, Qt::Key_Escape);
        popupClosedByEsc = !popup->isVisible();
        dialogStayedOpen = dialog->isVisible();
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QTimer fallback; // closes a dialog that is still open, so that the test ends
    startDialogFallback(fallback);
    MessageBoxRecorder boxes;
    m_form->menuFileOpenClick();
    // Still active means the 10 s fallback has not fired yet, so the dialog closed through the
    // second Escape and not through the fallback's reject().
    const bool closedBeforeFallback = fallback.isActive();
    QDir::setCurrent(previousDir);
    QVERIFY(popupShown);
    QVERIFY(popupClosedByEsc);
    QVERIFY(dialogStayedOpen);
    QVERIFY(closedBeforeFallback);
    QVERIFY(boxes.boxes().isEmpty());
}

void OpenRecordingTest::completionListClosesWithTheDialog()
{
    // The name is typed as the platform delivers keys: to the dialog's window, which hands them to the
    // completion list while that is open. Enter with the list open opens the recording, and no list
    // stays on screen over the main window.
    const QString path = makeRecordingFile(QStringLiteral("typed.dat"), {});
    QVERIFY(!path.isEmpty());
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(QFileInfo(path).absolutePath());

    bool listShown = false;
    // A zero timeout with `this` as context fires on the first pass of the dialog's modal loop.
    // qWaitForWindowActive then holds off typing until the dialog window has focus.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !QTest::qWaitForWindowActive(dialog))
            return;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit || !edit->completer())
            return;
        QAbstractItemView *list = edit->completer()->popup();
        QWindow *window = dialog->windowHandle();
        // Like the retry above: the name is cleared and typed again until the completion list
        // shows, at most 100 times.
        for (int tries = 0; tries < 100 && !list->isVisible(); ++tries) {
            edit->clear();
            // Iterating a QByteArray yields its characters without the terminating zero, so
            // exactly five key clicks go to the QWindow, the path the platform's input takes.
            for (char c : QByteArrayLiteral("typed")) QTest::keyClick(window, c);
            if (!list->isVisible())
                QTest::qWait(50); // the folder is listed in the background
        }
        listShown = list->isVisible();
        // The rest of the name and Return are sent whether or not the list is showing, so an
        // unopened list fails only through listShown and not through a stuck dialog.
        for (char c : QByteArrayLiteral(".dat")) QTest::keyClick(window, c);
        QTest::keyClick(window, Qt::Key_Return);
    });
    QTimer fallback; // closes a dialog that is still open, so that the test ends
    startDialogFallback(fallback);
    MessageBoxRecorder boxes;
    m_form->menuFileOpenClick();
    // Lets events posted while the dialog closed run before the top-level widgets are inspected.
    QCoreApplication::processEvents();
    QDir::setCurrent(previousDir);
    QVERIFY(listShown);
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(g_FileOpened);
    // Every top-level widget that is still visible must not be a popup; the failure message names
    // the offending widget.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() || widget->windowType() != Qt::Popup, qPrintable(widget->objectName()));
}

void OpenRecordingTest::acceptedRecordingIsShownAndKeptOpen_data()
{
    // args go to makeRecordingFile; fileType is 0 for DL and 1 for PT, as the header-size check
    // below uses.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<double>("bytesPerStep");
    QTest::addColumn<QString>("captionId");
    QTest::addColumn<bool>("playable"); // more than one frame of data

    // 8192 pairs: (16384 - 2048) / 1058.
    QTest::newRow("DL") << QStringList{} << 0 << qint64(16384) << (16384.0 - 2048.0) / 1058.0
                        << QStringLiteral("CAPT0007") << true;
    QTest::newRow("PT") << QStringList{QStringLiteral("--kind"), QStringLiteral("PT")} << 1 << qint64(16384)
                        << (16384.0 - 2048.0) / 1058.0 << QStringLiteral("CAPT0008") << true;
    // 1024 samples give 2048 data bytes, one frame, and the expected step is 1.0; buttons stay
    // disabled.
    QTest::newRow("one frame exactly") << QStringList{QStringLiteral("--samples"), QStringLiteral("1024")} << 0
                                       << qint64(2048) << 1.0 << QStringLiteral("CAPT0007") << false;
    // Samples are half the data bytes: (2048 + 105800) / 2 = 53924 samples make 107848 bytes, and
    // (107848 - 2048) / 1058 = 100 exactly.
    QTest::newRow("100 bytes per step") << QStringList{QStringLiteral("--samples"),
                                                       QString::number((2048 + 1058 * 100) / 2)}
                                        << 0 << qint64(2048 + 1058 * 100) << 100.0 << QStringLiteral("CAPT0007")
                                        << true;
    // The extra byte is left out of the counts, so size and step are the same as in the DL row.
    QTest::newRow("odd byte dropped") << QStringList{QStringLiteral("--odd-byte")} << 0 << qint64(16384)
                                      << (16384.0 - 2048.0) / 1058.0 << QStringLiteral("CAPT0007") << true;
    // A data part of one pair: accepted, a negative step (playback stays off elsewhere).
    QTest::newRow("74-byte DL") << QStringList{QStringLiteral("--samples"), QStringLiteral("1")} << 0 << qint64(2)
                                << (2.0 - 2048.0) / 1058.0 << QStringLiteral("CAPT0007") << false;
}

void OpenRecordingTest::acceptedRecordingIsShownAndKeptOpen()
{
    QFETCH(QStringList, args);
    QFETCH(int, fileType);
    QFETCH(qint64, dataSize);
    QFETCH(double, bytesPerStep);
    QFETCH(QString, captionId);
    QFETCH(bool, playable);

    // The space in the name checks that the title carries the file name exactly as it is.
    const QString path = makeRecordingFile(QStringLiteral("rec one.dat"), args);
    QVERIFY(!path.isEmpty());
    // A known suffix makes the expected title exact: caption, then the suffix, then " - " and the
    // file name.
    m_form->FVersionSuffix = QStringLiteral(" - Version 1.0.0");
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);

    QVERIFY(g_FileOpened);
    QCOMPARE(m_form->FFileType, fileType);
    QCOMPARE(m_form->FDataSize, dataSize);
    QCOMPARE(m_form->FDLHeader.DataBytes, dataSize);
    QCOMPARE(m_form->FBytesPerStep, bytesPerStep);
    // 72 bytes of header for a DL recording and 26 for a PT one.
    QCOMPARE(g_HeaderSize, qint64(fileType == 0 ? 72 : 26));
    QCOMPARE(m_form->windowTitle(), GetMsg(captionId) + QStringLiteral(" - Version 1.0.0 - rec one.dat"));
    QVERIFY(m_form->FStopped);

    QVERIFY(g_DataStream != nullptr);
    QVERIFY(g_DataStream->isOpen());
    // The kept stream is open for reading only.
    QVERIFY(!g_DataStream->isWritable());
    // Canonical paths are compared so that symlinks or relative parts in either path do not cause
    // a mismatch.
    QCOMPARE(QFileInfo(g_DataStream->fileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

    QCOMPARE(m_form->btnRunStop->isEnabled(), playable);
    QCOMPARE(m_form->btnPlayFin->isEnabled(), playable);
    QVERIFY(m_form->cmbCursor->isEnabled());
    // Each of these menus, and every action in it, must be enabled; the failure message names the
    // menu or action.
    for (QMenu *menu : {m_form->mnuPrint, m_form->menuWavDisp, m_form->menuAutoMeasure, m_form->menuWavCalc}) {
        QVERIFY2(menu->menuAction()->isEnabled(), qPrintable(menu->objectName()));
        for (QAction *item : menu->actions()) QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }
    QVERIFY(m_form->mnuCSV->isEnabled());
    // Opening resets the selection end, the previous trigger channel and the trigger search.
    QCOMPARE(m_form->TrackBar1->selEnd(), 0);
    QCOMPARE(m_form->FTrigChPrev, TrigChNone);
    QVERIFY(!m_form->FTrigSearch);
}

void OpenRecordingTest::openedRecordingIsShown_data()
{
    QTest::addColumn<QStringList>("args");
    // Each entry is a label object name and its expected text, split at the first '='.
    QTest::addColumn<QStringList>("labels"); // name=text pairs
    QTest::addColumn<int>("ch1Row"); // graph row of the constant CH1 level
    QTest::addColumn<int>("ch2Row");

    QTest::newRow("DL 3 s at 20 KSa/s") << QStringList{QStringLiteral("--index"),        QStringLiteral("2"),
                                                       QStringLiteral("--meas-time"),    QStringLiteral("3"),
                                                       QStringLiteral("--time-unit"),    QStringLiteral("1"),
                                                       QStringLiteral("--ch1-vdiv"),     QStringLiteral("4"),
                                                       QStringLiteral("--ch2-coupling"), QStringLiteral("1"),
                                                       QStringLiteral("--ch1-signal"),   QStringLiteral("constant"),
                                                       QStringLiteral("--ch1-offset"),   QStringLiteral("100"),
                                                       QStringLiteral("--ch2-signal"),   QStringLiteral("constant"),
                                                       QStringLiteral("--ch2-offset"),   QStringLiteral("60")}
                                        << QStringList{QStringLiteral("lblCh1Div=200mV/div"),
                                                       QStringLiteral("lblCh2Div=100mV/div"),
                                                       QStringLiteral("lblCh1Att=1:1"),
                                                       QStringLiteral("lblCh1Cpl=DC"),
                                                       QStringLiteral("lblCh2Cpl=AC"),
                                                       QStringLiteral("lblTimeDiv=2.5ms/div"),
                                                       QStringLiteral("lblSample=50us"),
                                                       QStringLiteral("lblHdrSampleTime=50us (20 KSa/s)"),
                                                       QStringLiteral("lblHdrMesTime=3.00 Sec"),
                                                       QStringLiteral("lblHdrMeasStat=Time Finish"),
                                                       QStringLiteral("lblHdrTrigSetting=Time measurement"),
                                                       QStringLiteral("lblHdrStartCh=--"),
                                                       QStringLiteral("lblTime1=0.00 Sec"),
                                                       QStringLiteral("lblTime9=3.00 Sec")}
                                        << 156 << 196;
    QTest::newRow("PT 1024 samples at 2 MSa/s")
        << QStringList{QStringLiteral("--kind"),         QStringLiteral("PT"),
                       QStringLiteral("--index"),        QStringLiteral("5"),
                       QStringLiteral("--count"),        QStringLiteral("1024"),
                       QStringLiteral("--ch1-probe"),    QStringLiteral("2"),
                       QStringLiteral("--ch2-coupling"), QStringLiteral("1"),
                       QStringLiteral("--ch1-signal"),   QStringLiteral("constant"),
                       QStringLiteral("--ch1-offset"),   QStringLiteral("200"),
                       QStringLiteral("--ch2-signal"),   QStringLiteral("constant"),
                       QStringLiteral("--ch2-offset"),   QStringLiteral("20")}
        << QStringList{QStringLiteral("lblCh1Div=10V/div"),
                       QStringLiteral("lblCh1Att=100:1"),
                       QStringLiteral("lblCh2Att=1:1"),
                       QStringLiteral("lblCh2Cpl=AC"),
                       QStringLiteral("lblTimeDiv=25us/div"),
                       QStringLiteral("lblSample=500ns"),
                       QStringLiteral("lblHdrSampleTime=500ns (2 MSa/s)"),
                       QStringLiteral("lblHdrMeasStat=--"),
                       QStringLiteral("lblHdrTrigSetting=--"),
                       QStringLiteral("lblTime5=0.00 uSec"),
                       QStringLiteral("lblTime9=256.00 uSec"),
                       QStringLiteral("lblHdrMesTime=256.00 uSec")}
        << 56 << 236;
}

void OpenRecordingTest::openedRecordingIsShown()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, labels);
    QFETCH(int, ch1Row);
    QFETCH(int, ch2Row);

    // A US English locale makes the expected texts, such as "3.00 Sec", use a dot as the decimal
    // separator whatever the machine's locale is.
    g_FormatSettings = QLocale(QLocale::English, QLocale::UnitedStates);
    const QString path = makeRecordingFile(QStringLiteral("shown.dat"), args);
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(boxes.boxes().isEmpty());

    for (const QString &pair : labels) {
        // section(…, 0, 0) takes what comes before the first '=' and section(…, 1) everything
        // after it, so a text containing '=' still compares whole.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        const QString text = pair.section(QLatin1Char('='), 1);
        auto *label = m_form->findChild<QLabel *>(name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), text);
    }
    // Every time-axis label is shown once a recording is open.
    for (QLabel *label : m_form->lblTime) QVERIFY2(!label->isHidden(), qPrintable(label->objectName()));

    // The first frame is on the graph: CH1 yellow and CH2 aqua on their rows, nothing of them on
    // the rows next to them (a column away from the grid and the cursor lines).
    const QImage graph = m_form->ImageGraph->picture().convertToFormat(QImage::Format_RGB32);
    // Only two channels are tested, so a white pixel (255, 255, 255) counts as both yellow and
    // aqua.
    const auto isYellow = [](QRgb p) { return qRed(p) == 255 && qGreen(p) == 255; };
    const auto isAqua = [](QRgb p) { return qGreen(p) == 255 && qBlue(p) == 255; };
    // Three columns spread across the graph. On each, the trace must be on its row and on neither
    // neighbouring row, so a line drawn one row off fails.
    for (int column : {30, 500, 1000}) {
        QVERIFY2(isYellow(graph.pixel(column, ch1Row)), qPrintable(QString::number(column)));
        QVERIFY(!isYellow(graph.pixel(column, ch1Row - 1)) && !isYellow(graph.pixel(column, ch1Row + 1)));
        QVERIFY2(isAqua(graph.pixel(column, ch2Row)), qPrintable(QString::number(column)));
        QVERIFY(!isAqua(graph.pixel(column, ch2Row - 1)) && !isAqua(graph.pixel(column, ch2Row + 1)));
    }
}

void OpenRecordingTest::nameWithoutExtensionGetsDat()
{
    const QString path = makeRecordingFile(QStringLiteral("noext.dat"), {});
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    // Dropping the last four characters removes ".dat", so the dialog hands over "…/noext"; the
    // title must end in noext.dat.
    chooseInOpenDialog(*m_form, path.left(path.size() - 4));
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(g_DataStream != nullptr);
    QVERIFY(m_form->windowTitle().endsWith(QStringLiteral(" - noext.dat")));

    // Any other extension is kept as it is (and the file judged by its first bytes).
    const QString other = makeRecordingFile(QStringLiteral("rec.bin"), {});
    QVERIFY(!other.isEmpty());
    chooseInOpenDialog(*m_form, other);
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(m_form->windowTitle().endsWith(QStringLiteral(" - rec.bin")));
}

void OpenRecordingTest::rejectionShowsItsMessage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("messageId");

    const auto rec = [](const char *name, const QStringList &args) {
        return makeRecordingFile(QString::fromLatin1(name), args);
    };
    QTest::newRow("missing file") << tempDir() + QStringLiteral("absent.dat") << QStringLiteral("MSGE0734");
    // The lambda runs at once and makes a folder whose name ends in .dat; choosing it gives the
    // same message as a missing file.
    QTest::newRow("folder") << [] {
        const QString dir = tempDir() + QStringLiteral("folder.dat");
        QDir().mkpath(dir);
        return dir;
    }() << QStringLiteral("MSGE0734");
    // A zero-length file and a DL header with no samples are both refused with MSGE0731.
    QTest::newRow("empty file") << writeBytes(QStringLiteral("empty.dat"), {}) << QStringLiteral("MSGE0731");
    QTest::newRow("DL header only") << rec("h72.dat", {QStringLiteral("--samples"), QStringLiteral("0")})
                                    << QStringLiteral("MSGE0731");
    QTest::newRow("DL header and odd byte")
        << rec("h73.dat", {QStringLiteral("--samples"), QStringLiteral("0"), QStringLiteral("--odd-byte")})
        << QStringLiteral("MSGE0731");
    QTest::newRow("PT header and odd byte")
        << rec("p27.dat",
               {QStringLiteral("--kind"), QStringLiteral("PT"), QStringLiteral("--samples"), QStringLiteral("0"),
                QStringLiteral("--odd-byte")})
        << QStringLiteral("MSGE0731");
    // Cut to 60 bytes, fewer than the 72 bytes of a DL header, which gives MSGE0730 rather than
    // MSGE0731.
    QTest::newRow("DL shorter than its header")
        << rec("h60.dat", {QStringLiteral("--truncate"), QStringLiteral("60")}) << QStringLiteral("MSGE0730");
    QTest::newRow("lower-case kind") << rec("lower.dat", {QStringLiteral("--kind-text"), QStringLiteral("dl")})
                                     << QStringLiteral("MSGE0700");
    // 200 'x' bytes carry no known kind at the start.
    QTest::newRow("unknown kind") << writeBytes(QStringLiteral("text.dat"), QByteArray(200, 'x'))
                                  << QStringLiteral("MSGE0700");
    QTest::newRow("bad hex field") << rec("badhex.dat", {QStringLiteral("--bad-hex"), QStringLiteral("ch1-vdiv")})
                                   << QStringLiteral("MSGE0730");
    QTest::newRow("DL status without a time axis")
        << rec("ov.dat", {QStringLiteral("--status"), QStringLiteral("OV")}) << QStringLiteral("MSGE0700");
    QTest::newRow("PT field out of range") << rec("pt18.dat",
                                                  {QStringLiteral("--kind"), QStringLiteral("PT"),
                                                   QStringLiteral("--out-of-range"), QStringLiteral("field18")})
                                           << QStringLiteral("MSGE0730");
}

void OpenRecordingTest::rejectionShowsItsMessage()
{
    QFETCH(QString, path);
    QFETCH(QString, messageId);
    QVERIFY(!path.isEmpty());

    // A good recording is open first: every rejection gives it up.
    const QString good = makeRecordingFile(QStringLiteral("good.dat"), {});
    QVERIFY(!good.isEmpty());
    chooseInOpenDialog(*m_form, good);
    QVERIFY(g_DataStream != nullptr);

    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    // Exactly one box. The non-empty check keeps the text comparison from passing when GetMsg
    // returns empty for an unknown ID.
    QCOMPARE(boxes.boxes().size(), 1);
    const ShownMessageBox &box = boxes.boxes().first();
    QCOMPARE(box.text, GetMsg(messageId));
    QVERIFY(!box.text.isEmpty());
    QCOMPARE(box.caption, GetMsg(QStringLiteral("CAPT0007")));
    QCOMPARE(box.icon, QMessageBox::Critical);

    // Only the MSGE0734 rows (missing file and folder) keep the earlier recording; every other row
    // expects it closed.
    if (messageId == QStringLiteral("MSGE0734")) {
        // Nothing was loaded: the earlier recording stays.
        QVERIFY(g_DataStream != nullptr);
        QVERIFY(g_FileOpened);
        QVERIFY(m_form->windowTitle().endsWith(QStringLiteral(" - good.dat")));
        return;
    }
    // The loader ran: the earlier recording is closed and the window is back in its no-data state.
    QVERIFY(g_DataStream == nullptr);
    QVERIFY(!g_FileOpened);
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    QCOMPARE(m_form->windowTitle(), GetMsg(QStringLiteral("CAPT0007")));
    QVERIFY(!m_form->btnRunStop->isEnabled());
    QVERIFY(!m_form->cmbCursor->isEnabled());
    QVERIFY(!m_form->menuWavDisp->menuAction()->isEnabled());
    QVERIFY(!m_form->mnuCSV->isEnabled());
    QVERIFY(m_form->lblTime1->isHidden());
}

void OpenRecordingTest::lockedRecordingIsRefusedAndEarlierOneClosed()
{
    const QString good = makeRecordingFile(QStringLiteral("good.dat"), {});
    const QString busy = makeRecordingFile(QStringLiteral("busy.dat"), {});
    QVERIFY(!good.isEmpty() && !busy.isEmpty());
    chooseInOpenDialog(*m_form, good);
    QVERIFY(g_DataStream != nullptr);

    MessageBoxRecorder boxes;
    {
        // The lock is held only for this open and released when the scope ends, before the retry
        // below.
        HeldLock lock(busy);
        QVERIFY(lock.held());
        chooseInOpenDialog(*m_form, busy);
    }
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0732")));
    // The refusal also gives up the recording that was open before.
    QVERIFY(g_DataStream == nullptr);

    // Once the other program lets go, the same file opens.
    boxes.clear();
    chooseInOpenDialog(*m_form, busy);
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(g_DataStream != nullptr);
}

void OpenRecordingTest::recordingWithoutWriteAccessOpens_data()
{
    // -1 keeps the file with the test's own user; any other value is passed to chown as both uid
    // and gid.
    QTest::addColumn<int>("owner"); // -1: the file stays ours
    QTest::addColumn<int>("mode");
    // 0444 denies writing to everyone; 0644 allows it only to the owner, who after chown is not
    // this process.
    QTest::newRow("read-only") << -1 << 0444;
    QTest::newRow("another owner's file, readable by all") << 65534 << 0644;
}

void OpenRecordingTest::recordingWithoutWriteAccessOpens()
{
    QFETCH(int, owner);
    QFETCH(int, mode);
    const QString path = makeRecordingFile(QStringLiteral("readonly.dat"), {});
    QVERIFY(!path.isEmpty());
    const QByteArray native = QFile::encodeName(path);
    // Only attempted when an owner is given; a failed chown skips the row instead of failing it.
    if (owner >= 0 && ::chown(native.constData(), owner, owner) != 0)
        QSKIP("giving the file to another owner needs root");
    QCOMPARE(::chmod(native.constData(), mode), 0);
    // Guard object for the file-mode checks; the row is skipped unless it reports itself active.
    FileModesRespected modes;
    if (!modes.active())
        QSKIP("file modes cannot be made binding for this test process");
    // A direct read-write open proves the setup. If it succeeds, the descriptor is closed and the
    // check below fails.
    const int writable = ::open(native.constData(), O_RDWR);
    if (writable >= 0)
        ::close(writable);
    QVERIFY(writable < 0); // really no write access

    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    // On failure, the text of the first box is printed; value(0) gives an empty box when there is
    // none.
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.boxes().value(0).text));
    QVERIFY(g_DataStream != nullptr && g_DataStream->isOpen());
    QVERIFY(g_FileOpened);
    QVERIFY(m_form->btnRunStop->isEnabled());
}

void OpenRecordingTest::reopeningTheOpenRecordingWorks()
{
    const QString path = makeRecordingFile(QStringLiteral("again.dat"), {});
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    // The second open of the same path happens while the first still holds its stream and must not
    // be refused.
    chooseInOpenDialog(*m_form, path);
    chooseInOpenDialog(*m_form, path);
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(g_DataStream != nullptr && g_DataStream->isOpen());
}

void OpenRecordingTest::keptStreamLocksTheFileAgainstOthers()
{
    const QString path = makeRecordingFile(QStringLiteral("kept.dat"), {});
    QVERIFY(!path.isEmpty());
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_DataStream != nullptr);
    // Another open file description cannot take a lock while the recording is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // A shared non-blocking flock fails only while another description holds an exclusive lock, so
    // the open recording holds one.
    QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), -1);
    // Destroys the window through the fixture's pointer; the same call then succeeds because the
    // window's lock has been released.
    m_form.reset(); // program end closes the recording
    QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), 0);
    ::close(fd);
}

void OpenRecordingTest::recordingCutShortWhileOpenGivesReadError()
{
    // 100000 samples are 200000 data bytes after the 72-byte header.
    const QString path =
        makeRecordingFile(QStringLiteral("shrinks.dat"), {QStringLiteral("--samples"), QStringLiteral("100000")});
    QVERIFY(!path.isEmpty());
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_DataStream != nullptr);
    // The file is cut, while it stays open, to the header plus 4096 data bytes.
    QVERIFY(QFile::resize(path, 72 + 4096));

    // Seeking near the end reads past what is left.
    MessageBoxRecorder boxes;
    // Moving to the last position makes the window read far beyond the 4096 bytes left.
    m_form->TrackBar1->setPosition(m_form->TrackBar1->max());
    QCOMPARE(boxes.boxes().size(), 1);
    const ShownMessageBox &box = boxes.boxes().first();
    QCOMPARE(box.text, GetMsg(QString::fromLatin1(TForm1::kReadErrorMsgId)));
    // The shown text must actually mention reading, not just match whatever the ID resolves to.
    QVERIFY(box.text.contains(QStringLiteral("read")));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // Back to the no-data state.
    QVERIFY(!g_FileOpened);
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    QVERIFY(!m_form->btnRunStop->isEnabled());
    QVERIFY(!m_form->menuWavDisp->menuAction()->isEnabled());
}

void OpenRecordingTest::probeAttenuationDrivesTheSensorList_data()
{
    QTest::addColumn<int>("ch1Probe");
    QTest::addColumn<int>("ch2Probe");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<bool>("forcedToProbe");

    // Probe values 0, 1 and 2 stand for 1:1, 10:1 and 100:1 in the row names. The list stays
    // enabled only while CH2 is 1:1, and the sensor is forced back to index 0 whenever either
    // channel is not 1:1.
    QTest::newRow("1:1 both") << 0 << 0 << true << false;
    QTest::newRow("CH1 10:1, CH2 1:1") << 1 << 0 << true << true;
    QTest::newRow("CH1 1:1, CH2 10:1") << 0 << 1 << false << true;
    QTest::newRow("CH1 100:1, CH2 100:1") << 2 << 2 << false << true;
}

void OpenRecordingTest::probeAttenuationDrivesTheSensorList()
{
    QFETCH(int, ch1Probe);
    QFETCH(int, ch2Probe);
    QFETCH(bool, listEnabled);
    QFETCH(bool, forcedToProbe);

    // A microphone was chosen before the recording is opened.
    m_form->FSensor = 3;
    m_form->cmbAttachedSensor->setCurrentIndex(3);
    m_form->lblAttachedSensor->setText(m_form->cmbAttachedSensor->currentText());

    const QString path = makeRecordingFile(QStringLiteral("probe.dat"),
                                           {QStringLiteral("--ch1-probe"), QString::number(ch1Probe),
                                            QStringLiteral("--ch2-probe"), QString::number(ch2Probe)});
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(boxes.boxes().isEmpty());

    QCOMPARE(m_form->cmbAttachedSensor->isEnabled(), listEnabled);
    // Index 0 when the recording forces the probe; otherwise the earlier choice, 3, must survive
    // the open.
    const int sensor = forcedToProbe ? 0 : 3;
    QCOMPARE(m_form->FSensor, sensor);
    QCOMPARE(m_form->cmbAttachedSensor->currentIndex(), sensor);
    QCOMPARE(m_form->lblAttachedSensor->text(), m_form->cmbAttachedSensor->itemText(sensor));
}

// Builds the application object QtTest needs and runs every test slot. The moc include is required
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(OpenRecordingTest)
#include "OpenRecordingTest.moc"
