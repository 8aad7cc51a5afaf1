// The real main window after start-up: its layout, menu bar, no-data state, the application-wide
// filter (Esc, minimize, track bar during playback, F1), Esc in menus, file dialogs and message
// boxes, and closing.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "platform/ProgramDir.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrackBar.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QWindow>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace testsupport;

// Every test works on a fresh main window, because init and cleanup run around each test function
// and around each of its data rows.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clientAreaAndCaption();
    void componentsAtTheirPlaces_data();
    void componentsAtTheirPlaces();
    void coloursAndFonts();
    void captionsAndItems();
    void headerLabelsKeepTheirRightEdge();
    void readoutsEndWhereLaidOut();
    void infoValuesStayClearOfTheirCaptions();
    void menuTree_data();
    void menuTree();
    void noDataStateAfterStart();
    void stateFieldDefaults();
    void counterTakesDigitsOnly();
    void counterCommitsWhenFocusMovesOnInTheProgram_data();
    void counterCommitsWhenFocusMovesOnInTheProgram();
    void counterIsLeftOnlyWhenFocusMovesOnFromTheMenuBar();
    void counterTakesOnlyDigitsAsTypedButPastedTextAsItIs();
    void filterDecidesPerEvent_data();
    void filterDecidesPerEvent();
    void escapeNeverClosesADialog();
    void escClosesAnOpenMenuAndTheNextClickCounts();
    void escClosesFileDialogsAndMessageBoxes_data();
    void escClosesFileDialogsAndMessageBoxes();
    void escOnTheWindowRunsNothing();
    void minimizeIsUndone();
    void trackBarKeysOnlyWhileStopped();
    void disabledMenuShortcutsDoNothing();
    void closingWithLockedParameterFileWarns();
    void closingStopsPlaybackAndKeepsPosition();

private:
    MainWindowFixture m_fixture;
    // This is a reference to the fixture's owning pointer rather than a copy, so it always sees
    // the window setUp made; it must be declared after m_fixture because members are initialised
    // in declaration order.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void MainWindowTest::init()
{
    // Builds the window for the coming test, so no state carries over from an earlier one.
    m_fixture.setUp();
}

void MainWindowTest::cleanup()
{
    // Destroys what setUp made, after every data row as well.
    m_fixture.tearDown();
}

void MainWindowTest::clientAreaAndCaption()
{
    // With no language file read, the design caption is kept.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("VELTRASCAN Data Analyzer"));
    QCOMPARE(m_form->centralWidget()->size(), QSize(1102, 586));
    // The client area sits right under the menu bar and the window cannot be resized.
    QCOMPARE(m_form->centralWidget()->y(), m_form->menuBar()->height());
    // Equal minimum and maximum sizes fix the window's size; the title bar offers minimise but not
    // maximise.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void MainWindowTest::componentsAtTheirPlaces_data()
{
    // Each row pairs an object name with its design geometry relative to its parent widget, and
    // the name also serves as the row's tag.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    const struct {
        const char *name;
        QRect geometry;
    } rows[] = {
        {"ImageGraph", {34, 35, 1024, 257}},  {"Image2", {540, 292, 13, 25}},       {"imgX1", {473, 292, 13, 25}},
        {"imgX2", {217, 292, 13, 25}},        {"imgY1", {1064, 51, 25, 13}},        {"imgY2", {1064, 204, 25, 13}},
        {"imgTrig", {1064, 113, 25, 13}},     {"imgCh1", {44, 72, 25, 13}},         {"imgCh2", {44, 104, 25, 13}},
        {"ImgRun", {8, 424, 168, 42}},        {"ImgStop", {8, 463, 168, 42}},       {"pnlSetting", {1, 10, 1100, 19}},
        {"Panel6", {20, 323, 1078, 42}},      {"TrackBar1", {0, 0, 1058, 22}},      {"pnlCursor", {0, 371, 1102, 195}},
        {"PageControl1", {32, 13, 502, 166}}, {"Panel2", {540, 33, 449, 145}},      {"btnRunStop", {13, 16, 48, 48}},
        {"btnPlayFin", {65, 16, 48, 48}},     {"grpIFFTWctrl", {995, 26, 72, 152}}, {"StatBar", {0, 566, 1102, 20}},
        {"Panel4", {124, 40, 309, 90}},
    };
    for (const auto &row : rows) QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.geometry;
}

void MainWindowTest::componentsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // Markers may have been placed already (cursor positions); the design place is their size.
    auto *widget = m_form->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    // Markers may already have moved to cursor positions, so only their size is compared; every
    // other component must sit exactly at its design rectangle.
    if (name.startsWith(QStringLiteral("imgX")) || name.startsWith(QStringLiteral("imgY")) ||
        name == QStringLiteral("imgTrig") || name.startsWith(QStringLiteral("imgCh")))
        QCOMPARE(widget->size(), geometry.size());
    else
        QCOMPARE(widget->geometry(), geometry);
}

