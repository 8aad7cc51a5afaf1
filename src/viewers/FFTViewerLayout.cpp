// Every component of the spectrum window at its fixed place, with its colours, captions and fonts.
#include "viewers/FFTViewer.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/FormUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <qcustomplot.h>

#include "common/Colours.h"
#include "common/Utils.h"
#include "platform/widgets/ImageBox.h"
#include "viewers/FFTViewerChartParts.h"
#include "viewers/FFTViewerPictures.h"
#include "settings/core/FFTViewerSettings.h"
#include "viewers/SpeedButton.h"
#include "viewers/core/WaterfallImage.h"

namespace {

// Background of all three panels; it has the same value as kBackground in FFTViewerPictures.cpp,
// which fills the filter-button strip around its rounded glyphs, so the buttons on pnlRight show
// no seam against the panel.
constexpr quint32 kPanel = 0x141414;
// Text colour of every caption, colon and value label in the readout panel except lblIFFT, which
// is white.
constexpr quint32 kReadout = 0x0C74F3;

// Returns the frame so the caller can use it as parent for its labels and controls, which are then
// placed in the panel's own coordinates.
QFrame *makePanel(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *panel = named(new QFrame(parent), name);
    panel->setGeometry(x, y, w, h);
    panel->setFrameShape(QFrame::NoFrame);
    setBackground(panel, kPanel);
    return panel;
}

// The text is plain, so a caption is shown literally and never read as rich text. adjustSize comes
// after the font and text are set, because the size it picks fits that text in that font.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int x, int y, quint32 colour,
                  const QFont &font)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColour(label, colour);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Every combo is 20 pixels high and takes focus both by Tab and by click.
QComboBox *makeCombo(QWidget *parent, const char *name, int x, int y, int w, const QFont &font)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setGeometry(x, y, w, 20);
    combo->setFont(font);
    combo->setFocusPolicy(Qt::StrongFocus);
    return combo;
}

// Only the size and place are set here; each caller gives the box its picture.
ImageBox *makeImage(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *image = named(new ImageBox(parent), name);
    image->setGeometry(x, y, w, h);
    return image;
}

} // namespace

// Later siblings stack above earlier ones, so the chart, readout panel and right panel, made in
// that order, lie over anything made before them wherever they overlap.
void TfrmFFTViewer::CreateComponents()
{
    setObjectName(QStringLiteral("frmFFTViewer"));
    setWindowTitle(QStringLiteral("FFT viewer"));
    // Fixed border with the system menu only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The layout uses absolute coordinates derived from this size (the readout panel at
    // kClientHeight - 69, the right panel at kClientWidth - 86). Fixing the size keeps those
    // places valid.
    setFixedSize(kClientWidth, kClientHeight);
    setBackground(this, kBlackBgr);
    setFont(SansFont(11, false));

    // The top bar covers rows 0 to 30, above the first waterfall at row 40.
    CreateTopBar();

    // The two waterfalls start 112 rows apart (40 and 152), both at column 44. Each gets a picture
    // of its own, which later rows change in place.
    Image1 = makeImage(this, "Image1", 44, 40, spectrum::kWaterfallWidth, spectrum::kWaterfallHeight);
    Image2 = makeImage(this, "Image2", 44, 152, spectrum::kWaterfallWidth, spectrum::kWaterfallHeight);
    Image1->setPicture(spectrum::MakeWaterfallImage());
    Image2->setPicture(spectrum::MakeWaterfallImage());
    // Each frame repaints the waterfalls; their opaque pictures cover them, so the window's background
    // is not painted under them first.
    for (ImageBox *waterfall : {Image1, Image2}) waterfall->setAttribute(Qt::WA_OpaquePaintEvent);
    // The channel names sit at column 12, left of the waterfalls that start at column 44. Each is
    // 47 rows below its waterfall's top (40 + 47 = 87, 152 + 47 = 199) and is drawn in that
    // channel's series colour.
    lblCH1 = makeLabel(this, "lblCH1", QStringLiteral("CH1"), 12, 87, kCh1Bgr, SansFont(11, true));
    lblCH2 = makeLabel(this, "lblCH2", QStringLiteral("CH2"), 12, 199, kCh2Bgr, SansFont(11, true));

    CreateChart();
    CreateReadoutPanel();
    CreateRightPanel();
}

