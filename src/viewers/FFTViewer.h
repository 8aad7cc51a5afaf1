#pragma once
// The spectrum window: both channels' spectra on a chart with two frequency and two level cursors,
// the level range, the window function, the band filter switch, a waterfall per channel and the
// heat-map legend. Created hidden at start-up and kept until exit. Its settings are one record,
// g_FFTViewerSettings (settings/core/FFTViewerSettings.h): the handlers write it, the widgets show it,
// and the spectrum's computation and the waterfall read it. Its behaviour is spread over:
//   FFTViewer.cpp         creation, showing, closing, captions from the language file
//   FFTViewerLayout.cpp   every component at its place, with its colours and fonts
//   FFTViewerChart.cpp    the chart: knob layout, cursor lines, filter band, level range
//   FFTViewerKnobs.cpp    dragging the knobs, the readouts, the window function and filter switch
//   Waterfall.cpp         the two waterfalls and the legend
#include <QRect>
#include <QWidget>

#include "output/core/CaptureRecord.h"
#include "platform/widgets/ProgramWindow.h"

class QCheckBox;
class QComboBox;
class QCPGraph;
class QCPLayer;
class QCPPainter;
class QCustomPlot;
class QFrame;
class QLabel;
class ImageBox;
class SpeedButton;

class TfrmFFTViewer : public QWidget, public TProgramWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 706;
    static constexpr int kClientHeight = 545;
    // A knob's cursor column (frequency knobs) or row (level knobs) is this far from its left or top edge.
    static constexpr int kKnobTip = 6;

    explicit TfrmFFTViewer(QWidget *parent = nullptr); // runs FormCreate
    ~TfrmFFTViewer() override;

    // ---------------------------------------------------------------- state
    bool FDragging = false; // a knob is being dragged with the left button
    bool FNeedLayout = false; // the next chart draw puts the knobs on the plot's edges
    QRect FFTChartRect; // the plot rectangle as the last knob layout read it

    // ---------------------------------------------------------------- components
    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QComboBox *cmbWndFunc = nullptr; // kWindowFuncNames
    QComboBox *cmbFFTRMax = nullptr, *cmbFFTRMin = nullptr;
    QCheckBox *chkFilOn = nullptr;
    ImageBox *Image1 = nullptr, *Image2 = nullptr; // CH1 and CH2 waterfalls, 512 x 107
    QLabel *lblCH1 = nullptr, *lblCH2 = nullptr;
    QCustomPlot *ChartFFT = nullptr;
    QCPGraph *FFTSeriesCH1 = nullptr, *FFTSeriesCH2 = nullptr; // 512 points each, X = 0..511
    ImageBox *ImgFFTX1 = nullptr, *ImgFFTX2 = nullptr; // frequency knobs (children of the chart)
    ImageBox *ImgFFTY1 = nullptr, *ImgFFTY2 = nullptr; // level knobs (children of the chart)
    QFrame *PnlMain = nullptr;
    QLabel *lblCurX1 = nullptr, *lblCurX2 = nullptr, *lblDeltaX = nullptr;
    QLabel *lblCurX1Val = nullptr, *lblCurX2Val = nullptr, *lblDeltaXVal = nullptr;
    QLabel *lblCurY1 = nullptr, *lblCurY2 = nullptr, *lblDeltaY = nullptr;
    QLabel *lblCurY1Val = nullptr, *lblCurY2val = nullptr, *lblDeltaYVal = nullptr;
    QLabel *lblSep1 = nullptr, *lblSep2 = nullptr, *lblSep3 = nullptr;
    QLabel *lblSep5 = nullptr, *lblSep6 = nullptr, *lblSep7 = nullptr;
    QLabel *lblIFFT = nullptr;
    QFrame *pnlRight = nullptr;
    QLabel *lblMaxdB = nullptr, *lblMindB = nullptr;
    ImageBox *ImageHeatmap = nullptr; // 25 x 256
    SpeedButton *spdBPF = nullptr, *spdBEF = nullptr;

    // ---------------------------------------------------------------- the steps of every window
    QWidget *Window() override { return this; }
    void ApplyCaptions() override; // the FFT_FORM section
    void RestorePosition() override; // the kept place, or the middle of the screen
    void SavePosition() override { SaveFFTWindowState(); }
    // The chart's two series from the spectrum of the frame on screen, a channel the main window does
    // not show at the hidden level (FFTViewerChart.cpp).
    void RefreshFromState() override;
    bool IsView() const override { return true; }
    int CaptureSlot() const override { return isVisible() ? kCaptureSpectrum : kNoCapture; }
    QImage Capture(bool monochrome) override;
    QWidget *CaptureFocus() override;
    // What the main window tells: the waterfalls start afresh with a recording and after a playback,
    // take a row per frame that is due; the level lists follow the sensor; a new recording redraws the
    // chart and, while the window shows, the readouts at its bin width.
    void RecordingOpened() override { ResetWaterfall(); }
    void RecordingReady(int sensor) override;
    void SensorChanged(int sensor) override { FillDbRangeCombos(sensor); }
    void FrameShown(int channels) override { AddWaterfallRow(channels); }
    void PlaybackFinished() override { ClearWaterfall(2); }

    // ---------------------------------------------------------------- used by the main window
    void FillDbRangeCombos(int sensor);
    void UpdateKnobReadouts(int sensor);
    // The band filter's bins: each frequency knob's cursor column (Left + 6) through the bottom axis,
    // rounded to the nearest bin, halves to even; lo is the smaller.
    void FilterBandBins(int &lo, int &hi) const;
    // Redraws the two series after their values were overwritten (only the series are redrawn).
    void InvalidateSeries();
    // Redraws the whole chart at the next turn of the event loop.
    void InvalidateChart();
    // Redraws the cursor lines and the band.
    void InvalidateCursors();

    // ---------------------------------------------------------------- waterfalls and legend (Waterfall.cpp)
    void AddWaterfallRow(int which); // 0 CH1, 1 CH2, 2 both
    void ClearWaterfall(int which);
    void ResetWaterfall();
    void DrawHeatmapLegend();

    // ---------------------------------------------------------------- own operations
    void FormCreate();
    void FormShow();
    void FormClose();
    void LocalizeFFTForm(const QString &fileName, const QString &section);
    void PlaceCursorKnobs();
    void ApplyDbRange();
    void CenterDbLabels();
    void ChartFFTAfterDraw(QCPPainter *painter);
    void DrawFilterBand(QCPPainter *painter);
    void MoveXKnob(ImageBox *knob, int x);
    void MoveYKnob(ImageBox *knob, int y);
    void ApplyFilterSwitch();
    void SetFilterButtonsEnabled(bool enabled);
    // The window list and the filter buttons as the settings record holds them (FillDbRangeCombos
    // shows the level range).
    void ShowSettings();
    // The band's bins into the settings record, from where the frequency knobs stand.
    void StoreFilterBand();
    void cmbWndFuncChange();
    void cmbFFTRSelect();
    void chkFilOnClick();
    void spdFilterClick(SpeedButton *sender);
    void ImgFFTCurKnobMouseDown(Qt::MouseButton button);
    void ImgFFTCurKnobMouseUp();

    // The plot rectangle in chart pixels as the axes give it: Left..Right maps 0..512 on the bottom
    // axis, Top..Bottom the level maximum..minimum.
    QRect PlotRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateComponents();
    void CreateTopBar();
    void CreateChart();
    void CreateReadoutPanel();
    void CreateRightPanel();
    void ConnectHandlers();
    void SetDefaultDbRange();
    void RestoreFFTWindowState();
    void SaveFFTWindowState();

    QCPLayer *m_seriesLayer = nullptr; // the two series, redrawn alone per frame
    bool m_inChartDraw = false; // the chart is drawing its overlay
};

// The spectrum window (created hidden at start-up).
extern TfrmFFTViewer *frmFFTViewer;
