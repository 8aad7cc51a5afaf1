#pragma once
// The main analyzer window: the scope display, the playback and trigger controls, the readouts, the
// header information and the menus. Its behaviour is spread over several files of this one class:
//   Form1.cpp             construction defaults, creation, closing, destruction, the application filter
//   Form1Layout.cpp       every component at its place, with its colours, captions, items and fonts
//   Form1Menu.cpp         the menu bar
//   Form1Open.cpp         File > Open and the loader with its checks
//   ProgramWindows.cpp    the list of the program's windows and those created hidden at start-up
//   Form1Spectrum.cpp     the frame chain's run and the spectrum of the frame on screen with the chart's series
//   settings/Form1PrmFile.cpp, Form1Localize.cpp, Form1LanguageMenu.cpp  settings files and language
//   Form1Layers.cpp       drawing layers and their composition onto the graph
//   Form1TimeAxis.cpp     the time axis under the graph
//   Form1HeaderDisplay.cpp  the Info tab, the settings line and the channel markers
//   Form1Playback.cpp     the run loop and frame stepping
//   Form1Trigger.cpp      trigger search and trigger controls
//   Form1Cursors.cpp      cursors, trigger-level marker and readouts
//   Form1Measure.cpp      automatic measurements
//   Form1Controls.cpp     menu commands, control states, status bar, tabs
//
// Its state lives in the plain records it inherits (mainwindow/core/*State.h, ViewSettings.h,
// DisplayLayers.h); the widgets show that state and are read only for what the user sets in them.
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>

#include "mainwindow/core/CursorBounds.h"
#include "mainwindow/core/DisplayLayers.h"
#include "mainwindow/core/MainWindowLink.h"
#include "mainwindow/core/MeasurementState.h"
#include "mainwindow/core/PlaybackState.h"
#include "mainwindow/core/RecordingState.h"
#include "mainwindow/core/TriggerSearchState.h"
#include "mainwindow/core/ViewSettings.h"
#include "output/core/CaptureRecord.h"
#include "platform/widgets/ProgramWindow.h"
#include "settings/core/WindowPositions.h"
#include "viewers/core/FrameChain.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class ImageBox;
class PageControl;
class TrackBar;
namespace playback {
struct TTrackFollow;
}

