// The menu bar and the binding of every component's events to the window's handlers.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/widgets/ImageBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/TrackBar.h"

namespace {

// Creates a menu item with an object name. A shortcut is set only when one is given, with
// application-wide context, so it works from any window of the application.
QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return action;
}

// Names both the menu and its action in the bar: "menuDataFile" gives the action
// "menuDataFileAction".
QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    return menu;
}

// Check marks are kept by the handlers: a click leaves the item's check as it was, so that the handler
// sees the state before the click and sets the checks itself.
template <typename Handler>
void bindCheckItem(QAction *action, Handler handler)
{
    action->setCheckable(true);
    // triggered carries the check state after Qt's own toggle; setting the opposite restores the
    // state from before the click. For example, on an unchecked item Qt sets it checked and emits
    // true, and the lambda sets it back to unchecked before calling the handler. setChecked emits
    // no triggered signal, so this does not loop.
    QObject::connect(action, &QAction::triggered, action, [action, handler](bool checked) {
        action->setChecked(!checked);
        handler(action);
    });
}

} // namespace

// Builds the menu bar. The bar is kept inside the window rather than native, so its height counts
// in the fixed window size set at the end of CreateComponents.
void TForm1::CreateMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);

    menuDataFile = addMenu(MainMenu1, "menuDataFile", QStringLiteral("File(&F)"));
    menuFileOpen = addItem(menuDataFile, "menuFileOpen", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    menuDataFile->addSeparator();
    // Print is a submenu of File, so it is built directly instead of with addMenu, which only
    // takes a menu bar.
    mnuPrint = menuDataFile->addMenu(QStringLiteral("Print(&P)"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuPrint->menuAction()->setObjectName(QStringLiteral("mnuPrintAction"));
    mnuPrtNormal = addItem(mnuPrint, "mnuPrtNormal", QStringLiteral("Color"));
    mnuPrtInverse = addItem(mnuPrint, "mnuPrtInverse", QStringLiteral("Monochrome"));
    menuDataFile->addSeparator();
    mnuCSV = addItem(menuDataFile, "mnuCSV", QStringLiteral("CSV Output"));
    menuDataFile->addSeparator();
    mnuExit = addItem(menuDataFile, "mnuExit", QStringLiteral("Exit"));
    // Print and CSV output start disabled.
    SetMenuEnabled(mnuPrint, false);
    mnuCSV->setEnabled(false);

    menuWavDisp = addMenu(MainMenu1, "menuWavDisp", QStringLiteral("Waveform(&W)"));
    mnuDispCh1 = addItem(menuWavDisp, "mnuDispCh1", QStringLiteral("CH1"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    mnuDispCh2 = addItem(menuWavDisp, "mnuDispCh2", QStringLiteral("CH2"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    mnuDispBoth = addItem(menuWavDisp, "mnuDispBoth", QStringLiteral("BOTH"), QKeySequence(Qt::SHIFT | Qt::Key_F3));

    menuAutoMeasure = addMenu(MainMenu1, "menuAutoMeasure", QStringLiteral("Measurement(&A)"));
    mnuAMNone = addItem(menuAutoMeasure, "mnuAMNone", QStringLiteral("None"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    mnuAMCh1 = addItem(menuAutoMeasure, "mnuAMCh1", QStringLiteral("CH1"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    mnuAMCh2 = addItem(menuAutoMeasure, "mnuAMCh2", QStringLiteral("CH2"), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    mnuAMBoth = addItem(menuAutoMeasure, "mnuAMBoth", QStringLiteral("BOTH"), QKeySequence(Qt::SHIFT | Qt::Key_F7));

    menuWavCalc = addMenu(MainMenu1, "menuWavCalc", QStringLiteral("Calculation(&C)"));
    mnuWCNone = addItem(menuWavCalc, "mnuWCNone", QStringLiteral("None"), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    mnuFFT1 = addItem(menuWavCalc, "mnuFFT1", QStringLiteral("FFT"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    mnuXY1 = addItem(menuWavCalc, "mnuXY1", QStringLiteral("X-Y"), QKeySequence(Qt::SHIFT | Qt::Key_F10));

    // The Language menu is created empty here.
    mnuLang = addMenu(MainMenu1, "mnuLang", QStringLiteral("Language(&L)"));

    // The Waveform, Measurement and Calculation menus stay disabled until a recording is open.
    SetMenuEnabled(menuWavDisp, false);
    SetMenuEnabled(menuAutoMeasure, false);
    SetMenuEnabled(menuWavCalc, false);
}

// Binds each component's signals to the window's handlers. Each lambda has this window as its
// context, so the connections end when the window is destroyed.
void TForm1::ConnectHandlers()
{
    // Menus.
    connect(menuFileOpen, &QAction::triggered, this, [this] { menuFileOpenClick(); });
    // Both print items share mnuPrtClick and are told apart by the action passed in.
    connect(mnuPrtNormal, &QAction::triggered, this, [this] { mnuPrtClick(mnuPrtNormal); });
    connect(mnuPrtInverse, &QAction::triggered, this, [this] { mnuPrtClick(mnuPrtInverse); });
    connect(mnuCSV, &QAction::triggered, this, [this] { mnuCSVClick(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExitClick(); });
    // Each display item and each measurement item goes to a shared handler that receives the
    // clicked action. The check-item binding leaves setting the check marks to those handlers.
    for (QAction *item : {mnuDispCh1, mnuDispCh2, mnuDispBoth})
        bindCheckItem(item, [this](QAction *sender) { mnuDispxxClick(sender); });
    for (QAction *item : {mnuAMNone, mnuAMCh1, mnuAMCh2, mnuAMBoth})
        bindCheckItem(item, [this](QAction *sender) { mnuAMxxClick(sender); });
    bindCheckItem(mnuWCNone, [this](QAction *) { mnuWCNoneClick(); });
    bindCheckItem(mnuFFT1, [this](QAction *) { mnuFFT1Click(); });
    bindCheckItem(mnuXY1, [this](QAction *) { mnuXY1Click(); });

    // Playback.
    connect(btnRunStop, &QPushButton::clicked, this, [this] { btnRunStopClick(); });
    connect(btnPlayFin, &QPushButton::clicked, this, [this] { btnPlayFinClick(); });
    connect(TrackBar1, &TrackBar::changed, this, [this] { TrackBar1Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Choices made by the user only: setting an item index by code runs no handler.
    connect(cmbSpeed, &QComboBox::activated, this, [this] { cmbSpeedSelect(); });
    connect(cmbAttachedSensor, &QComboBox::activated, this, [this] { cmbAttachedSensorSelect(); });
    connect(cmbTrig, &QComboBox::activated, this, [this] { cmbTrigSelect(); });
    connect(cmbTrigEdge, &QComboBox::activated, this, [this] { cmbTrigEdgeSelect(); });
    connect(cmbTrigMode, &QComboBox::activated, this, [this] { cmbTrigModeSelect(); });
    connect(cmbCursor, &QComboBox::activated, this, [this] { cmbCursorSelect(); });
    // Check boxes run their handler also when code changes them.
    connect(chkTrigSerch, &QCheckBox::toggled, this, [this] { chkTrigSerchClick(); });
    connect(chkTrigDisp, &QCheckBox::toggled, this, [this] { chkTrigDispClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // A radio button runs its handler when it becomes checked, by the user or by code.
    connect(rdbRawW, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdbRawWClick();
    });
    connect(rdbIFFTW, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdbIFFTWClick();
    });
    connect(rdbBothW, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdbBothWClick();
    });
    // Edit2's click and exit, and the buttons' enter and leave, come through the application-wide
    // filter (ComponentEvent).

    // Cursor and trigger markers.
    for (ImageBox *marker : {imgX1, imgX2, imgY1, imgY2}) {
        // All four cursor markers share the press and release handlers; each has its own move
        // handler below.
        connect(marker, &ImageBox::mouseDown, this, &TForm1::imgXXMouseDown);
        connect(marker, &ImageBox::mouseUp, this, &TForm1::imgXXMouseUp);
    }
    connect(imgX1, &ImageBox::mouseMove, this, &TForm1::imgX1MouseMove);
    connect(imgX2, &ImageBox::mouseMove, this, &TForm1::imgX2MouseMove);
    connect(imgY1, &ImageBox::mouseMove, this, &TForm1::imgY1MouseMove);
    connect(imgY2, &ImageBox::mouseMove, this, &TForm1::imgY2MouseMove);
    connect(imgTrig, &ImageBox::mouseDown, this, &TForm1::imgTrigMouseDown);
    connect(imgTrig, &ImageBox::mouseUp, this, &TForm1::imgTrigMouseUp);
    connect(imgTrig, &ImageBox::mouseMove, this, &TForm1::imgTrigMouseMove);
    // The channel markers react only to the mouse being released.
    connect(imgCh1, &ImageBox::mouseUp, this, &TForm1::imgCh1MouseUp);
    connect(imgCh2, &ImageBox::mouseUp, this, &TForm1::imgCh2MouseUp);

    // Owner-drawn tabs.
    PageControl1->ownerDrawTabBar()->setDrawTab(
        [this](QPainter &painter, int tabIndex, const QRect &rect, bool active) {
            // The page control calls this for each tab, and painting is left to
            // PageControl1DrawTab.
            PageControl1DrawTab(painter, tabIndex, rect, active);
        });
}