void MainWindowTest::coloursAndFonts()
{
    // The text colour as the widget's palette reports it.
    const auto textColour = [](QWidget *w) { return w->palette().color(QPalette::WindowText); };
    // The window font is IPAPGothic at 12 pixels, while the tab control and the readout and
    // caption labels use Tahoma at the same pixel size.
    QCOMPARE(m_form->font().family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(m_form->font().pixelSize(), 12);
    QCOMPARE(m_form->PageControl1->font().family(), QStringLiteral("Tahoma"));
    for (const QLabel *label : {m_form->lblCH1Max, m_form->Label28, m_form->lblX1, m_form->lblL1}) {
        QCOMPARE(label->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(label->font().pixelSize(), 12);
    }
    // The central area is black and the cursor panel dark grey; the label colours follow the
    // channel colours named in the line comments.
    QCOMPARE(m_form->centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 0));
    QCOMPARE(m_form->pnlCursor->palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
    QCOMPARE(textColour(m_form->lblCh1), QColor(255, 255, 0)); // CH1 yellow
    QCOMPARE(textColour(m_form->lblCh2Div), QColor(0, 255, 255)); // CH2 aqua
    QCOMPARE(textColour(m_form->lblTimeDiv), QColor(0, 255, 0)); // lime
    QCOMPARE(textColour(m_form->Label21), QColor(0, 255, 255));
    QCOMPARE(textColour(m_form->Label28), QColor(255, 255, 0));
    QCOMPARE(m_form->cmbAttachedSensor->palette().color(QPalette::Text), QColor(0xF0, 0xF0, 0xF0));
    // The "Fixed" mark is red once it is made opaque.
    QCOMPARE(m_form->Label12->palette().color(QPalette::Window), QColor(240, 0, 0));
}

void MainWindowTest::headerLabelsKeepTheirRightEdge()
{
    // The labels the header display writes are right-aligned: a longer text grows to the left.
    for (QLabel *label :
         {m_form->lblCh1Div,         m_form->lblCh1Att,     m_form->lblCh1Cpl,        m_form->lblCh2Div,
          m_form->lblCh2Att,         m_form->lblCh2Cpl,     m_form->lblTimeDiv,       m_form->lblSample,
          m_form->lblHdrCh1Pos,      m_form->lblHdrCh2Pos,  m_form->lblHdrSampleTime, m_form->lblHdrMesTime,
          m_form->lblHdrTrigSetting, m_form->lblHdrStartCh, m_form->lblHdrStartEdge,  m_form->lblHdrStartLevel,
          m_form->lblHdrEndCh,       m_form->lblHdrEndEdge, m_form->lblHdrEndLevel,   m_form->lblHdrMeasStat}) {
        // Each label must be right-aligned; its right edge is taken before ShowHeaderInfo(0)
        // rewrites the header texts and must be the same afterwards.
        QVERIFY2(label->alignment() & Qt::AlignRight, qPrintable(label->objectName()));
        const int right = label->geometry().right();
        m_form->ShowHeaderInfo(0);
        QCOMPARE(label->geometry().right(), right);
    }
}

void MainWindowTest::readoutsEndWhereLaidOut()
{
    // One window for the whole table: right edge (left + width, where the text ends) and top of
    // every right-aligned readout.
    const struct {
        const char *parent;
        int right;
        std::initializer_list<std::pair<const char *, int>> labels; // name, top
    } columns[] = {
        {"pnlSetting", 795, {{"lblTrigVal", 3}}},
        {"TabMarkers", 216, {{"lblX1", 44}, {"lblX2", 62}, {"lblDX1", 81}, {"lblFreqVal", 101}}},
        {"TabMarkers", 434, {{"lblY1", 44}, {"lblY2", 62}, {"lblDY1", 81}}},
        {"TabMeasurement",
         146,
         {{"lblCH1Max", 9},
          {"lblCH1Min", 26},
          {"lblCH1PP", 44},
          {"lblCH1Mean", 62},
          {"lblCh1Avg", 80},
          {"lblCH1Fpeak", 98},
          {"lblCH1FMax", 116}}},
        {"TabMeasurement",
         336,
         {{"lblCH2Max", 9},
          {"lblCH2Min", 26},
          {"lblCH2PP", 44},
          {"lblCH2Mean", 62},
          {"lblCh2Avg", 80},
          {"lblCH2Fpeak", 98},
          {"lblCH2FMax", 116}}},
        // Laid out from x 207 and 471 with "--", 8 pixels wide.
        {"TabInfo",
         215,
         {{"lblHdrCh1Pos", 9},
          {"lblHdrCh2Pos", 27},
          {"lblHdrTrigSetting", 45},
          {"lblHdrStartCh", 63},
          {"lblHdrStartEdge", 81},
          {"lblHdrStartLevel", 99}}},
        {"TabInfo",
         479,
         {{"lblHdrMesTime", 9},
          {"lblHdrSampleTime", 27},
          {"lblHdrMeasStat", 45},
          {"lblHdrEndCh", 63},
          {"lblHdrEndEdge", 81},
          {"lblHdrEndLevel", 99}}},
    };
    // A long readout with sign, thousands separator and unit, used to see how each label grows.
    const QString text = QStringLiteral("-1,234.56 mV");
    for (const auto &column : columns) {
        for (const auto &[name, top] : column.labels) {
            auto *label = m_form->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY2(label, name);
            QVERIFY2(label->parentWidget()->objectName() == QLatin1String(column.parent), name);
            QVERIFY2(label->alignment() & Qt::AlignRight, name);
            // x() + width() is the first pixel past the label, whereas QRect::right() would give
            // one less, which is why the table's right edges are compared this way.
            QVERIFY2(label->x() + label->width() == column.right,
                     qPrintable(QStringLiteral("%1 ends at %2").arg(name).arg(label->x() + label->width())));
            QVERIFY2(label->y() == top, name);
            // A long text grows to the left and is shown whole; the right edge stays.
            label->setText(text);
            QVERIFY2(label->x() + label->width() == column.right, name);
            // The label must be at least as wide as the text's advance, so none of the text is cut
            // off.
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(text), name);
        }
    }
}

void MainWindowTest::infoValuesStayClearOfTheirCaptions()
{
    // The longest built-in texts of the Info tab's values end at the value column and start at least
    // a blank's width right of their captions' ends.
    const struct {
        QLabel *caption;
        QLabel *value;
        QString text;
    } rows[] = {
        {m_form->Label33, m_form->lblHdrTrigSetting, QStringLiteral("Time measurement")},
        {m_form->Label33, m_form->lblHdrTrigSetting, QStringLiteral("Start & end trigger")},
        {m_form->Label19, m_form->lblHdrCh1Pos, QStringLiteral("-1,234.56 mV")},
        {m_form->Label2, m_form->lblHdrSampleTime, QStringLiteral("10uS (100KHz)")},
    };
    for (const auto &row : rows) {
        row.value->setText(row.text);
        // The text's left end is the label's right edge minus the text's advance, since the label
        // is right-aligned.
        const int textLeft = row.value->x() + row.value->width() - row.value->fontMetrics().horizontalAdvance(row.text);
        // The caption's text ends at its left edge plus its text's advance, whatever the caption
        // label's own width is.
        const int captionRight = row.caption->x() + row.caption->fontMetrics().horizontalAdvance(row.caption->text());
        // The gap must be at least as wide as one blank in the value's font.
        QVERIFY2(textLeft - captionRight >= row.value->fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                 qPrintable(row.text));
    }
}

void MainWindowTest::captionsAndItems()
{
    const auto items = [](QComboBox *combo) {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
        return list;
    };
    // The speed items are six multipliers from 1 to 1000, each prefixed by the same non-ASCII
    // character.
    QCOMPARE(items(m_form->cmbSpeed),
             (QStringList{QStringLiteral("\uFF38 1"), QStringLiteral("\uFF38 10"), QStringLiteral("\uFF38 50"),
                          QStringLiteral("\uFF38 100"), QStringLiteral("\uFF38 500"), QStringLiteral("\uFF38 1000")}));
    QCOMPARE(items(m_form->cmbAttachedSensor),
             (QStringList{QStringLiteral("Probe"), QStringLiteral("Accelerometer 4G"),
                          QStringLiteral("Accelerometer 12G"), QStringLiteral("MIC Lo"), QStringLiteral("MIC Hi")}));
    QCOMPARE(items(m_form->cmbTrigEdge),
             (QStringList{QStringLiteral("RISE"), QStringLiteral("FALL"), QStringLiteral("BOTH")}));
    QCOMPARE(items(m_form->cmbTrigMode), (QStringList{QStringLiteral("AUTO"), QStringLiteral("SINGLE")}));
    QCOMPARE(items(m_form->cmbTrig), (QStringList{QStringLiteral("CH1"), QStringLiteral("CH2")}));
    QCOMPARE(items(m_form->cmbCursor), (QStringList{QStringLiteral("CH1"), QStringLiteral("CH2")}));
    // The counter box starts at 9999 and takes at most seven characters.
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("9999"));
    QCOMPARE(m_form->Edit2->maxLength(), 7);
    // There are four tabs, the last one being the debug page, and the Info tab is selected at
    // start.
    QCOMPARE(m_form->PageControl1->count(), 4);
    QCOMPARE(m_form->PageControl1->tabText(0), QStringLiteral("Measurement"));
    QCOMPARE(m_form->PageControl1->tabText(3), QStringLiteral("#debug"));
    QCOMPARE(m_form->PageControl1->currentWidget(), m_form->TabInfo);
    QCOMPARE(m_form->lblDX->text(), QStringLiteral("\u22BFX"));
    for (QLabel *label : m_form->lblTime) QCOMPARE(label->text(), QStringLiteral("--"));
    // The nine time labels must be named lblTime1 to lblTime9 in array order and sit at these x
    // positions.
    const int xs[9] = {8, 155, 282, 413, 540, 670, 802, 932, 1061};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(m_form->lblTime[i]->objectName(), QStringLiteral("lblTime%1").arg(i + 1));
        QCOMPARE(m_form->lblTime[i]->x(), xs[i]);
    }
}