void TfrmFFTViewer::CreateTopBar()
{
    // The top bar spans the full width and is 31 rows high; pnlRight starts directly under it at
    // row 31.
    Panel2 = makePanel(this, "Panel2", 0, 0, kClientWidth, 31);
    const QFont bold = SansFont(11, true);
    Label1 = makeLabel(Panel2, "Label1", QStringLiteral("WINDOW"), 28, 9, kWhiteBgr, bold);

    // The items are added in the order of kWindowFuncNames, so an item's index is the
    // window-function index that WindowValue switches on. Item 0, selected at start, weights every
    // sample by 1.
    cmbWndFunc = makeCombo(Panel2, "cmbWndFunc", 90, 5, 136, SansFont(11, false));
    for (const char *name : kWindowFuncNames) cmbWndFunc->addItem(QString::fromLatin1(name));
    cmbWndFunc->setCurrentIndex(0);
    // Black list with white text, in the box and in the drop-down; the text is greyed while the list
    // is disabled.
    QPalette pal = cmbWndFunc->palette();
    // The box, its button part and the drop-down background all get the same fill colour.
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        pal.setColor(role, ColorFromBgr(kBlackBgr));
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        setEnabledTextColour(pal, role, ColorFromBgr(kWhiteBgr));
    cmbWndFunc->setPalette(pal);
    // The drop-down list gets the palette as well, so the list shows the same colours as the box.
    cmbWndFunc->view()->setPalette(pal);

    Label3 = makeLabel(Panel2, "Label3", QStringLiteral("MAX"), 232, 9, kWhiteBgr, bold);
    // The MAX and MIN lists are created with no items; only WINDOW is filled here.
    cmbFFTRMax = makeCombo(Panel2, "cmbFFTRMax", 264, 6, 85, SansFont(11, false));
    Label4 = makeLabel(Panel2, "Label4", QStringLiteral("MIN"), 356, 9, kWhiteBgr, bold);
    cmbFFTRMin = makeCombo(Panel2, "cmbFFTRMin", 385, 6, 85, SansFont(11, false));

    // The filter starts off. This matches the "IFFT OFF" text of lblIFFT and the filter buttons,
    // which start disabled.
    chkFilOn = named(new QCheckBox(Panel2), "chkFilOn");
    chkFilOn->setGeometry(478, 8, 16, 17);
    chkFilOn->setChecked(false);
    Label5 = makeLabel(Panel2, "Label5", QStringLiteral("IFFT"), 500, 9, kWhiteBgr, bold);
}

