// The spectrum window's life: creation with its saved settings, showing, closing, its captions.
#include "viewers/FFTViewer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <qcustomplot.h>

#include <memory>

#include "common/Locale.h"
#include "common/MyTables.h"
#include "mainwindow/core/MainWindowLink.h"
#include "output/core/Monochrome.h"
#include "platform/IniFile.h"
#include "platform/widgets/CaptionApplier.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/RepaintPacer.h"
#include "settings/core/LanguageSections.h"
#include "settings/core/WindowPositions.h"
#include "viewers/SpeedButton.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/SpectrumReadout.h"
#include "viewers/core/SpectrumRules.h"

TfrmFFTViewer *frmFFTViewer = nullptr;

TfrmFFTViewer::TfrmFFTViewer(QWidget *parent) : QWidget(parent)
{
    CreateComponents();
    ConnectHandlers();
    // During playback the chart and the waterfalls change with every frame.
    new RepaintPacer(this);
    FDragging = false;
    FNeedLayout = false;
    FormCreate();
}

TfrmFFTViewer::~TfrmFFTViewer()
{
    // No window shows the filter switch any more.
    g_FFTViewerSettings.FilterOn = false;
    if (frmFFTViewer == this)
        frmFFTViewer = nullptr;
}

void TfrmFFTViewer::ConnectHandlers()
{
    connect(cmbWndFunc, &QComboBox::activated, this, [this] { cmbWndFuncChange(); });
    connect(cmbFFTRMax, &QComboBox::activated, this, [this] { cmbFFTRSelect(); });
    connect(cmbFFTRMin, &QComboBox::activated, this, [this] { cmbFFTRSelect(); });
    // A change made by code runs the handler too, as a click would.
    connect(chkFilOn, &QCheckBox::toggled, this, [this] { chkFilOnClick(); });
    connect(spdBPF, &SpeedButton::clicked, this, [this] { spdFilterClick(spdBPF); });
    connect(spdBEF, &SpeedButton::clicked, this, [this] { spdFilterClick(spdBEF); });
    for (ImageBox *knob : {ImgFFTX1, ImgFFTX2, ImgFFTY1, ImgFFTY2}) {
        connect(knob, &ImageBox::mouseDown, this,
                [this](ImageBox *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
                    ImgFFTCurKnobMouseDown(button);
                });
        connect(knob, &ImageBox::mouseUp, this,
                [this](ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ImgFFTCurKnobMouseUp(); });
    }
    for (ImageBox *knob : {ImgFFTX1, ImgFFTX2}) {
        connect(knob, &ImageBox::mouseMove, this, [this](ImageBox *sender, Qt::KeyboardModifiers, int x, int) {
            if (FDragging)
                MoveXKnob(sender, x);
        });
        knob->installEventFilter(this); // its moves set the band
    }
    for (ImageBox *knob : {ImgFFTY1, ImgFFTY2})
        connect(knob, &ImageBox::mouseMove, this, [this](ImageBox *sender, Qt::KeyboardModifiers, int, int y) {
            if (FDragging)
                MoveYKnob(sender, y);
        });
}

void TfrmFFTViewer::FormCreate()
{
    ApplyCaptions();
    // Without a settings file the window starts from its own settings; the filter is never restored.
    TFFTViewerSettings &settings = g_FFTViewerSettings;
    if (!g_ExPrmLoaded) {
        settings = TFFTViewerSettings{};
        SetDefaultDbRange();
    }
    settings.FilterOn = false;

    // The series already hold their 512 points at -240; the spectrum starts below every range.
    for (auto &channel : g_FFTValues) std::fill(channel.begin(), channel.begin() + kSpectrumBins, kHiddenSeriesDb);
    ChartFFT->setViewport(ChartFFT->rect());
    ChartFFT->yAxis->setRange(VoltDbMinValues[spectrum::kDefaultDbMinIndex],
                              VoltDbMaxValues[spectrum::kDefaultDbMaxIndex]);
    ShowSettings();
    // The range goes onto the axis at once, so that the axis, the range fields, the labels and the
    // lists agree from the start.
    FillDbRangeCombos(MainWindowLink() ? MainWindowLink()->View().FSensor : 0);
    DrawHeatmapLegend();

    RestorePosition();
    CenterDbLabels();
    for (QWidget *w :
         {static_cast<QWidget *>(ImageHeatmap), static_cast<QWidget *>(spdBPF), static_cast<QWidget *>(spdBEF)})
        w->move((pnlRight->width() - w->width()) / 2, w->y());
    ChartFFT->replot();
    StoreFilterBand(); // the knobs where they were made, through the axis as now laid out
}