void MainWindowTest::menuTree_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");

    // Each row names a menu item, its parent menu, its caption and its shortcut; items without a
    // shortcut have an empty sequence.
    const struct {
        const char *item, *menu, *caption;
        QKeySequence shortcut;
    } rows[] = {
        {"menuFileOpen", "menuDataFile", "Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuPrtNormal", "mnuPrint", "Color", {}},
        {"mnuPrtInverse", "mnuPrint", "Monochrome", {}},
        {"mnuCSV", "menuDataFile", "CSV Output", {}},
        {"mnuExit", "menuDataFile", "Exit", {}},
        {"mnuDispCh1", "menuWavDisp", "CH1", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {"mnuDispCh2", "menuWavDisp", "CH2", QKeySequence(Qt::SHIFT | Qt::Key_F2)},
        {"mnuDispBoth", "menuWavDisp", "BOTH", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"mnuAMNone", "menuAutoMeasure", "None", QKeySequence(Qt::SHIFT | Qt::Key_F4)},
        {"mnuAMCh1", "menuAutoMeasure", "CH1", QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {"mnuAMCh2", "menuAutoMeasure", "CH2", QKeySequence(Qt::SHIFT | Qt::Key_F6)},
        {"mnuAMBoth", "menuAutoMeasure", "BOTH", QKeySequence(Qt::SHIFT | Qt::Key_F7)},
        {"mnuWCNone", "menuWavCalc", "None", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
        {"mnuFFT1", "menuWavCalc", "FFT", QKeySequence(Qt::SHIFT | Qt::Key_F9)},
        {"mnuXY1", "menuWavCalc", "X-Y", QKeySequence(Qt::SHIFT | Qt::Key_F10)},
    };
    for (const auto &row : rows)
        QTest::newRow(row.item) << QString::fromLatin1(row.item) << QString::fromLatin1(row.menu)
                                << QString::fromLatin1(row.caption) << row.shortcut;
}

void MainWindowTest::menuTree()
{
    QFETCH(QString, item);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    auto *parent = m_form->findChild<QMenu *>(menu);
    QVERIFY2(parent, qPrintable(menu));
    QAction *action = nullptr;
    // The item must be a direct action of the named menu; searching that menu's actions rather
    // than the whole window catches an item placed under the wrong menu.
    for (QAction *a : parent->actions())
        if (a->objectName() == item)
            action = a;
    QVERIFY2(action, qPrintable(item));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);

    // The menu bar in its order.
    QStringList top;
    // The menu bar's titles, with their shortcut markers, are checked in order on every row.
    for (QAction *a : m_form->menuBar()->actions()) top << a->text();
    QCOMPARE(top,
             (QStringList{QStringLiteral("File(&F)"), QStringLiteral("Waveform(&W)"), QStringLiteral("Measurement(&A)"),
                          QStringLiteral("Calculation(&C)"), QStringLiteral("Language(&L)")}));
}

void MainWindowTest::noDataStateAfterStart()
{
    // Right after start no file is open, no short-data warning has been given, and the view is in
    // its no-data state.
    QVERIFY(!g_FileOpened);
    QVERIFY(!g_ShortDataWarned);
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    QVERIFY(g_StartupOK);

    // Only File, Open and Exit are usable; Print, CSV output and every item of the three waveform
    // menus are disabled.
    QVERIFY(m_form->menuDataFile->menuAction()->isEnabled());
    QVERIFY(m_form->menuFileOpen->isEnabled());
    QVERIFY(m_form->mnuExit->isEnabled());
    QVERIFY(!m_form->mnuPrint->menuAction()->isEnabled());
    QVERIFY(!m_form->mnuCSV->isEnabled());
    for (QMenu *menu : {m_form->menuWavDisp, m_form->menuAutoMeasure, m_form->menuWavCalc}) {
        QVERIFY2(!menu->menuAction()->isEnabled(), qPrintable(menu->objectName()));
        for (QAction *item : menu->actions()) QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    }
    // The None items are the checked choices in the measurement and calculation menus.
    QVERIFY(m_form->mnuWCNone->isChecked());
    QVERIFY(m_form->mnuAMNone->isChecked());
    QVERIFY(!m_form->mnuAMCh1->isChecked() && !m_form->mnuFFT1->isChecked() && !m_form->mnuXY1->isChecked());

    // The playback buttons, the cursor and speed lists and the trigger search box are disabled,
    // and the track bar is disabled at position 0 with a range of 0 to 1058.
    QVERIFY(!m_form->btnRunStop->isEnabled());
    QVERIFY(!m_form->btnPlayFin->isEnabled());
    QVERIFY(!m_form->cmbCursor->isEnabled());
    QVERIFY(!m_form->cmbSpeed->isEnabled());
    QVERIFY(!m_form->chkTrigSerch->isEnabled());
    QVERIFY(!m_form->TrackBar1->isEnabled());
    QCOMPARE(m_form->TrackBar1->min(), 0);
    QCOMPARE(m_form->TrackBar1->max(), 1058);
    QCOMPARE(m_form->TrackBar1->position(), 0);
    QCOMPARE(m_form->TrackBar1->selStart(), 0);
    for (QWidget *w : std::initializer_list<QWidget *>{m_form->rdbRawW, m_form->rdbIFFTW, m_form->rdbBothW,
                                                       m_form->Label37, m_form->Label39, m_form->Label40})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(m_form->rdbRawW->isChecked());

    // The debug page and its controls are hidden; so are the trigger marker and channel markers.
    QVERIFY(!m_form->PageControl1->isTabVisible(m_form->PageControl1->indexOf(m_form->TabSheet1)));
    QVERIFY(m_form->Panel3->isHidden());
    QVERIFY(m_form->CheckBox1->isHidden());
    QVERIFY(m_form->imgTrig->isHidden());
    QVERIFY(m_form->imgCh1->isHidden() && m_form->imgCh2->isHidden());
    QVERIFY(m_form->ImgRun->isHidden() && m_form->ImgStop->isHidden());
    // The time labels and the measurement readouts stay hidden in the no-data state.
    for (QLabel *label : m_form->lblTime) QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
    for (QLabel *label : {m_form->lblCH1Max, m_form->lblCH2Max, m_form->lblCh1Avg, m_form->lblCH2FMax})
        QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
}

void MainWindowTest::stateFieldDefaults()
{
    // The fields are read through a const reference, so the checks cannot change the window.
    const TForm1 &f = *m_form;
    // FExeDir is the program folder with a trailing slash, so a file name can be appended to it
    // directly.
    QCOMPARE(f.FExeDir, ProgramDir());
    QVERIFY(f.FExeDir.endsWith(QLatin1Char('/')));
    QCOMPARE(f.FVersionSuffix, QString());
    // The header buffer is 72 bytes long from the start, before any file is read.
    QCOMPARE(int(f.FHeaderBytes.size()), 72);
    QCOMPARE(f.FFileType, 0);
    QCOMPARE(f.FSpeedIndex, 0);
    QCOMPARE(f.FTrigChRun, TrigChNone);
    QCOMPARE(f.FTrigChPrev, TrigChNone);
    QCOMPARE(f.FSensor, 0);
    QVERIFY(!f.FTrigSearch && !f.FPaused && !f.FRestartPending && !f.FSkipMeanHistory && !f.FKeepFrame);
    QCOMPARE(f.FDLHeader.Kind, QStringLiteral("DL"));
    QCOMPARE(f.FDLHeader.MeasTime, qint64(1));
    QCOMPARE(f.FDLHeader.DataBytes, qint64(0));
    QCOMPARE(double(f.FDLHeader.FullScale[1]), 0.001);
    QCOMPARE(f.FPTHeader.Kind, QStringLiteral("PT"));
    QCOMPARE(f.FPTHeader.Count, 524288);
    QCOMPARE(double(f.FPTHeader.FullScale[0]), 0.001);
    // The locale is in place after start, and GetMsg gives the built-in English text for a message
    // ID.
    QVERIFY(g_Locale != nullptr);
    QCOMPARE(GetMsg(QStringLiteral("MSGE0734")), QStringLiteral("The selected file was not found"));
}

void MainWindowTest::counterTakesDigitsOnly()
{
    // Typing "12a-3.45678901" keeps only the digits 1 2 3 4 5 6 7 8 9 0 1, and the seven-character
    // limit leaves "1234567".
    m_form->Edit2->clear();
    QTest::keyClicks(m_form->Edit2, QStringLiteral("12a-3.45678901"));
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("1234567"));
    // The count is right-aligned in its box.
    QVERIFY(m_form->Edit2->alignment() & Qt::AlignRight);
}