class TForm1 : public QMainWindow,
               public TRecordingState,
               public TPlaybackState,
               public TTriggerSearchState,
               public TViewSettings,
               public TMeasurementState,
               public TDisplayLayers,
               public TMainWindowLink,
               public TProgramWindow {
    Q_OBJECT
public:
    // Size of the client area under the menu bar.
    static constexpr int kClientWidth = 1102;
    static constexpr int kClientHeight = 586;
    // Outer width of the designed window: the client area and its frame.
    static constexpr int kOuterWidth = 1108;
    // Message shown when the open recording can no longer be read (removed or cut short while open).
    static constexpr const char *kReadErrorMsgId = "MSGE0001";
    explicit TForm1(QWidget *parent = nullptr); // the constructor defaults
    ~TForm1() override; // runs FormDestroy

    // Test seam: runs the open dialog; returns false when it was cancelled. The default runs it modally.
    static std::function<bool(QFileDialog &dialog)> s_RunOpenDialog;

    TCaptures FCapture; // print captures: main window, spectrum window, X-Y window
    // The spectrum window's filter kind and level range: names for fields of its settings record.
    qint32 &FFftFilter = g_FFTViewerSettings.Filter;
    double &FFftDbMax = g_FFTViewerSettings.DbMax;
    double &FFftDbMin = g_FFTViewerSettings.DbMin;

    // ---------------------------------------------------------------- what the other windows see
    TViewSettings &View() override { return *this; }
    const TRecordingState &Recording() const override { return *this; }
    TCaptures &Captures() override { return FCapture; }
    void SelectRawWave() override;

    // ---------------------------------------------------------------- the steps of every window
    QWidget *Window() override { return this; }
    void ApplyCaptions() override; // the sections of the run's language file (settings/Form1Localize.cpp)
    void RestorePosition() override; // the kept place, or the middle of the screen
    void SavePosition() override { SaveMainWindowPos(); }
    void RefreshFromState() override { RefreshWaveform(false); }
    int CaptureSlot() const override { return kCaptureMain; }
    QImage Capture(bool monochrome) override; // the client area (output/Capture.cpp)

    // ---------------------------------------------------------------- components
    QWidget *ClientArea = nullptr; // the 1102 x 586 client area under the menu bar

    ImageBox *ImageGraph = nullptr;
    ImageBox *Image2 = nullptr;
    ImageBox *imgX1 = nullptr, *imgX2 = nullptr, *imgY1 = nullptr, *imgY2 = nullptr;
    ImageBox *imgTrig = nullptr;
    ImageBox *imgCh1 = nullptr, *imgCh2 = nullptr;
    ImageBox *ImgRun = nullptr, *ImgStop = nullptr;

    QFrame *pnlSetting = nullptr;
    QLabel *lblCh1 = nullptr, *lblCh1Div = nullptr, *lblCh1Att = nullptr, *lblCh1Cpl = nullptr;
    QLabel *lblCh2 = nullptr, *lblCh2Div = nullptr, *lblCh2Att = nullptr, *lblCh2Cpl = nullptr;
    QLabel *Label6 = nullptr, *lblTimeDiv = nullptr, *lblSample = nullptr;
    QLabel *lblTrig = nullptr, *lblTrigVal = nullptr;
    QLabel *lblAttachedSensor = nullptr;

    QFrame *Panel6 = nullptr;
    TrackBar *TrackBar1 = nullptr;
    ImageBox *imgTimeRuler = nullptr;
    std::array<QLabel *, 9> lblTime{}; // lblTime1..lblTime9 (index 0..8)
    QLabel *lblTime1 = nullptr, *lblTime2 = nullptr, *lblTime3 = nullptr, *lblTime4 = nullptr, *lblTime5 = nullptr,
           *lblTime6 = nullptr, *lblTime7 = nullptr, *lblTime8 = nullptr, *lblTime9 = nullptr;

    QFrame *pnlCursor = nullptr;
    PageControl *PageControl1 = nullptr;
    QWidget *TabMeasurement = nullptr, *TabMarkers = nullptr, *TabInfo = nullptr, *TabSheet1 = nullptr;

    // Measurement tab: captions and values.
    QLabel *Label28 = nullptr, *Label29 = nullptr, *Label22 = nullptr, *Label31 = nullptr, *Label36 = nullptr,
           *Label32 = nullptr, *Label30 = nullptr;
    QLabel *lblCH1Max = nullptr, *lblCH1Min = nullptr, *lblCH1PP = nullptr, *lblCH1Mean = nullptr, *lblCh1Avg = nullptr,
           *lblCH1Fpeak = nullptr, *lblCH1FMax = nullptr;
    QLabel *Label21 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr, *Label38 = nullptr,
           *Label26 = nullptr, *Label27 = nullptr;
    QLabel *lblCH2Max = nullptr, *lblCH2Min = nullptr, *lblCH2PP = nullptr, *lblCH2Mean = nullptr, *lblCh2Avg = nullptr,
           *lblCH2Fpeak = nullptr, *lblCH2FMax = nullptr;

    // Markers tab.
    QComboBox *cmbCursor = nullptr;
    QLabel *lblL1 = nullptr, *lblL2 = nullptr, *lblDX = nullptr, *lblFreq = nullptr;
    QLabel *lblX1 = nullptr, *lblX2 = nullptr, *lblDX1 = nullptr, *lblFreqVal = nullptr;
    QLabel *lblL3 = nullptr, *lblL4 = nullptr, *lblDY = nullptr;
    QLabel *lblY1 = nullptr, *lblY2 = nullptr, *lblDY1 = nullptr;

    // Info tab.
    QLabel *Label19 = nullptr, *Label20 = nullptr, *Label33 = nullptr, *Label15 = nullptr, *Label13 = nullptr,
           *Label14 = nullptr;
    QLabel *lblHdrCh1Pos = nullptr, *lblHdrCh2Pos = nullptr, *lblHdrTrigSetting = nullptr, *lblHdrStartCh = nullptr,
           *lblHdrStartEdge = nullptr, *lblHdrStartLevel = nullptr;
    QLabel *Label10 = nullptr, *Label2 = nullptr, *Label35 = nullptr, *Label16 = nullptr, *Label17 = nullptr,
           *Label18 = nullptr;
    QLabel *lblHdrMesTime = nullptr, *lblHdrSampleTime = nullptr, *lblHdrMeasStat = nullptr, *lblHdrEndCh = nullptr,
           *lblHdrEndEdge = nullptr, *lblHdrEndLevel = nullptr;

    // Hidden debug page.
    QCheckBox *chkTrigDisp = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *lblTriggered = nullptr, *Label11 = nullptr;
    QPushButton *Button2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;

    // Playback and trigger panel.
    QFrame *Panel2 = nullptr;
    QPushButton *btnRunStop = nullptr, *btnPlayFin = nullptr;
    QFrame *pnlSpeedCtrl = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbSpeed = nullptr;
    QCheckBox *chkTrigSerch = nullptr;
    QComboBox *cmbAttachedSensor = nullptr;
    QFrame *Panel4 = nullptr;
    QLabel *Label3 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    QComboBox *cmbTrig = nullptr, *cmbTrigEdge = nullptr, *cmbTrigMode = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label12 = nullptr; // "Fixed": red when shown, transparent (hidden) otherwise
    QLabel *lblTrigSerched = nullptr;

    // Wave kind.
    QGroupBox *grpIFFTWctrl = nullptr;
    QRadioButton *rdbRawW = nullptr, *rdbIFFTW = nullptr, *rdbBothW = nullptr;
    QLabel *Label37 = nullptr, *Label39 = nullptr, *Label40 = nullptr;

    // Status bar: panel 0 shows an icon of ImageListStat, panel 1 the hint text.
    QFrame *StatBar = nullptr;
    QLabel *StatBarPanel0 = nullptr, *StatBarPanel1 = nullptr;
    std::array<QPixmap, 2> ImageListStat; // 0 idle, 1 active

    QFileDialog *OpenDialog1 = nullptr;
    QTimer *Timer1 = nullptr;

    // Menu bar.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *menuDataFile = nullptr;
    QAction *menuFileOpen = nullptr;
    QMenu *mnuPrint = nullptr;
    QAction *mnuPrtNormal = nullptr, *mnuPrtInverse = nullptr;
    QAction *mnuCSV = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *menuWavDisp = nullptr;
    QAction *mnuDispCh1 = nullptr, *mnuDispCh2 = nullptr, *mnuDispBoth = nullptr;
    QMenu *menuAutoMeasure = nullptr;
    QAction *mnuAMNone = nullptr, *mnuAMCh1 = nullptr, *mnuAMCh2 = nullptr, *mnuAMBoth = nullptr;
    QMenu *menuWavCalc = nullptr;
    QAction *mnuWCNone = nullptr, *mnuFFT1 = nullptr, *mnuXY1 = nullptr;
    QMenu *mnuLang = nullptr;

    // ---------------------------------------------------------------- life cycle (Form1.cpp)
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void WMGetMinMaxInfo();
    bool AppMessageFilter(QObject *watched, QEvent *event); // true: the event is swallowed
    bool ApplicationEvents1Help();
    void SetWaveSelectEnabled(bool enabled) override;
    void SetDebugControlsVisible(bool visible);
    void RestoreMainWindowPos();
    void InitControls();
    void SaveMainWindowPos();
    void ShowMsg(const QString &id, int kind); // kind: a TMessageKind (platform/widgets/MessageBox.h)
    // Enables or disables a menu together with its items, so that disabled items' shortcuts do nothing.
    static void SetMenuEnabled(QMenu *menu, bool enabled);

    // ---------------------------------------------------------------- opening a recording (Form1Open.cpp)
    void menuFileOpenClick();
    void SetupOpenDialog();
    bool LoadDataFile(const QString &fileName);
    bool IsFileLocked(const QString &fileName, int mode);
    qint64 GetFileSize64(const QString &fileName);
    void ClearAvgHistory();
    void SetRunButtonsEnabled(bool enabled);
    int DetectFileType(const QString &fileName);
    bool ParseHeader(const QString &fileName, int kind);
    void ApplyProbeAttenuation(int value); // side effect of a parsed probe-attenuation field
    void ShowReadError(); // the recording can no longer be read: box and no-data state

    // ---------------------------------------------------------------- settings and language (src/settings),
    // viewers and output (ProgramWindows.cpp and the viewers' and output's own files)
    static void ShowFirstStartLanguageDialog();
    static void CreateHiddenWindows();
    bool ReadExPrmFile();
    void WriteExPrmFile();
    bool LocalizeMainForm();
    void BuildLanguageMenu(const QString &folder);
    void MenuItemClick(QAction *sender);
    bool LoadPrmFile();
    bool ReadPrmFile(const QString &path);
    void WritePrmFile();
    int ClampSpeedIndex(int value);
    int ClampTriggerCount(int value);
    void SetSensorIndex(int value);
    void SelectSavedSensor(); // the sensor list and its caption show FSensor when the list holds it
    // The frame chain's steps on the frame on screen, with the spectrum window's settings.
    void RunFrameChain(int sensor, const TFrameSteps &steps);
    void RefreshSpectrum(int sensor);
    void ComputeSpectrum(int sensor);
    void AddSpectrumWaterfallRow(); // when the frame's row is due (a moving frame, a trigger hit)
    void FillSpectrumSeries();
    void UpdateFftBinWidth();
    void mnuPrtClick(QAction *sender);
    // Window capture (output/Capture.cpp).
    bool IsScreenLargeEnough();
    void PrintCapture(bool Monochrome);
    void CreateCaptureBitmaps();
    void mnuCSVClick();
    void ExportCsv(); // output/CsvExport.cpp
    void WriteCsvFile(const QString &fileName, int kind); // kind 0 DL, otherwise PT

    // ---------------------------------------------------------------- display (Form1Layers.cpp, Form1TimeAxis.cpp,
    // Form1HeaderDisplay.cpp)
    void CreateWaveLayers();
    int LevelToY(int level);
    int LevelToPixel(int value);
    void DrawRawWaves();
    void DrawIfftWaves();
    void DrawAllWaves();
    void RefreshWaveform(bool takeFrame) override;
    void ComposeGraph();
    void DrawFileEndMark();
    void ClearWaveLayers();
    void SetTimeLabelsVisible(bool visible);
    bool SetTimeAxisDL(int sensor);
    bool SetTimeAxisPT(int sensor);
    void ShowHeaderInfo(int sensor);

    // ---------------------------------------------------------------- playback (Form1Playback.cpp)
    void btnRunStopClick();
    void btnPlayFinClick();
    void FinishPlayback();
    void TrackBar1Change();
    void ReadNextFrame();
    void UpdatePlayStep();
    void SetSpeedStep(int index);
    void MarkEndOfData();
    void RewindStream();
    void RewindAndShow();
    void ResetTriggerCounter();
    void ResetAutoMeasure();
    void ResetMainForm();
    void PlaceTriggerMarker();
    void PlaceCursorMarkers();
    void Timer1Timer();
    void SetFileMenuEnabled(bool enabled); // the File menu itself and the Open shortcut
    void SetPrintAndCsvEnabled(bool enabled);
    // A channel's colour in the trigger and cursor choices, and a choice box painted in a colour.
    static quint32 ChannelColourBgr(int channel);
    static void SetComboColour(QComboBox *combo, quint32 bgr);

    // ---------------------------------------------------------------- trigger (Form1Trigger.cpp)
    bool SearchTrigger(int edge, int start, int back);
    void cmbTrigSelect();
    void cmbTrigEdgeSelect();
    void cmbTrigModeSelect();
    void chkTrigSerchClick();
    void Edit2Click();
    void Edit2Exit();
    void Button2Click();
    void chkTrigDispClick();
    void chkTrigCountClick();

    // ---------------------------------------------------------------- cursors (Form1Cursors.cpp)
    void UpdateCursorReadouts(int sensor);
    TCursorBounds CursorBounds() const; // the graph and the markers' half sizes, as laid out
    int ClampCursorLeft(int left);
    int ClampCursorTop(int top);
    int LimitCursorLeft(int left);
    int LimitCursorTop(int top);
    void imgXXMouseDown(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void imgXXMouseUp(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void imgX1MouseMove(ImageBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void imgX2MouseMove(ImageBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void imgY1MouseMove(ImageBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void imgY2MouseMove(ImageBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void imgTrigMouseDown(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void imgTrigMouseUp(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void imgTrigMouseMove(ImageBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void imgCh1MouseUp(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void imgCh2MouseUp(ImageBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void cmbCursorSelect();

    // ---------------------------------------------------------------- measurements (Form1Measure.cpp)
    void UpdateFrameStatistics(int sensor);
    void UpdateMeasurements(int sensor);
    void UpdateMeanLabels(int sensor, long double fullScale1, long double fullScale2);
    long double SampleToValue(int sample, long double fullScale, long double offset);
    void ClearCh1AmplitudeLabels();
    void ClearCh2AmplitudeLabels();
    void ClearCh1SpectrumLabels() override;
    void ClearCh2SpectrumLabels() override;
    void FillSpectrumLabels(int sensor, int channel);

    // ---------------------------------------------------------------- menus and control states (Form1Controls.cpp)
    void mnuDispxxClick(QAction *sender);
    void SetDisplayChoice(TDisplayChoice choice); // the field and the Display menu's checks
    void SetCalculationChecks(bool fft, bool xy) override; // the fields and the Calculation menu's checks
    void mnuAMxxClick(QAction *sender);
    void mnuWCNoneClick();
    void mnuFFT1Click();
    void mnuXY1Click();
    void mnuExitClick();
    void rdbRawWClick();
    void rdbIFFTWClick();
    void rdbBothWClick();
    void cmbAttachedSensorSelect();
    void SelectDisplayForSensor(int sensor);
    void cmbSpeedSelect();
    void UpdateControlStates() override;
    void UpdateTriggerControls();
    void ShowTriggerCount();
    bool FixedMarkShown() const; // the red "Fixed" mark is shown
    void SetFixedMarkShown(bool shown);
    void PageControl1DrawTab(QPainter &painter, int tabIndex, const QRect &rect, bool active);
    void btnRunStopMouseEnter();
    void btnRunStopMouseLeave();
    void btnPlayFinMouseEnter();
    void btnPlayFinMouseLeave();
    void SetStatusHint(bool active);
    void SetStatusText(const QString &text) override;
    void RedrawFrameKeepingIt();

signals:
    void closed(); // the window was closed (the program ends)

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout steps (Form1Layout.cpp, Form1Menu.cpp).
    void CreateComponents();
    void CreateSettingLine();
    void CreateTimePanel();
    void CreateCursorPanel();
    void CreateMeasurementTab();
    void CreateMarkersTab();
    void CreateInfoTab();
    void CreateDebugTab();
    void CreatePlaybackPanel();
    void CreateWaveKindGroup();
    void CreateStatusBar();
    void CreateOpenDialog(); // Form1Open.cpp
    void ApplyPictures();
    void CreateMenu();
    void ConnectHandlers();
    void ComponentEvent(QObject *watched, QEvent *event); // Edit2 click/exit, button enter/leave

    // Playback steps (Form1Playback.cpp).
    int ReadBlockAt(qint64 dataPos, TFrame &buffer); // bytes read at a data position; -1: unreadable
    void StopOnReadError(); // ends a run; error box and no-data state
    int TrackPositionOf(qint64 dataPos) const; // track-bar position showing a data position
    void FollowTrack(const playback::TTrackFollow &track); // the track bar after a step
    void MoveTrackByCode(const std::function<void()> &move); // no seek from the moves made by `move`
    void SetRunGlyph(bool running);

    // Trigger search steps (Form1Trigger.cpp).
    void CountSingleHit();
    void ShowSearchEndMessage();

    // Cursor steps (Form1Cursors.cpp).
    int CursorColumnOf(const ImageBox *marker) const;
    int CursorRowOf(const ImageBox *marker) const;
    void DragXMarker(ImageBox *marker, int x, qint32 TCursorSet::*field);
    void DragYMarker(ImageBox *marker, int y, int channel, qint32 TCursorSet::*field);
    double CursorLevelValue(int sensor, int channel, int row) const;

    // Measurement steps (Form1Measure.cpp).
    int ChannelPos(int channel) const;
    void ClearReadouts(int channel, bool spectrum); // a channel's amplitude or spectrum values emptied
    void FillAmplitudeLabels(int sensor, int channel, long double fullScaleMilli);

    // Menu and control-state steps (Form1Controls.cpp).
    void FollowSearchSwitch(); // chkTrigSerch takes FTrigSearch; a change runs its click handler
    void ReportShortData(); // MSGE0733 once per file, after the first control refresh of a load
    std::array<QAction *, 4> AutoMeasureItems() const; // None, CH1, CH2, BOTH in TAutoMeasure order

    bool m_edit2ExitPending = false; // the counter box lost its focus to the menu bar
    bool m_closed = false; // FormClose has run
    bool m_destroyed = false; // FormDestroy has run
};
