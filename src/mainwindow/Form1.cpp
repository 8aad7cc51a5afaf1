// The main window's life cycle: construction defaults, creation, closing, destruction and the
// application-wide event filter.
#include "mainwindow/Form1.h"

#include <QFocusEvent>

#include <QMouseEvent>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWindowStateChangeEvent>

#include "common/Locale.h"
#include "common/Utils.h"
#include "mainwindow/Globals.h"
#include "mainwindow/ProgramWindows.h"
#include "mainwindow/core/PlaybackRun.h"
#include "platform/ProgramDir.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/TrackBar.h"
#include "recording/FormatSettings.h"
#include "settings/core/WindowPositions.h"

std::function<bool(QFileDialog &dialog)> TForm1::s_RunOpenDialog = [](QFileDialog &dialog) {
    return dialog.exec() == QDialog::Accepted;
};

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    CreateComponents(); // the layout

    FExeDir = ProgramDir();
    g_WinVersion = GetWindowsGeneration();
    FStopRequested = false;
    FKeepFrame = false;
    FSearchAtEnd = false;
    FTrackSetByCode = false;
    g_FormatSettings = QLocale::system();
    delete g_Locale;
    g_Locale = new TLocale;
    FHeaderBytes.assign(kHeaderBytesLength, 0);
    FSpeedIndex = 0;
    g_StartupOK = true;
    FFileType = kFileTypeDL;
    FSkipMeanHistory = false;
    FPaused = false;

    FDLHeader = TDLHeader{};
    FDLHeader.DataBytes = 0;
    FDLHeader.Kind = QStringLiteral("DL");
    FDLHeader.MeasTime = 1;
    FDLHeader.FullScale[0] = FDLHeader.FullScale[1] = 0.001L;
    FPTHeader = TPTHeader{};
    FPTHeader.Kind = QStringLiteral("PT");
    FPTHeader.Count = 524288;
    FPTHeader.FullScale[0] = FPTHeader.FullScale[1] = 0.001L;

    FRestartPending = false;
    FTrigChRun = TrigChNone;
    FTrigChPrev = TrigChNone;
    FTrigSearch = false;
    FSensor = 0;

    FormCreate();
}

TForm1::~TForm1()
{
    if (qApp)
        qApp->removeEventFilter(this);
    FormDestroy();
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    SetDebugControlsVisible(false);
    imgTrig->setVisible(FTrigSearch);
    qApp->installEventFilter(this);
    SetWaveSelectEnabled(false);

    g_ExPrmLoaded = ReadExPrmFile();
    RestorePosition();
    g_Locale->InitCatalogue();

    if (!LocalizeMainForm()) {
        g_StartupOK = false;
        return;
    }
    SelectSavedSensor();
    BuildLanguageMenu(FExeDir + QStringLiteral("Lang/"));
    g_FileOpened = false;
    g_ShortDataWarned = false;
    FViewState = TViewState::NoData;
    if (!LoadPrmFile()) {
        g_StartupOK = false;
        return;
    }
    InitControls();
    CreateWaveLayers();
    PlaceTriggerMarker();
    PlaceCursorMarkers();
}

void TForm1::SetDebugControlsVisible(bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), visible);
    Panel3->setVisible(visible);
    CheckBox1->setVisible(visible);
}

void TForm1::RestorePosition()
{
    if (g_ExPrmLoaded)
        RestoreMainWindowPos();
    else
        CenterFormOnScreen(this);
}

void TForm1::RestoreMainWindowPos()
{
    move(g_MainLeft, g_MainTop);
}

void TForm1::SaveMainWindowPos()
{
    g_MainLeft = x();
    g_MainTop = y();
}

void TForm1::SetWaveSelectEnabled(bool enabled)
{
    for (QWidget *w :
         {static_cast<QWidget *>(rdbRawW), static_cast<QWidget *>(rdbIFFTW), static_cast<QWidget *>(rdbBothW),
          static_cast<QWidget *>(Label37), static_cast<QWidget *>(Label39), static_cast<QWidget *>(Label40)})
        w->setEnabled(enabled);
}