void MainWindowTest::counterCommitsWhenFocusMovesOnInTheProgram_data()
{
    // Each row gives a focus reason and the text expected after a focus-out with "0" in the box:
    // leaving for another control commits, while switching programs, opening a menu or going to
    // the menu bar does not.
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("after");
    QTest::newRow("tab to the next control") << int(Qt::TabFocusReason) << QStringLiteral("1");
    QTest::newRow("click on another control") << int(Qt::MouseFocusReason) << QStringLiteral("1");
    QTest::newRow("another program's window") << int(Qt::ActiveWindowFocusReason) << QStringLiteral("0");
    QTest::newRow("a menu opens") << int(Qt::PopupFocusReason) << QStringLiteral("0");
    QTest::newRow("Alt to the menu bar") << int(Qt::MenuBarFocusReason) << QStringLiteral("0");
}

void MainWindowTest::counterCommitsWhenFocusMovesOnInTheProgram()
{
    QFETCH(int, reason);
    QFETCH(QString, after);
    m_form->Edit2->setText(QStringLiteral("0"));
    // A synthetic focus-out with the row's reason is sent straight to the box, so no real focus
    // change takes place.
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(m_form->Edit2, &out);
    // A committed 0 becomes the smallest count, 1.
    QCOMPARE(m_form->Edit2->text(), after);

    // Only the left button selects the whole text.
    m_form->Edit2->setText(QStringLiteral("1234"));
    // The right click must leave no selection, while the left click selects the whole text.
    m_form->Edit2->deselect();
    QTest::mouseClick(m_form->Edit2, Qt::RightButton);
    QVERIFY(!m_form->Edit2->hasSelectedText());
    QTest::mouseClick(m_form->Edit2, Qt::LeftButton);
    QCOMPARE(m_form->Edit2->selectedText(), QStringLiteral("1234"));
}

