// Menus, control states and the status bar on the real main window: the order of the control-state
// refresh, the trigger controls around a run, menu checks read before a click, shortcuts of
// disabled menus, the sensor and wave-kind choices, the owner-drawn tabs, the status hints and the
// no-data reset after a rejected file, and how enabled, disabled and ticked controls look.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/TrackBar.h"
#include "recording/FormatSettings.h"
#include "viewers/core/SpectrumGlobals.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/LoopTurns.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/PixelCount.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>

using namespace testsupport;

// Qt Test case that drives the main window through its fixture; init runs setUp before each test
// slot and cleanup runs tearDown after it, so a test sees no open recording until it calls open
// itself.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void searchHidesTheSliderButLeavesTheTrackBarEnabled();
    void triggerControlsAreLockedWhileRunning();
    void singleCounterEditOnlyWhileStopped();
    void shortDataIsReportedOncePerFile();
    void waveformMenuMovesTheChannels();
    void sensorChoiceSelectsTheDisplayedChannels_data();
    void sensorChoiceSelectsTheDisplayedChannels();
    void waveKindFallsBackToRawWithoutFilter();
    void menuChecksAreReadBeforeTheClick();
    void shortcutsOfDisabledMenusDoNothing();
    void tabsAreDrawnByTheWindow();
    void statusHintsOfThePlaybackButtons();
    void rejectedFileResetsTheWindow();
    void disabledControlsShowGreyedText_data();
    void disabledControlsShowGreyedText();
    void tickOfTheSearchBoxIsPlain();

private:
    void open(const QStringList &args = {}, const QString &name = QStringLiteral("ctl.dat"));
    MainWindowFixture m_fixture;
    // A reference to the fixture's owning pointer rather than a copy of it, so it follows whatever
    // window the fixture stores there after each setUp.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void ControlsTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
}

void ControlsTest::cleanup()
{
    m_fixture.tearDown();
}