void TfrmFFTViewer::ApplyCaptions()
{
    LocalizeFFTForm(MainWindowLink() ? MainWindowLink()->View().FLanguageFile : QString(), QStringLiteral("FFT_FORM"));
}

void TfrmFFTViewer::RestorePosition()
{
    if (g_ExPrmLoaded) {
        RestoreFFTWindowState();
    } else {
        CenterFormOnScreen(this);
        // Kept until the window closes, so that a run that never shows it saves where it started.
        SaveFFTWindowState();
    }
}

QImage TfrmFFTViewer::Capture(bool monochrome)
{
    const QImage colour = GrabClientImage(this);
    if (!monochrome)
        return colour;
    const auto rectIn = [this](QWidget *child) { return QRect(child->mapTo(this, QPoint()), child->size()); };
    SpectrumMonochromeAreas areas;
    areas.Waterfalls = {rectIn(Image1), rectIn(Image2)};
    areas.Legend = rectIn(ImageHeatmap); // inside pnlRight
    return MonochromeSpectrumWindow(colour, areas);
}

QWidget *TfrmFFTViewer::CaptureFocus()
{
    return chkFilOn;
}

void TfrmFFTViewer::SetDefaultDbRange()
{
    g_FFTViewerSettings.MaxCmbIndex = spectrum::kDefaultDbMaxIndex;
    g_FFTViewerSettings.MinCmbIndex = spectrum::kDefaultDbMinIndex;
}

void TfrmFFTViewer::ShowSettings()
{
    cmbWndFunc->setCurrentIndex(g_FFTViewerSettings.WindowFunc);
    (g_FFTViewerSettings.Filter != kFilterBPF ? spdBEF : spdBPF)->setChecked(true);
}

void TfrmFFTViewer::RestoreFFTWindowState()
{
    move(g_FFTLeft, g_FFTTop);
}

void TfrmFFTViewer::SaveFFTWindowState()
{
    // The settings are in their record already.
    g_FFTLeft = x();
    g_FFTTop = y();
}

void TfrmFFTViewer::FormShow()
{
    FNeedLayout = true;
    InvalidateChart();
    ClearWaterfall(2);
}

void TfrmFFTViewer::RecordingReady(int sensor)
{
    InvalidateChart();
    if (isVisible())
        UpdateKnobReadouts(sensor);
}

void TfrmFFTViewer::FormClose()
{
    TMainWindowLink *main = MainWindowLink();
    if (!g_FFTMenuUsed || !main)
        return;
    chkFilOn->setChecked(false); // its handler switches the filter off
    g_FFTViewerOn = 0;
    main->SetCalculationChecks(false, main->View().FCalcXY);
    main->ClearCh1SpectrumLabels();
    main->ClearCh2SpectrumLabels();
    main->SelectRawWave(); // shows the raw traces when it was not checked
    SaveFFTWindowState();
}

void TfrmFFTViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmFFTViewer::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept(); // the window only hides; it lives until exit
}

bool TfrmFFTViewer::eventFilter(QObject *watched, QEvent *event)
{
    // A frequency knob that moves (dragged, laid out on the plot's edges or put anywhere else) sets the band.
    if (event->type() == QEvent::Move && (watched == ImgFFTX1 || watched == ImgFFTX2))
        StoreFilterBand();
    return QWidget::eventFilter(watched, event);
}

void TfrmFFTViewer::changeEvent(QEvent *event)
{
    // A maximize or restore lays the knobs out again at the next chart draw.
    if (event->type() == QEvent::WindowStateChange) {
        FNeedLayout = true;
        InvalidateChart();
    }
    QWidget::changeEvent(event);
}

void TfrmFFTViewer::LocalizeFFTForm(const QString &fileName, const QString &section)
{
    const std::shared_ptr<const IniFile> language = ParsedLanguageFile(fileName);
    if (!language)
        return;
    CaptionApplier(*this, {}).Apply(FFTFormSectionTexts(*language, section));
}