void MainWindowTest::counterIsLeftOnlyWhenFocusMovesOnFromTheMenuBar()
{
    // This test needs real focus, so the window is shown and made active first.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The test programs share one X display: another program's window may take the focus first.
    QTRY_VERIFY_WITH_TIMEOUT((m_form->activateWindow(), m_form->isActiveWindow()), 20000);
    QLineEdit *edit = m_form->Edit2;
    QWidget *other = m_form->cmbAttachedSensor;
    // Moves the focus with the given reason and waits until the platform has delivered it.
    const auto focusOn = [](QWidget *w, Qt::FocusReason reason) {
        w->setFocus(reason);
        QTRY_VERIFY(w->hasFocus());
    };

    // Alt and back again (Esc): the box keeps its text and nothing was committed.
    focusOn(edit, Qt::MouseFocusReason);
    edit->setText(QStringLiteral("0"));
    focusOn(m_form->menuBar(), Qt::MenuBarFocusReason);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    // Coming back from the menu bar leaves "0" uncommitted.
    focusOn(edit, Qt::MenuBarFocusReason);
    QCOMPARE(edit->text(), QStringLiteral("0"));

    // Alt, then on to another control: the box is left then, and commits.
    focusOn(m_form->menuBar(), Qt::MenuBarFocusReason);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    // Only when focus goes on from the menu bar to another control does the box commit, turning 0
    // into 1 and setting FTrigCountLimit.
    focusOn(other, Qt::MouseFocusReason);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(m_form->FTrigCountLimit, 1);
}