void ControlsTest::open(const QStringList &args, const QString &name)
{
    // Builds a recording from generator arguments and loads it through the open dialog, as a user
    // would.
    const QString path = makeRecordingFile(name, args);
    // A failing QVERIFY here returns only from open; the calling test still records the failure
    // but goes on to its next lines.
    QVERIFY(!path.isEmpty());
    // The recorder catches any message box the load raises while it is alive; open checks only
    // that a file ended up opened, not which boxes appeared.
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

void ControlsTest::searchHidesTheSliderButLeavesTheTrackBarEnabled()
{
    // The default generator arguments give a recording that loads without a box.
    open();
    // Ticking the box, without a run, is enough to bring the search look into effect.
    m_form->chkTrigSerch->setChecked(true);
    // Step 6 disables the track bar and hides its slider; step 10 enables it again.
    QVERIFY(m_form->TrackBar1->isEnabled());
    // With the search on, the slider is hidden and the pointer shows it cannot be dragged, even
    // though the track bar itself stays enabled.
    QVERIFY(!m_form->TrackBar1->sliderVisible());
    QCOMPARE(m_form->TrackBar1->cursor().shape(), Qt::ForbiddenCursor);
    QVERIFY(!m_form->cmbSpeed->isEnabled());
    QVERIFY(m_form->cmbTrigEdge->isEnabled());
    QVERIFY(m_form->imgTrig->isVisible());
    // Unticking restores the slider, the hand cursor and the speed list, and hides the trigger
    // image again.
    m_form->chkTrigSerch->setChecked(false);
    QVERIFY(m_form->TrackBar1->sliderVisible());
    QCOMPARE(m_form->TrackBar1->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(m_form->cmbSpeed->isEnabled());
    QVERIFY(!m_form->cmbTrigEdge->isEnabled());
    QVERIFY(!m_form->imgTrig->isVisible());
}

void ControlsTest::triggerControlsAreLockedWhileRunning()
{
    open({QStringLiteral("--samples"), QStringLiteral("100000")});
    // The search is on and the display is left at its default, so the trigger channel box starts
    // enabled; the run must turn it off.
    m_form->chkTrigSerch->setChecked(true);
    QVERIFY(m_form->cmbTrig->isEnabled());
    struct Seen {
        bool check, edge, mode, channel, fileOpen, calcMenu;
    } seen{};
    // LoopTurns calls this with a growing turn number while the run started below is going; at
    // turn 2 it snapshots the controls and then clicks Run/Stop to end that run.
    LoopTurns turns([&](int turn) {
        if (turn == 2) {
            seen = {m_form->chkTrigSerch->isEnabled(), m_form->cmbTrigEdge->isEnabled(),
                    m_form->cmbTrigMode->isEnabled(),  m_form->cmbTrig->isEnabled(),
                    m_form->menuFileOpen->isEnabled(), m_form->menuWavDisp->menuAction()->isEnabled()};
            m_form->btnRunStopClick();
        }
    });
    turns.start();
    // This click starts the run; it returns once the click made at turn 2 has stopped it.
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(!seen.check);
    QVERIFY(!seen.edge);
    QVERIFY(!seen.mode);
    QVERIFY(!seen.channel);
    QVERIFY(!seen.fileOpen);
    QVERIFY(!seen.calcMenu); // the Waveform menu is off during a search
    // Stopped again: all back.
    QVERIFY(m_form->chkTrigSerch->isEnabled());
    QVERIFY(m_form->cmbTrigEdge->isEnabled());
    QVERIFY(m_form->cmbTrigMode->isEnabled());
    QVERIFY(m_form->cmbTrig->isEnabled());
    QVERIFY(m_form->menuFileOpen->isEnabled());
}

void ControlsTest::singleCounterEditOnlyWhileStopped()
{
    open({QStringLiteral("--samples"), QStringLiteral("100000")});
    m_form->chkTrigSerch->setChecked(true);
    QVERIFY(!m_form->Edit2->isEnabled());
    // setCurrentIndex only moves the selection; cmbTrigModeSelect is called by hand to apply the
    // mode.
    m_form->cmbTrigMode->setCurrentIndex(1);
    m_form->cmbTrigModeSelect();
    // Trigger mode index 1 enables the counter edit and its label while stopped.
    QVERIFY(m_form->Edit2->isEnabled());
    QVERIFY(m_form->lblTrigSerched->isEnabled());
    bool editWhileRunning = true;
    LoopTurns turns([&](int turn) {
        if (turn == 2) {
            // Read mid-run; the counter must be locked while the run is going.
            editWhileRunning = m_form->Edit2->isEnabled();
            m_form->btnRunStopClick();
        }
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(!editWhileRunning);
    QVERIFY(m_form->Edit2->isEnabled());

    // Back to AUTO: the counter is cleared to "--".
    m_form->FTrigCount = 2;
    m_form->lblTrigSerched->setText(QStringLiteral("2"));
    m_form->cmbTrigMode->setCurrentIndex(0);
    m_form->cmbTrigModeSelect();
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("--"));
    QCOMPARE(m_form->FTrigCount, 0);
    QVERIFY(!m_form->Edit2->isEnabled());
}

void ControlsTest::shortDataIsReportedOncePerFile()
{
    const QString path =
        makeRecordingFile(QStringLiteral("short.dat"), {QStringLiteral("--samples"), QStringLiteral("1024")});
    QVERIFY(!path.isEmpty());
    // The same file is loaded twice; each pass has a fresh recorder, so the notice must come
    // exactly once for every load, not once per session.
    for (int load = 0; load < 2; ++load) {
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        m_form->UpdateControlStates(); // a later refresh does not repeat it
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0733")));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
        // With too few samples the recording opens, but playback, the track bar, speed and search
        // controls all stay disabled.
        QVERIFY(!m_form->btnRunStop->isEnabled());
        QVERIFY(!m_form->btnPlayFin->isEnabled());
        QVERIFY(!m_form->TrackBar1->isEnabled());
        QVERIFY(!m_form->cmbSpeed->isEnabled());
        QVERIFY(!m_form->chkTrigSerch->isEnabled());
    }
}

void ControlsTest::waveformMenuMovesTheChannels()
{
    open();
    // The handler is called with the menu item as its sender instead of triggering the action.
    m_form->mnuDispxxClick(m_form->mnuDispCh2);
    QVERIFY(m_form->mnuDispCh2->isChecked() && !m_form->mnuDispCh1->isChecked() && !m_form->mnuDispBoth->isChecked());
    QVERIFY(!m_form->FShowCh1 && m_form->FShowCh2);
    // Showing CH2 only moves both the cursor channel and the trigger channel to index 1 and locks
    // the cursor choice.
    QCOMPARE(m_form->FCursorCh, 1);
    QCOMPARE(m_form->FTrigCh, 1);
    QCOMPARE(m_form->cmbCursor->currentIndex(), 1);
    QCOMPARE(m_form->cmbTrig->currentIndex(), 1);
    QVERIFY(!m_form->cmbCursor->isEnabled());
    QVERIFY(m_form->imgCh2->isVisible() && !m_form->imgCh1->isVisible());
    // Both channel choices take the CH2 colour, and so do the trigger readout and marker place.
    const QColor skyBlue(166, 202, 240);
    QCOMPARE(m_form->cmbCursor->palette().color(QPalette::Base), skyBlue);
    QCOMPARE(m_form->cmbTrig->palette().color(QPalette::Base), skyBlue);
    QCOMPARE(m_form->lblTrigVal->palette().color(QPalette::WindowText), skyBlue);

    // With both channels shown, the cursor choice is free again; the trigger channel choice also
    // needs the search.
    m_form->mnuDispxxClick(m_form->mnuDispBoth);
    QVERIFY(m_form->cmbCursor->isEnabled());
    QVERIFY(!m_form->cmbTrig->isEnabled()); // the search is off
    m_form->chkTrigSerch->setChecked(true);
    // CH1 only keeps the trigger channel locked even with the search on; both channels plus the
    // search unlock it.
    m_form->mnuDispxxClick(m_form->mnuDispCh1);
    QVERIFY(!m_form->cmbTrig->isEnabled());
    m_form->mnuDispxxClick(m_form->mnuDispBoth);
    QVERIFY(m_form->cmbTrig->isEnabled());
    // Back to both channels, the cursor returns to channel 0 and its box to a yellow base.
    QCOMPARE(m_form->FCursorCh, 0);
    QCOMPARE(m_form->cmbCursor->palette().color(QPalette::Base), QColor(255, 255, 0));
}

void ControlsTest::sensorChoiceSelectsTheDisplayedChannels_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<bool>("ch1");
    QTest::addColumn<bool>("ch2");
    // Each row starts from CH2 only; the probe leaves that display unchanged, the other rows
    // switch it.
    QTest::newRow("probe keeps CH2 only") << 0 << false << true;
    QTest::newRow("accelerometer shows both") << 1 << true << true;
    QTest::newRow("MIC Hi shows both") << 4 << true << true;
    // Rows for indices 5 and 6 only exist because the test appends two sensor names before
    // opening.
    QTest::newRow("sensor 5 shows CH1") << 5 << true << false;
    QTest::newRow("sensor 6 shows CH1") << 6 << true << false;
}

void ControlsTest::sensorChoiceSelectsTheDisplayedChannels()
{
    QFETCH(int, sensor);
    QFETCH(bool, ch1);
    QFETCH(bool, ch2);
    // A language file may name seven sensors.
    m_form->cmbAttachedSensor->addItems({QStringLiteral("Sensor 5"), QStringLiteral("Sensor 6")});
    open();
    // CH2 only first, so a sensor that keeps the display can be told apart from one that sets it.
    m_form->mnuDispxxClick(m_form->mnuDispCh2);
    m_form->cmbAttachedSensor->setCurrentIndex(sensor);
    // Called by hand after setCurrentIndex, as with the trigger mode.
    m_form->cmbAttachedSensorSelect();
    QCOMPARE(m_form->FSensor, sensor);
    // The sensor label mirrors the text of the chosen list item.
    QCOMPARE(m_form->lblAttachedSensor->text(), m_form->cmbAttachedSensor->currentText());
    QCOMPARE(m_form->FShowCh1, ch1);
    QCOMPARE(m_form->FShowCh2, ch2);
}

void ControlsTest::waveKindFallsBackToRawWithoutFilter()
{
    open();
    // On the default recording, checking IFFT or BOTH does not stick: RAW ends up checked in its
    // place.
    for (QRadioButton *kind : {m_form->rdbIFFTW, m_form->rdbBothW}) {
        kind->setChecked(true);
        QVERIFY(m_form->rdbRawW->isChecked());
        QVERIFY(!kind->isChecked());
    }
    // Neither refused choice sets FKeepFrame.
    QVERIFY(!m_form->FKeepFrame);
}

void ControlsTest::menuChecksAreReadBeforeTheClick()
{
    open();
    // A click on an unchecked item checks it alone; a click on a checked one keeps it.
    m_form->mnuAMCh1->trigger();
    QVERIFY(m_form->mnuAMCh1->isChecked());
    QVERIFY(!m_form->mnuAMNone->isChecked());
    m_form->mnuAMCh1->trigger();
    QVERIFY(m_form->mnuAMCh1->isChecked());
    m_form->mnuAMBoth->trigger();
    QVERIFY(m_form->mnuAMBoth->isChecked() && !m_form->mnuAMCh1->isChecked());

    // FFT on and off again: None comes back only while X-Y is off.
    m_form->mnuFFT1->trigger();
    QVERIFY(m_form->mnuFFT1->isChecked() && !m_form->mnuWCNone->isChecked());
    QCOMPARE(g_FFTViewerOn, 1);
    m_form->mnuXY1->trigger();
    QVERIFY(m_form->mnuXY1->isChecked());
    QCOMPARE(g_XYViewerOn, 1);
    // Turning FFT off while X-Y is still on must not bring None back.
    m_form->mnuFFT1->trigger();
    QVERIFY(!m_form->mnuFFT1->isChecked());
    QCOMPARE(g_FFTViewerOn, 0);
    QVERIFY(!m_form->mnuWCNone->isChecked());
    // None clears both viewers and their checks at once.
    m_form->mnuWCNone->trigger();
    QVERIFY(m_form->mnuWCNone->isChecked() && !m_form->mnuXY1->isChecked() && !m_form->mnuFFT1->isChecked());
    QCOMPARE(g_XYViewerOn, 0);
}

void ControlsTest::shortcutsOfDisabledMenusDoNothing()
{
    // Key clicks reach the menu shortcuts only once the window is active.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_F5, Qt::ShiftModifier); // Measurement > CH1
    QTest::keyClick(m_form.get(), Qt::Key_F2, Qt::ShiftModifier); // Waveform > CH2
    // Before a file is open both menus are disabled, so their shortcuts change nothing.
    QVERIFY(!m_form->mnuAMCh1->isChecked());
    QVERIFY(!m_form->mnuDispCh2->isChecked());
    open();
    QTest::keyClick(m_form.get(), Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(m_form->mnuAMCh1->isChecked());
    QTest::keyClick(m_form.get(), Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(m_form->mnuDispCh2->isChecked());
    // The CH2 shortcut takes the same path as the menu, hiding CH1.
    QVERIFY(!m_form->FShowCh1);
}

void ControlsTest::tabsAreDrawnByTheWindow()
{
    QImage image(120, 24, QImage::Format_RGB32);
    // Red fill, so a pixel the tab painter never touches would fail the colour checks.
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        m_form->PageControl1DrawTab(painter, 0, QRect(0, 0, 60, 24), true);
        m_form->PageControl1DrawTab(painter, 1, QRect(60, 0, 60, 24), false);
    }
    // Active tab at the left on a dark background, inactive tab at the right on a light one.
    QCOMPARE(image.pixel(1, 1), qRgb(0x1E, 0x1E, 0x1E));
    QCOMPARE(image.pixel(61, 1), qRgb(0xEE, 0xF3, 0xEF));
    // Captions are found by contrast: light pixels on the active tab, dark pixels on the inactive
    // one.
    int light = 0, dark = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) light += qGray(image.pixel(x, y)) > 128;
        for (int x = 60; x < 120; ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY(light > 10); // a white caption on the active tab
    QVERIFY(dark > 10); // a black caption on the other
}

void ControlsTest::statusHintsOfThePlaybackButtons()
{
    // Delivers an Enter or Leave event straight to the widget without moving the real pointer.
    auto send = [](QWidget *w, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(w, &event);
    };
    // Before the first recording both buttons are disabled: the pointer over them shows no hint, and
    // leaving them does not wipe a status text that stands.
    for (QWidget *button : {static_cast<QWidget *>(m_form->btnRunStop), static_cast<QWidget *>(m_form->btnPlayFin)}) {
        QVERIFY(!button->isEnabled());
        send(button, QEvent::Enter);
        QCOMPARE(m_form->StatBarPanel0->property("iconIndex").toInt(), 0);
        QCOMPARE(m_form->StatBarPanel1->text(), QString());
        // A status text set between Enter and Leave must survive the Leave of a disabled button.
        m_form->SetStatusText(QStringLiteral("standing"));
        send(button, QEvent::Leave);
        QCOMPARE(m_form->StatBarPanel1->text(), QStringLiteral("standing"));
        m_form->SetStatusText(QString());
    }
    // Once a file is open the buttons are enabled: Enter shows an icon and a hint, Leave clears
    // both.
    open();
    send(m_form->btnRunStop, QEvent::Enter);
    QCOMPARE(m_form->StatBarPanel0->property("iconIndex").toInt(), 1);
    QCOMPARE(m_form->StatBarPanel1->text(), GetMsg(QStringLiteral("MSGI0750")));
    send(m_form->btnRunStop, QEvent::Leave);
    QCOMPARE(m_form->StatBarPanel0->property("iconIndex").toInt(), 0);
    QCOMPARE(m_form->StatBarPanel1->text(), QString());
    send(m_form->btnPlayFin, QEvent::Enter);
    QCOMPARE(m_form->StatBarPanel1->text(), GetMsg(QStringLiteral("MSGI0752")));
    send(m_form->btnPlayFin, QEvent::Leave);
    QCOMPARE(m_form->StatBarPanel1->text(), QString());
}

void ControlsTest::rejectedFileResetsTheWindow()
{
    open({QStringLiteral("--samples"), QStringLiteral("100000")});
    // Measurement and track bar position are moved first, so the reset after the rejected file can
    // be seen.
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    m_form->TrackBar1->setPosition(300);
    const QString bad =
        makeRecordingFile(QStringLiteral("bad.dat"), {QStringLiteral("--bad-hex"), QStringLiteral("ch1-vdiv")});
    QVERIFY(!bad.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, bad);
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY(!g_FileOpened);
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    // The reset writes "0", then its control refresh (search off) shows "--".
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("--"));
    QCOMPARE(m_form->FTrigCount, 0);
    // Each readout falls back to a "--" placeholder with its unit.
    QCOMPARE(m_form->lblCh1Div->text(), QStringLiteral("--V/div"));
    QCOMPARE(m_form->lblTimeDiv->text(), QStringLiteral("--S/div"));
    QCOMPARE(m_form->lblSample->text(), QStringLiteral("--S"));
    QCOMPARE(m_form->lblTrigVal->text(), QStringLiteral("--V"));
    QCOMPARE(m_form->lblHdrMeasStat->text(), QStringLiteral("--"));
    QVERIFY(m_form->mnuAMNone->isChecked() && !m_form->mnuAMBoth->isChecked());
    // The object name goes into the failure text so a failing menu can be told apart.
    for (QMenu *menu : {m_form->menuWavDisp, m_form->menuAutoMeasure, m_form->menuWavCalc, m_form->mnuPrint})
        QVERIFY2(!menu->menuAction()->isEnabled(), qPrintable(menu->objectName()));
    QVERIFY(!m_form->mnuCSV->isEnabled());
    QVERIFY(m_form->menuFileOpen->isEnabled());
    QVERIFY(m_form->mnuExit->isEnabled());
    QVERIFY(!m_form->TrackBar1->isEnabled());
    // Position and selection end both return to 0.
    QCOMPARE(m_form->TrackBar1->position(), 0);
    QCOMPARE(m_form->TrackBar1->selEnd(), 0);
    QVERIFY(!m_form->btnRunStop->isEnabled());
    QVERIFY(!m_form->chkTrigSerch->isEnabled() && !m_form->chkTrigSerch->isChecked());
    QCOMPARE(m_form->lblX1->text(), QStringLiteral("--"));
}

void ControlsTest::disabledControlsShowGreyedText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("layoutColour"); // its text while enabled

    // Expected text colours while enabled, per widget, checked within a tolerance of 16 below.
    const QColor navy(0, 0, 128), white(Qt::white), yellow(Qt::yellow);
    QTest::newRow("speed list") << QStringLiteral("cmbSpeed") << navy;
    QTest::newRow("trigger channel") << QStringLiteral("cmbTrig") << navy;
    QTest::newRow("trigger edge") << QStringLiteral("cmbTrigEdge") << navy;
    QTest::newRow("trigger mode") << QStringLiteral("cmbTrigMode") << navy;
    QTest::newRow("counter") << QStringLiteral("Edit2") << navy;
    QTest::newRow("counter caption") << QStringLiteral("Label9") << white;
    QTest::newRow("cursor channel") << QStringLiteral("cmbCursor") << navy;
    QTest::newRow("trigger search box") << QStringLiteral("chkTrigSerch") << white;
    QTest::newRow("RAW") << QStringLiteral("Label37") << yellow;
    QTest::newRow("IFFT") << QStringLiteral("Label39") << yellow;
    QTest::newRow("BOTH") << QStringLiteral("Label40") << yellow;
}

void ControlsTest::disabledControlsShowGreyedText()
{
    QFETCH(QString, name);
    QFETCH(QColor, layoutColour);
    // The Markers page is made current before grabbing the named widgets on it.
    m_form->PageControl1->setCurrentWidget(m_form->TabMarkers);
    auto *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // A check box's caption: its box is white whether or not it is enabled.
    QRect text;
    // For a check box only its caption rect is searched; other widgets keep a null rect.
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    widget->setEnabled(true);
    const QImage enabled = widget->grab().toImage();
    widget->setEnabled(false);
    const QImage disabled = widget->grab().toImage();
    QVERIFY2(pixelsNear(enabled, layoutColour, 16, text) > 0, "enabled, the text keeps the layout's colour");
    // Disabled, none of the layout colour may remain and some greyed text must appear.
    QCOMPARE(pixelsNear(disabled, layoutColour, 16, text), 0);
    QVERIFY2(pixelsNear(disabled, GreyedTextColour(), 16, text) > 0, "disabled, the text is greyed");
}

void ControlsTest::tickOfTheSearchBoxIsPlain()
{
    QCheckBox *box = m_form->chkTrigSerch;
    // Blocks the box's signals so setChecked changes only its look and runs no search handlers.
    const QSignalBlocker quiet(box);
    QStyleOptionButton option;
    option.initFrom(box);
    // Dark pixels are counted only inside the indicator, leaving the caption out.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    for (bool enabled : {true, false}) {
        box->setEnabled(enabled);
        box->setChecked(false);
        const int emptyDark = pixelsDarkerThan(box->grab().toImage(), 128, indicator);
        box->setChecked(true);
        const int tickedDark = pixelsDarkerThan(box->grab().toImage(), 128, indicator);
        // In both states, the tick must add at least six dark pixels over the empty box.
        QVERIFY2(tickedDark >= emptyDark + 6,
                 qPrintable(QStringLiteral("enabled %1: %2 dark pixels ticked, %3 empty")
                                .arg(enabled)
                                .arg(tickedDark)
                                .arg(emptyDark)));
    }
}

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
