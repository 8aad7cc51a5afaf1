#pragma once
// The main analyzer window: the scope display, the playback and trigger controls, the readouts, the
// header information and the menus. Its behaviour is spread over several files of this one class:
//   Form1.cpp             construction defaults, creation, closing, destruction, the application filter
//   Form1Layout.cpp       every component at its place, with its colours, captions, items and fonts
//   Form1Menu.cpp         the menu bar
//   Form1Open.cpp         File > Open and the loader with its checks
//   Form1Seams.cpp        settings, language, viewer and output steps still to come
//   Form1SpectrumWindow.cpp  showing and closing the spectrum window
//   Form1Spectrum.cpp     the spectrum of the frame on screen and the chart's series
//   Form1Layers.cpp       drawing layers and their composition onto the graph
//   Form1TimeAxis.cpp     the time axis under the graph
//   Form1HeaderDisplay.cpp  the Info tab, the settings line and the channel markers
//   Form1Playback.cpp     the run loop and frame stepping
//   Form1Trigger.cpp      trigger search and trigger controls
//   Form1Cursors.cpp      cursors, trigger-level marker and readouts
//   Form1Measure.cpp      automatic measurements
//   Form1Controls.cpp     menu commands, control states, status bar, tabs
#include <QImage>
#include <QMainWindow>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "mainwindow/core/CursorSet.h"
#include "mainwindow/core/ScopeDisplay.h"
#include "output/core/CaptureRecord.h"
#include "recording/Header.h"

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

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Size of the client area under the menu bar.
    static constexpr int kClientWidth = 1102;
    static constexpr int kClientHeight = 586;
    // Message shown when the open recording can no longer be read (removed or cut short while open).
    static constexpr const char *kReadErrorMsgId = "MSGE0001";
    // Message-box kinds of ShowMsg.
    enum MsgKind { MsgInformation = 0, MsgError = 1, MsgWarning = 2 };

    explicit TForm1(QWidget *parent = nullptr);   // the constructor defaults
    ~TForm1() override;                            // runs FormDestroy

    // Test seam: runs the open dialog; returns false when it was cancelled. The default runs it modally.
    static std::function<bool(QFileDialog &dialog)> s_RunOpenDialog;

    // ---------------------------------------------------------------- state fields
    QString FExeDir;                 // program directory with trailing separator
    QString FVersionSuffix;          // " - Version x.y.z" once the splash has closed
    std::vector<quint8> FHeaderBytes = std::vector<quint8>(72, 0);
    TDLHeader FDLHeader;
    TPTHeader FPTHeader;
    int FFileType = 0;               // 0 DL, 1 PT, -1 unrecognised
    qint64 FDataSize = 0;
    double FBytesPerStep = 0.0;
    std::array<TSamplePair, 1024> FReadBuf{};    // last block read
    std::array<TSamplePair, 1024> FFrame{};      // frame on screen
    std::array<TSamplePair, 1024> FFrameIfft{};  // filtered frame as display levels
    qint64 FReadPos = 0;
    qint64 FSavedPos = 0;
    qint64 FStep = 0;
    int FSpeedIndex = 0;
    bool FStopped = false;
    bool FPaused = false;
    bool FStopRequested = false;
    bool FAtEnd = false;
    bool FRestartPending = false;
    bool FResetting = false;
    bool FTrackChanging = false;
    bool FTrackSetByCode = false;
    int FTrackMoved = 0;
    int FViewState = 0;              // 0 no data, 1 normal, 2 rewinding
    bool FTrigSearch = false;
    bool FTrigDisp = false;
    bool FFrameHasTrigger = false;
    bool FSearchAtEnd = false;
    bool FSkipTrackSeek = false;
    bool FSingleHit = false;
    bool FTrigChanged = false;
    bool FReadShort = false;
    int FTrigEdge = 0;
    int FTrigMode = 0;
    // The counter box's design value; the SINGLE limit agrees with it until a parameter file or a
    // commit of the box sets another.
    static constexpr int kCounterDesignLimit = 9999;
    int FTrigCountLimit = kCounterDesignLimit;
    int FTrigCountLimitPrev = 0;
    int FTrigCount = 0;
    int FTrigChRun = 3;              // 3: none
    int FTrigChPrev = 3;
    int FTrigCh = 0;
    int FCursorCh = 0;
    std::array<TCursorSet, 2> FCursors{};
    bool FCursorDrag = false;
    bool FTrigDrag = false;
    double FMeanHist[2][128] = {};   // AVG ring per channel
    int FMeanHistIndex = 0;
    bool FSkipMeanHistory = false;
    QImage FLayerCh1Raw, FLayerCh2Raw, FLayerCh1Ifft, FLayerCh2Ifft, FLayerCursor, FLayerBackground;
    QPen FTrigPen;
    bool FKeepFrame = false;
    bool FShowCh1 = false;
    bool FShowCh2 = false;
    int FSensor = 0;                 // attached-sensor index 0..6
    QString FLanguage;
    QString FLanguageFile;
    int FFftFilter = 0;              // 0 BPF, 1 BEF
    double FFftDbMax = 0.0;
    double FFftDbMin = 0.0;
    TCaptures FCapture;              // print captures: main window, spectrum window, X-Y window

    // ---------------------------------------------------------------- components
    QWidget *ClientArea = nullptr;   // the 1102 x 586 client area under the menu bar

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
    std::array<QLabel *, 9> lblTime{};   // lblTime1..lblTime9 (index 0..8)
    QLabel *lblTime1 = nullptr, *lblTime2 = nullptr, *lblTime3 = nullptr, *lblTime4 = nullptr,
           *lblTime5 = nullptr, *lblTime6 = nullptr, *lblTime7 = nullptr, *lblTime8 = nullptr,
           *lblTime9 = nullptr;

    QFrame *pnlCursor = nullptr;
    PageControl *PageControl1 = nullptr;
    QWidget *TabMeasurement = nullptr, *TabMarkers = nullptr, *TabInfo = nullptr, *TabSheet1 = nullptr;

    // Measurement tab: captions and values.
    QLabel *Label28 = nullptr, *Label29 = nullptr, *Label22 = nullptr, *Label31 = nullptr, *Label36 = nullptr,
           *Label32 = nullptr, *Label30 = nullptr;
    QLabel *lblCH1Max = nullptr, *lblCH1Min = nullptr, *lblCH1PP = nullptr, *lblCH1Mean = nullptr,
           *lblCh1Avg = nullptr, *lblCH1Fpeak = nullptr, *lblCH1FMax = nullptr;
    QLabel *Label21 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr, *Label38 = nullptr,
           *Label26 = nullptr, *Label27 = nullptr;
    QLabel *lblCH2Max = nullptr, *lblCH2Min = nullptr, *lblCH2PP = nullptr, *lblCH2Mean = nullptr,
           *lblCh2Avg = nullptr, *lblCH2Fpeak = nullptr, *lblCH2FMax = nullptr;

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
    QLabel *Label12 = nullptr;       // "Fixed": red when shown, transparent (hidden) otherwise
    QLabel *lblTrigSerched = nullptr;

    // Wave kind.
    QGroupBox *grpIFFTWctrl = nullptr;
    QRadioButton *rdbRawW = nullptr, *rdbIFFTW = nullptr, *rdbBothW = nullptr;
    QLabel *Label37 = nullptr, *Label39 = nullptr, *Label40 = nullptr;

    // Status bar: panel 0 shows an icon of ImageListStat, panel 1 the hint text.
    QFrame *StatBar = nullptr;
    QLabel *StatBarPanel0 = nullptr, *StatBarPanel1 = nullptr;
    std::array<QPixmap, 2> ImageListStat;   // 0 idle, 1 active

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

    // Enables or disables a menu together with its items, so that disabled items' shortcuts do nothing.
    static void SetMenuEnabled(QMenu *menu, bool enabled);

    // ---------------------------------------------------------------- life cycle (Form1.cpp)
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void WMGetMinMaxInfo();
    bool AppMessageFilter(QObject *watched, QEvent *event);   // true: the event is swallowed
    bool ApplicationEvents1Help();
    void SetWaveSelectEnabled(bool enabled);
    void SetDebugControlsVisible(bool visible);
    void RestoreMainWindowPos();
    void InitControls();
    void SaveMainWindowPos();
    void ShowMsg(const QString &id, int kind);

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
    void ApplyProbeAttenuation(int value);   // side effect of a parsed probe-attenuation field
    void ShowReadError();                    // the recording can no longer be read: box and no-data state

    // ---------------------------------------------------------------- settings, language, viewers, output
    // (Form1Seams.cpp)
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
    void RefreshSpectrum(int sensor);
    void ComputeSpectrum(int sensor);
    void FillSpectrumSeries();
    void UpdateFftBinWidth();
    void DrawXY();
    bool IsSpectrumViewerShowing();
    bool IsXYViewerShowing();
    void ShowSpectrumViewer();
    void CloseSpectrumViewer();
    void ShowXYViewer();
    void CloseXYViewer();
    void mnuPrtClick(QAction *sender);
    // Window capture (output/Capture.cpp).
    bool IsScreenLargeEnough();
    void PrintCapture(bool Monochrome);
    void CreateCaptureBitmaps();
    void mnuCSVClick();
    void ExportCsv();                                       // output/CsvExport.cpp
    void WriteCsvFile(const QString &fileName, int kind);   // kind 0 DL, otherwise PT

    // ---------------------------------------------------------------- layers (Form1Layers.cpp)
    void CreateWaveLayers();
    int LevelToY(int level);
    int LevelToPixel(int value);
    void DrawRawWaves();
    void DrawIfftWaves();
    void DrawAllWaves();
    void RefreshWaveform(bool takeFrame);
    void ComposeGraph();
    void DrawFileEndMark();
    void ClearWaveLayers();
    void SetTimeLabelsVisible(bool visible);
    // -- display: private declarations of the layers begin
    // Where each trace layer holds its line, and background XOR cursor, so that a frame touches only the
    // trace pixels.
    scope::TraceSpans FSpansCh1Raw, FSpansCh2Raw, FSpansCh1Ifft, FSpansCh2Ifft;
    scope::ComposeCache FComposeCache;
    // -- display: end

    // ---------------------------------------------------------------- time axis (Form1TimeAxis.cpp)
    bool SetTimeAxisDL(int sensor);
    bool SetTimeAxisPT(int sensor);
    // -- display: private declarations of the time axis begin
    // -- display: end

    // ---------------------------------------------------------------- header display (Form1HeaderDisplay.cpp)
    void ShowHeaderInfo(int sensor);
    // -- display: private declarations of the header display begin
    // -- display: end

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
    // -- play: private declarations of playback begin
    int ReadBlockAt(qint64 dataPos, TFrame &buffer);   // bytes read at a data position; -1: unreadable
    void StopOnReadError();                           // ends a run; error box and no-data state
    int TrackPositionOf(qint64 dataPos) const;        // track-bar position showing a data position
    void PlainStep();
    void UpdateTrackAfterStep();
    void SetFileMenuEnabled(bool enabled);            // the File menu itself and the Open shortcut
    void SetPrintAndCsvEnabled(bool enabled);
    void SetRunGlyph(bool running);
    bool FixedMarkShown() const;                      // Label12 opaque: the red "Fixed" mark
    void SetFixedMarkShown(bool shown);
    static quint32 ChannelColourBgr(int channel);
    static void SetComboColour(QComboBox *combo, quint32 bgr);
    bool m_stepFailed = false;                        // the current step could not read the recording
    qint64 m_eventsTurnMs = 0;                        // when the run loop last processed events
    // -- play: end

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
    // -- play: private declarations of the trigger search begin
    void SearchStep();
    void SkipBlocksWithoutCrossing();
    void CountSingleHit();
    void ShowSearchEndMessage();
    // -- play: end

    // ---------------------------------------------------------------- cursors (Form1Cursors.cpp)
    void UpdateCursorReadouts(int sensor);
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
    // -- play: private declarations of the cursors begin
    int CursorColumnOf(const ImageBox *marker) const;
    int CursorRowOf(const ImageBox *marker) const;
    void DragXMarker(ImageBox *marker, int x, qint32 TCursorSet::*field);
    void DragYMarker(ImageBox *marker, int y, int channel, qint32 TCursorSet::*field);
    double CursorLevelValue(int sensor, int channel, int row) const;
    // -- play: end

    // ---------------------------------------------------------------- measurements (Form1Measure.cpp)
    void UpdateFrameStatistics(int sensor);
    void UpdateMeasurements(int sensor);
    void UpdateMeanLabels(int sensor, long double fullScale1, long double fullScale2);
    long double SampleToValue(int sample, long double fullScale, long double offset);
    // -- play: private declarations of the measurements begin
    int ChannelPos(int channel) const;
    void ClearCh1AmplitudeLabels();
    void ClearCh2AmplitudeLabels();
    void ClearCh1SpectrumLabels();
    void ClearCh2SpectrumLabels();
    void FillAmplitudeLabels(int sensor, int channel, long double fullScaleMilli);
    void FillSpectrumLabels(int sensor, int channel);
    // -- play: end

    // ---------------------------------------------------------------- menus and control states (Form1Controls.cpp)
    void mnuDispxxClick(QAction *sender);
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
    void UpdateControlStates();
    void UpdateTriggerControls();
    void ShowTriggerCount();
    void PageControl1DrawTab(QPainter &painter, int tabIndex, const QRect &rect, bool active);
    void btnRunStopMouseEnter();
    void btnRunStopMouseLeave();
    void btnPlayFinMouseEnter();
    void btnPlayFinMouseLeave();
    void SetStatusHint(bool active);
    void SetStatusText(const QString &text);
    // -- play: private declarations of the menus and control states begin
    bool SpectrumFilterOn() const;
    void RedrawFrameKeepingIt();
    QLabel *MeasLabel(int index);
    std::array<QLabel *, 14> m_measLabels{};
    // -- play: end

signals:
    void closed();   // the window was closed (the program ends)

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
    void ApplyPictures();
    void CreateMenu();
    void ConnectHandlers();
    void ComponentEvent(QObject *watched, QEvent *event);   // Edit2 click/exit, button enter/leave
    static bool InSystemDialog(QObject *watched);            // inside the file dialog or a message box

    bool m_edit2ExitPending = false;   // the counter box lost its focus to the menu bar
    bool m_closed = false;     // FormClose has run
    bool m_destroyed = false;  // FormDestroy has run
};