void MainWindowTest::counterTakesOnlyDigitsAsTypedButPastedTextAsItIs()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The test programs share one X display: another program's window may take the focus first.
    QTRY_VERIFY_WITH_TIMEOUT((m_form->activateWindow(), m_form->isActiveWindow()), 20000);
    QLineEdit *edit = m_form->Edit2;
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    // Each case types into an emptied box and may paste after that; it then checks the shown text,
    // and afterwards the text and the limit once Edit2Exit has committed.
    const struct {
        const char *typed; // typed into the emptied box
        const char *pasted; // then pasted at the end (nullptr: nothing)
        const char *shown; // the box's text before the commit
        const char *committed;
        int limit;
    } cases[] = {
        {"-5x1 2", nullptr, "512", "512", 512},
        {"", "-5", "-5", "1", 1}, // a pasted negative number is taken, and committed as 1
        {"", "abc", "abc", "1", 1},
        {"", "12345678", "1234567", "1234567", 1234567}, // seven characters at most, pasted too
        {"", " 42", " 42", "42", 42},
    };
    for (const auto &c : cases) {
        edit->clear();
        // Typed keys go through the digit filter, so "-5x1 2" shows as "512".
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Pasted text passes by that filter but not by the length limit, so "12345678" is cut to
        // seven characters.
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            edit->paste(); // what the context menu's Paste and the paste keys run
        }
        QCOMPARE(edit->text(), QString::fromLatin1(c.shown));
        // Edit2Exit commits the text: a negative or non-numeric text becomes 1, and " 42" is read
        // as 42 with the blank dropped.
        m_form->Edit2Exit();
        QCOMPARE(edit->text(), QString::fromLatin1(c.committed));
        QCOMPARE(m_form->FTrigCountLimit, c.limit);
    }
}

void MainWindowTest::filterDecidesPerEvent_data()
{
    // 0 the window, 1 the track bar, 2 the run button, 3 a message box, 4 a drop-down list of the window;
    // 5 the window and 6 a message box as the platform's windows that keys come to first
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("swallowed");

    // Esc is swallowed everywhere except in a message box, so message boxes still close on it; F1
    // is swallowed; track bar keys and wheel turns are swallowed only while playback runs, that is
    // with FStopped false; other keys, and wheel turns elsewhere, pass.
    const int press = QEvent::KeyPress;
    const int release = QEvent::KeyRelease;
    QTest::newRow("Esc on the window") << 0 << press << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Esc on the run button") << 2 << press << int(Qt::Key_Escape) << true << true;
    // ShortcutOverride is the event Qt sends before a key press to ask whether a widget takes the
    // key itself, and for Esc it is swallowed as well.
    QTest::newRow("Esc shortcut check") << 2 << int(QEvent::ShortcutOverride) << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Esc in a message box") << 3 << press << int(Qt::Key_Escape) << true << false;
    QTest::newRow("Esc in the window's drop-down list") << 4 << press << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Esc to the window from the platform") << 5 << press << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Esc to a message box from the platform") << 6 << press << int(Qt::Key_Escape) << true << false;
    QTest::newRow("F1") << 0 << press << int(Qt::Key_F1) << true << true;
    QTest::newRow("other key on the window") << 0 << press << int(Qt::Key_Right) << false << false;
    QTest::newRow("track bar key while running") << 1 << press << int(Qt::Key_Right) << false << true;
    QTest::newRow("track bar key up while running") << 1 << release << int(Qt::Key_Right) << false << true;
    QTest::newRow("track bar key while stopped") << 1 << press << int(Qt::Key_Right) << true << false;
    QTest::newRow("track bar key up while stopped") << 1 << release << int(Qt::Key_Right) << true << false;
    QTest::newRow("track bar wheel while running") << 1 << int(QEvent::Wheel) << 0 << false << true;
    QTest::newRow("track bar wheel while stopped") << 1 << int(QEvent::Wheel) << 0 << true << false;
    QTest::newRow("wheel elsewhere while running") << 0 << int(QEvent::Wheel) << 0 << false << false;
}