void TForm1::InitControls()
{
    cmbCursor->setEnabled(false);
    SetRunButtonsEnabled(false);
    SetTimeLabelsVisible(false);
    ResetAutoMeasure();
    SetCalculationChecks(false, false);
    mnuAMNone->setChecked(true);
    FAutoMeasure = TAutoMeasure::None;
    SetMenuEnabled(menuWavDisp, false);
    SetMenuEnabled(menuAutoMeasure, false);
    SetMenuEnabled(menuWavCalc, false);
    TrackBar1->setMin(0);
    TrackBar1->setMax(TrackBar1->width());
    TrackBar1->setPosition(0);
    TrackBar1->setSelStart(0);
    // Edit2 takes digits only and is right-aligned (set in the layout).
    FSpeedIndex = cmbSpeed->currentIndex();
}

void TForm1::SetMenuEnabled(QMenu *menu, bool enabled)
{
    menu->menuAction()->setEnabled(enabled);
    for (QAction *action : menu->actions()) {
        if (action->menu())
            SetMenuEnabled(action->menu(), enabled);
        else
            action->setEnabled(enabled);
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    emit closed();
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    Edit2Exit();
    playback::StopForClose(*this); // a running loop ends at its next test

    const QString prm = FExeDir + QStringLiteral("param.qzr");
    if (QFileInfo::exists(prm) && IsFileLocked(prm, 0))
        ShowMsg(QStringLiteral("MSGE0005"), MsgWarning);
    else
        WritePrmFile();

    for (TProgramWindow *window : ProgramWindows())
        if (window->IsView() && IsShowing(window))
            CloseWindow(window); // its close handler switches the view off and keeps its place
    SavePosition();
}

void TForm1::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    WriteExPrmFile();
    delete g_Locale;
    g_Locale = nullptr;
    if (g_DataStream) {
        g_DataStream->close();
        delete g_DataStream;
        g_DataStream = nullptr;
    }
}

void TForm1::WMGetMinMaxInfo()
{
    // The window's size is fixed when it is laid out (setFixedSize), which already keeps the user
    // from tracking it to any other size; there is nothing more to limit.
}

bool TForm1::ApplicationEvents1Help()
{
    // No help system: F1 does nothing.
    return true;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (AppMessageFilter(watched, event))
        return true;
    CloseCompletionOfHiddenDialog(watched, event);
    ComponentEvent(watched, event);
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ComponentEvent(QObject *watched, QEvent *event)
{
    if (watched == Edit2) {
        // A click is the left button; leaving the box means focus going to another control of the
        // program, not the whole window losing focus or a menu opening over it. Alt hands the focus
        // to the menu bar only for a while: the box is left when the focus moves on from there to
        // another control.
        if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                Edit2Click();
        } else if (event->type() == QEvent::FocusIn) {
            m_edit2ExitPending = false;
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::MenuBarFocusReason)
                m_edit2ExitPending = true;
            else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Edit2Exit();
        }
    } else if (m_edit2ExitPending && event->type() == QEvent::FocusIn && watched->isWidgetType() &&
               watched != menuBar() && !qobject_cast<QMenu *>(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_edit2ExitPending = false;
            Edit2Exit();
        }
    } else if (watched == btnRunStop || watched == btnPlayFin) {
        // A disabled button gets no pointer events, so it shows no hint.
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return;
        const bool run = watched == btnRunStop;
        if (event->type() == QEvent::Enter)
            run ? btnRunStopMouseEnter() : btnPlayFinMouseEnter();
        else if (event->type() == QEvent::Leave)
            run ? btnRunStopMouseLeave() : btnPlayFinMouseLeave();
    }
}

bool TForm1::AppMessageFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Esc does nothing in the program's windows (no window closes, no button is pressed by it).
        // Menus, the file dialogs and the message boxes keep it, as the system's own would.
        if (key->key() == Qt::Key_Escape)
            return !EscapeGoesToSystemWindow(watched);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier)
            return ApplicationEvents1Help();
        // The track bar cannot be moved from the keyboard while playback runs.
        if (watched == TrackBar1 && event->type() == QEvent::KeyPress)
            return !FStopped;
        return false;
    }
    case QEvent::KeyRelease:
        return watched == TrackBar1 && !FStopped;
    case QEvent::Wheel:
        return watched == TrackBar1 && !FStopped;
    case QEvent::WindowStateChange: {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isWindow() && (window->windowState() & Qt::WindowMinimized)) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void TForm1::ShowMsg(const QString &id, int kind)
{
    ShowMessageBox(this, GetMsg(QStringLiteral("CAPT0007")), GetMsg(id), kind);
}