void TfrmFFTViewer::CreateChart()
{
    // The chart sits below the second waterfall, from row 264.
    ChartFFT = named(new QCustomPlot(this), "ChartFFT");
    ChartFFT->setGeometry(0, 264, kChartWidth, kChartHeight);
    SetUpSpectrumChart(ChartFFT);
    // The chart fills itself with its black background on every draw.
    ChartFFT->setAttribute(Qt::WA_OpaquePaintEvent);

    // The two series draw on a layer of their own, so that a new frame redraws only them.
    ChartFFT->addLayer(QStringLiteral("series"), ChartFFT->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    // The pointer is kept so that only this layer needs to be replotted. Placed above "main", the
    // series are drawn over the grid and axes.
    m_seriesLayer = ChartFFT->layer(QStringLiteral("series"));
    m_seriesLayer->setMode(QCPLayer::lmBuffered);
    // Both series go on the series layer; CH2 is added second, so it is drawn over CH1.
    FFTSeriesCH1 = AddSpectrumSeries(ChartFFT, QStringLiteral("CH1"), ColorFromBgr(kCh1Bgr), m_seriesLayer);
    FFTSeriesCH2 = AddSpectrumSeries(ChartFFT, QStringLiteral("CH2"), ColorFromBgr(kCh2Bgr), m_seriesLayer);

    // The cursor lines and the band are drawn by the chart itself, after everything else. They share
    // the buffer of the axes: a frame then blends one chart-sized buffer less, and a cursor move
    // (rare next to frames) draws the whole chart.
    ChartFFT->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    // The lambda forwards each overlay draw, with the chart's painter, to ChartFFTAfterDraw.
    new SpectrumOverlay(ChartFFT, [this](QCPPainter *painter) { ChartFFTAfterDraw(painter); });

    // The knobs are children of the chart, so their places are in chart coordinates; they stay at
    // the origin until moved. Their sizes match the pictures: 12 x 21 for frequency knobs, 22 x 13
    // for level knobs.
    ImgFFTX1 = makeImage(ChartFFT, "ImgFFTX1", 0, 0, 12, 21);
    ImgFFTX2 = makeImage(ChartFFT, "ImgFFTX2", 0, 0, 12, 21);
    ImgFFTY1 = makeImage(ChartFFT, "ImgFFTY1", 0, 0, 22, 13);
    ImgFFTY2 = makeImage(ChartFFT, "ImgFFTY2", 0, 0, 22, 13);
    ImgFFTX1->setPicture(FrequencyKnobPicture(1));
    ImgFFTX2->setPicture(FrequencyKnobPicture(2));
    ImgFFTY1->setPicture(LevelKnobPicture(1));
    ImgFFTY2->setPicture(LevelKnobPicture(2));
    for (ImageBox *knob : {ImgFFTX1, ImgFFTX2, ImgFFTY1, ImgFFTY2}) knob->setCursor(Qt::PointingHandCursor);
}

void TfrmFFTViewer::CreateReadoutPanel()
{
    // The readout panel takes the bottom 69 rows across the full width; pnlRight ends just above
    // it.
    PnlMain = makePanel(this, "PnlMain", 0, kClientHeight - 69, kClientWidth, 69);
    const QFont font = SansFont(11, true);
    // The lambda captures font by reference, which is valid because it is used only inside this
    // function.
    auto readout = [&](const char *name, const QString &text, int x, int y) {
        return makeLabel(PnlMain, name, text, x, y, kReadout, font);
    };
    // The labels form three rows at y 12, 28 and 44. Each group has a caption (at 28, or at 13 for
    // the longer Delta caption), a colon at 56 and a value at 76. The second group repeats this
    // 144 columns to the right: 172, 157, 200 and 220.
    lblCurX1 = readout("lblCurX1", QStringLiteral("v1"), 28, 12);
    lblCurX2 = readout("lblCurX2", QStringLiteral("v2"), 28, 28);
    lblDeltaX = readout("lblDeltaX", QStringLiteral("DeltaV"), 13, 44);
    // The value labels start empty.
    lblCurX1Val = readout("lblCurX1Val", QString(), 76, 12);
    lblCurX2Val = readout("lblCurX2Val", QString(), 76, 28);
    lblDeltaXVal = readout("lblDeltaXVal", QString(), 76, 44);
    lblCurY1 = readout("lblCurY1", QStringLiteral("h1"), 172, 12);
    lblCurY2 = readout("lblCurY2", QStringLiteral("h2"), 172, 28);
    lblDeltaY = readout("lblDeltaY", QStringLiteral("DeltaH"), 157, 44);
    lblCurY1Val = readout("lblCurY1Val", QString(), 220, 12);
    lblCurY2val = readout("lblCurY2val", QString(), 220, 28);
    lblDeltaYVal = readout("lblDeltaYVal", QString(), 220, 44);
    // This is the fullwidth colon, used for every separator.
    const QString colon = QStringLiteral("\uFF1A");
    lblSep1 = readout("lblSep1", colon, 56, 12);
    lblSep2 = readout("lblSep2", colon, 56, 28);
    lblSep3 = readout("lblSep3", colon, 56, 44);
    lblSep5 = readout("lblSep5", colon, 200, 12);
    lblSep6 = readout("lblSep6", colon, 200, 28);
    lblSep7 = readout("lblSep7", colon, 200, 44);
    // lblIFFT sits on the bottom row, right of the two readout groups.
    lblIFFT = makeLabel(PnlMain, "lblIFFT", QStringLiteral("IFFT OFF"), 326, 44, kWhiteBgr, font);
}

void TfrmFFTViewer::CreateRightPanel()
{
    // Between the top bar and the readout panel, at the right edge.
    pnlRight = makePanel(this, "pnlRight", kClientWidth - 86, 31, 86, kClientHeight - 31 - 69);
    const QFont font = SansFont(11, false);
    // The max and min dB captions frame the legend: one at row 6 and one at row 293, with the heat
    // map from row 28 between them. Both start empty.
    lblMaxdB = makeLabel(pnlRight, "lblMaxdB", QString(), 20, 6, kWhiteBgr, font);
    lblMindB = makeLabel(pnlRight, "lblMindB", QString(), 22, 293, kWhiteBgr, font);
    ImageHeatmap = makeImage(pnlRight, "ImageHeatmap", 27, 28, spectrum::kLegendWidth, spectrum::kLegendHeight);

    // Both buttons share pnlRight as parent, so auto-exclusive checking makes them one group:
    // checking one unchecks the other.
    spdBPF = named(new SpeedButton(pnlRight), "spdBPF");
    spdBEF = named(new SpeedButton(pnlRight), "spdBEF");
    // The buttons are 50 x 50, the glyph size of the 50-high strips, and sit 56 rows apart.
    spdBPF->setGeometry(14, 338, 50, 50);
    spdBEF->setGeometry(14, 394, 50, 50);
    spdBPF->setGlyphStrip(FilterButtonStrip(false));
    spdBEF->setGlyphStrip(FilterButtonStrip(true));
    // Band-pass is the filter kind selected at start.
    spdBPF->setChecked(true);
    SetFilterButtonsEnabled(false);
}