void MainWindowTest::filterDecidesPerEvent()
{
    QFETCH(int, target);
    QFETCH(int, eventType);
    QFETCH(int, key);
    QFETCH(bool, stopped);
    QFETCH(bool, swallowed);

    // A real message box is needed so that both its widget and its platform window can serve as
    // targets.
    QMessageBox box;
    box.winId(); // gives the box its platform window
    // Targets 5 and 6 are QWindow objects, the first receivers of platform key events, not the
    // widgets.
    QObject *watched = target == 0 ? static_cast<QObject *>(m_form.get())
        : target == 1              ? static_cast<QObject *>(m_form->TrackBar1)
        : target == 2              ? static_cast<QObject *>(m_form->btnRunStop)
        : target == 3              ? static_cast<QObject *>(&box)
        : target == 4              ? static_cast<QObject *>(m_form->cmbTrig->view())
        : target == 5              ? static_cast<QObject *>(m_form->windowHandle())
                                   : static_cast<QObject *>(box.windowHandle());
    // FStopped is set directly, so the filter sees the row's playback state.
    m_form->FStopped = stopped;
    std::unique_ptr<QEvent> event;
    // A wheel event turning up by 120 eighths of a degree, which is one step; any other type
    // becomes a key event with no modifiers.
    if (eventType == QEvent::Wheel)
        event = std::make_unique<QWheelEvent>(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                                              Qt::NoModifier, Qt::NoScrollPhase, false);
    else
        event = std::make_unique<QKeyEvent>(QEvent::Type(eventType), key, Qt::NoModifier);
    // The filter is called directly, and its return value, true for a swallowed event, must match
    // the row.
    QCOMPARE(m_form->AppMessageFilter(watched, event.get()), swallowed);
}

void MainWindowTest::escapeNeverClosesADialog()
{
    // A plain dialog owned by the window; Esc must not reject it, and reject() closes it
    // afterwards so that no window is left open.
    QDialog dialog(m_form.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.reject();
}

// Keys in the tests below come as the platform delivers them: to the window that has the keyboard
// focus, which hands them to an open pop-up or to its focus widget.

void MainWindowTest::escClosesAnOpenMenuAndTheNextClickCounts()
{
    // The window must be active so that key clicks sent to its platform window reach the open
    // menu.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QWindow *window = m_form->windowHandle();
    QMenuBar *bar = m_form->menuBar();
    QAction *file = bar->actions().first();
    QMenu *menu = file->menu();

    bar->setActiveAction(file); // the File menu drops down as on a click on its title
    QTRY_VERIFY(menu->isVisible());
    // Esc sent to the window, as the platform would send it, closes the drop-down File menu.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    // The title stays marked for the keyboard; a second Esc leaves the menu bar.
    QCOMPARE(bar->activeAction(), file);
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(bar->activeAction(), nullptr);

    // With the menu closed by Esc, the next click reaches its control.
    bar->setActiveAction(file);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QTabBar *tabs = m_form->PageControl1->tabBar();
    const int markers = m_form->PageControl1->indexOf(m_form->TabMarkers);
    QVERIFY(m_form->PageControl1->currentIndex() != markers);
    // The click goes to the platform window, so the tab's centre is mapped from the tab bar into
    // window coordinates; the Markers tab becoming current shows that the closed menu did not take
    // the click.
    QTest::mouseClick(window, Qt::LeftButton, {}, tabs->mapTo(m_form.get(), tabs->tabRect(markers).center()));
    QCOMPARE(m_form->PageControl1->currentIndex(), markers);
}

void MainWindowTest::escClosesFileDialogsAndMessageBoxes_data()
{
    QTest::addColumn<int>("kind"); // 0 a message box, 1 File > Open, 2 a save dialog
    QTest::newRow("message box") << 0;
    QTest::newRow("open dialog") << 1;
    QTest::newRow("save dialog") << 2;
}

void MainWindowTest::escClosesFileDialogsAndMessageBoxes()
{
    QFETCH(int, kind);
    // These are set by the timer's lambda, which runs inside the dialog's modal loop before the
    // opening call returns, so the captured references are still valid.
    bool pressed = false;
    bool closedByEsc = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // If no modal widget is up, or it never becomes active, pressed stays false and the test
        // fails below.
        if (!modal || !QTest::qWaitForWindowActive(modal))
            return;
        pressed = true;
        // Esc goes to the dialog's platform window, as a real key press would.
        QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
        closedByEsc = !modal->isVisible();
        // A dialog that is still open is closed so that the opening call returns, and closedByEsc
        // still records the failure.
        if (!closedByEsc)
            modal->close(); // so that the test goes on
    });
    if (kind == 0) {
        // Kind 0 shows a message box through the program's own box function.
        ShowMessageBox(m_form.get(), QStringLiteral("VELTRASCAN"), QStringLiteral("text"), 0);
    } else if (kind == 1) {
        MessageBoxRecorder boxes;
        // Kind 1 runs File > Open; dismissing its dialog must show no box and open no file.
        m_form->menuFileOpenClick();
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(!g_FileOpened);
    } else {
        QFileDialog dialog(m_form.get());
        // The non-native dialog is used so that the Qt widget dialog receives the key, and exec()
        // must return Rejected.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    QVERIFY(pressed);
    QVERIFY(closedByEsc);
}

void MainWindowTest::escOnTheWindowRunsNothing()
{
    // Esc on the window with the Run/Pause button focused neither presses the button nor runs.
    const QString path = openNewRecording(*m_form, QStringLiteral("esc.dat"), {});
    QVERIFY(!path.isEmpty());
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->btnRunStop->setFocus();
    QSignalSpy clicks(m_form->btnRunStop, &QPushButton::clicked);
    // With the run button focused, Esc goes to the window: there is no click signal, playback
    // stays stopped and the focus does not move.
    QTest::keyClick(m_form->windowHandle(), Qt::Key_Escape);
    QCOMPARE(clicks.size(), 0);
    QVERIFY(m_form->FStopped);
    QVERIFY(m_form->btnRunStop->hasFocus());
}

void MainWindowTest::minimizeIsUndone()
{
    // After 50 ms the window must be back from minimised and still visible.
    m_form->showMinimized();
    QTest::qWait(50);
    QVERIFY(!(m_form->windowState() & Qt::WindowMinimized));
    QVERIFY(m_form->isVisible());
}

void MainWindowTest::trackBarKeysOnlyWhileStopped()
{
    // A recording of 200000 samples is made and opened through the open dialog, and the data
    // stream must exist afterwards.
    const QString path =
        makeRecordingFile(QStringLiteral("keys.dat"), {QStringLiteral("--samples"), QStringLiteral("200000")});
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_DataStream != nullptr);
    TrackBar *bar = m_form->TrackBar1;
    // The track bar is enabled and focused by hand, since the test drives it without playback.
    bar->setEnabled(true);
    bar->setFocus();

    m_form->FStopped = false; // as inside the run loop
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->position(), 0);
    // A wheel turn down by one step, sent directly to the bar.
    QWheelEvent wheel(QPointF(50, 10), bar->mapToGlobal(QPointF(50, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(bar->position(), 0);

    // Once stopped, the same Right key moves the position.
    m_form->FStopped = true;
    QTest::keyClick(bar, Qt::Key_Right);
    QVERIFY(bar->position() > 0);
}

void MainWindowTest::disabledMenuShortcutsDoNothing()
{
    // Counts the triggered signals of every item in the waveform display menu.
    int fired = 0;
    for (QAction *item : m_form->menuWavDisp->actions())
        connect(item, &QAction::triggered, this, [&fired] { ++fired; });
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Shift+F1 and Shift+F3 are this menu's shortcuts for CH1 and BOTH; with the menu disabled,
    // neither fires nor checks an item.
    QTest::keyClick(m_form.get(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(m_form.get(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(fired, 0);
    QVERIFY(!m_form->mnuDispCh1->isChecked());

    // The same keys reach the items once the menu is enabled.
    TForm1::SetMenuEnabled(m_form->menuWavDisp, true);
    // Once SetMenuEnabled has enabled the menu, Shift+F1 fires exactly once.
    QTest::keyClick(m_form.get(), Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(fired, 1);
}

void MainWindowTest::closingWithLockedParameterFileWarns()
{
    // FExeDir is pointed at a temporary folder holding a one-line param.qzr, so closing writes
    // there instead of into the program folder.
    const QString dir = tempDir();
    m_form->FExeDir = dir;
    const QString prm = dir + QStringLiteral("param.qzr");
    {
        QFile file(prm);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("English\r\n");
    }
    // A separate descriptor takes an exclusive flock on the file and holds it for the whole close.
    const int fd = ::open(QFile::encodeName(prm).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);

    MessageBoxRecorder boxes;
    // Closing while the lock is held must give one warning box with the MSGE0005 text and the
    // CAPT0007 caption; the descriptor is closed afterwards, which releases the lock.
    m_form->close();
    ::close(fd);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0005")));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(boxes.boxes().first().caption, GetMsg(QStringLiteral("CAPT0007")));

    // The file is free (or absent): no box.
    auto second = makeMainWindow();
    // A second window closing on the now unlocked file, and a third one after the file is removed,
    // show no box.
    second->FExeDir = dir;
    boxes.clear();
    second->close();
    QVERIFY(boxes.boxes().isEmpty());
    QFile::remove(prm);
    auto third = makeMainWindow();
    third->FExeDir = dir;
    third->close();
    QVERIFY(boxes.boxes().isEmpty());
}

void MainWindowTest::closingStopsPlaybackAndKeepsPosition()
{
    // A temporary FExeDir keeps the close from writing into the program folder.
    m_form->FExeDir = tempDir();
    // The window is moved and given 20 ms, and its position is then read back, since the platform
    // may place it differently from 123, 77.
    m_form->move(123, 77);
    QTest::qWait(20);
    const QPoint place = m_form->pos();
    // The fields are set as they would be during playback with a stop requested.
    m_form->FStopped = false;
    m_form->FPaused = false;
    m_form->FStopRequested = true;
    QSignalSpy closed(m_form.get(), &TForm1::closed);
    // Closing must emit closed once, stop and pause playback, clear the stop request and store the
    // window's position in g_MainLeft and g_MainTop.
    m_form->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(m_form->FStopped);
    QVERIFY(m_form->FPaused);
    QVERIFY(!m_form->FStopRequested);
    QCOMPARE(g_MainLeft, place.x());
    QCOMPARE(g_MainTop, place.y());
}

// QTEST_MAIN supplies main with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
