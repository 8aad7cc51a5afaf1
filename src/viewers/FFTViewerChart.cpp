// The spectrum chart: the plot rectangle, the knobs on its edges with the band between them, the cursor
// lines and the filter band drawn after each chart draw, and the level range.
#include "viewers/FFTViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "common/Colours.h"
#include "common/Utils.h"
#include "mainwindow/core/MainWindowLink.h"
#include "platform/Checked.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/LabelCaption.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewerChartParts.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/SpectrumReadout.h"

namespace {

// The band: blue-ish, nearly transparent, over the series.
const QColor kBandColour(0, 128, 255, 32);

} // namespace

QRect TfrmFFTViewer::PlotRect() const
{
    // The edges where the axes put their range ends: 0 and 512 on the bottom axis, the maximum and the
    // minimum on the left axis.
    const QCPAxis *x = ChartFFT->xAxis;
    const QCPAxis *y = ChartFFT->yAxis;
    const int left = static_cast<int>(std::lround(x->coordToPixel(0)));
    const int right = static_cast<int>(std::lround(x->coordToPixel(kChartBins)));
    const int top = static_cast<int>(std::lround(y->coordToPixel(y->range().upper)));
    const int bottom = static_cast<int>(std::lround(y->coordToPixel(y->range().lower)));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TfrmFFTViewer::PlaceCursorKnobs()
{
    FFTChartRect = PlotRect();
    const QRect &r = FFTChartRect;
    ImgFFTX1->move(r.left() - kKnobTip, r.bottom() + 1);
    ImgFFTX2->move(r.right() - kKnobTip, r.bottom() + 1);
    ImgFFTY1->move(r.right() + 1, r.top() - kKnobTip);
    ImgFFTY2->move(r.right() + 1, r.bottom() - kKnobTip);
    StoreFilterBand(); // also when the window is hidden, where the knobs' moves are not yet announced
}

void TfrmFFTViewer::ChartFFTAfterDraw(QCPPainter *painter)
{
    m_inChartDraw = true;
    if (FNeedLayout) {
        FNeedLayout = false;
        PlaceCursorKnobs();
        UpdateKnobReadouts(MainWindowLink() ? MainWindowLink()->View().FSensor : 0);
    }
    if (g_FFTViewerSettings.FilterOn)
        DrawFilterBand(painter);

    const QRect r = PlotRect();
    const QColor orange = ColorFromBgr(kOrangeBgr);
    // Lines as a line-to draws them: without their end pixel.
    for (const ImageBox *knob : {ImgFFTX1, ImgFFTX2})
        painter->fillRect(QRect(knob->x() + kKnobTip, r.top(), 1, r.bottom() - r.top()), orange);
    for (const ImageBox *knob : {ImgFFTY1, ImgFFTY2})
        painter->fillRect(QRect(r.left(), knob->y() + kKnobTip, r.right() - r.left(), 1), orange);
    m_inChartDraw = false;
}

void TfrmFFTViewer::DrawFilterBand(QCPPainter *painter)
{
    const QRect r = PlotRect();
    // A is the knob further left; with both at the same place, ImgFFTX2.
    const ImageBox *a = ImgFFTX1->x() < ImgFFTX2->x() ? ImgFFTX1 : ImgFFTX2;
    const ImageBox *b = a == ImgFFTX1 ? ImgFFTX2 : ImgFFTX1;
    const int height = ImgFFTX2->y() - kChartPlotTop;
    auto fillBand = [&](int x, int width) {
        if (width > 0 && height > 0)
            painter->fillRect(QRect(x, r.top(), width, height), kBandColour);
    };
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (g_FFTViewerSettings.Filter == kFilterBPF) {
        fillBand(a->x() + kKnobTip, b->x() - a->x());
    } else {
        fillBand(r.left(), a->x() + kKnobTip - r.left());
        fillBand(b->x() + kKnobTip, r.right() - b->x() - kKnobTip);
    }
    painter->restore();
}

void TfrmFFTViewer::FilterBandBins(int &lo, int &hi) const
{
    const QCPAxis *axis = ChartFFT->xAxis;
    const int bin1 = CheckedRound<int>(axis->pixelToCoord(ImgFFTX1->x() + kKnobTip));
    const int bin2 = CheckedRound<int>(axis->pixelToCoord(ImgFFTX2->x() + kKnobTip));
    lo = std::min(bin1, bin2);
    hi = std::max(bin1, bin2);
}

void TfrmFFTViewer::StoreFilterBand()
{
    FilterBandBins(g_FFTViewerSettings.Lo, g_FFTViewerSettings.Hi);
}

namespace {

// Overwrites the values of the series' 512 existing points: the levels of bins 0..511, or the
// hidden level when the channel is not shown.
void FillSeries(QCPGraph *series, const std::array<double, kFftSize> &levels, bool shown)
{
    QSharedPointer<QCPGraphDataContainer> data = series->data();
    CheckIndex(kSpectrumBins - 1, static_cast<std::size_t>(data->size()));
    auto point = data->begin();
    for (int i = 0; i < kSpectrumBins; ++i, ++point)
        point->value = shown ? levels[static_cast<std::size_t>(i)] : kHiddenSeriesDb;
}

} // namespace

void TfrmFFTViewer::RefreshFromState()
{
    TMainWindowLink *main = MainWindowLink();
    const TDisplayChoice shown = main != nullptr ? main->View().FDisplayChoice : TDisplayChoice::None;
    FillSeries(FFTSeriesCH1, g_FFTValues[0], shown == TDisplayChoice::Ch1 || shown == TDisplayChoice::Both);
    FillSeries(FFTSeriesCH2, g_FFTValues[1], shown == TDisplayChoice::Ch2 || shown == TDisplayChoice::Both);
    InvalidateSeries();
}

void TfrmFFTViewer::InvalidateSeries()
{
    m_seriesLayer->replot();
}

void TfrmFFTViewer::InvalidateCursors()
{
    // Inside a chart draw the lines are being drawn already.
    if (!m_inChartDraw)
        ChartFFT->layer(QStringLiteral("overlay"))->replot();
}

void TfrmFFTViewer::InvalidateChart()
{
    ChartFFT->replot(QCustomPlot::rpQueuedReplot);
}

void TfrmFFTViewer::ApplyDbRange()
{
    const int sensor = MainWindowLink() ? MainWindowLink()->View().FSensor : 0;
    TFFTViewerSettings &settings = g_FFTViewerSettings;
    QCPAxis *axis = ChartFFT->yAxis;
    spectrum::TLevelAxis limits{axis->range().lower, axis->range().upper};
    spectrum::ApplyLevelRange(limits, sensor, settings.MaxCmbIndex, settings.MinCmbIndex);
    axis->setRange(limits.Minimum, limits.Maximum);
    settings.DbMax = axis->range().upper;
    settings.DbMin = axis->range().lower;
    ChartFFT->replot();
    if (!FNeedLayout)
        UpdateKnobReadouts(sensor);
}

void TfrmFFTViewer::FillDbRangeCombos(int sensor)
{
    const auto fill = [](QComboBox *combo, const std::array<QString, 7> &names, int item) {
        combo->clear();
        for (const QString &name : names) combo->addItem(name);
        combo->setCurrentIndex(item);
    };
    fill(cmbFFTRMax, spectrum::DbMaxNames(sensor), g_FFTViewerSettings.MaxCmbIndex);
    fill(cmbFFTRMin, spectrum::DbMinNames(sensor), g_FFTViewerSettings.MinCmbIndex);
    SetAutoSizedCaption(lblMaxdB, cmbFFTRMax->currentText());
    SetAutoSizedCaption(lblMindB, cmbFFTRMin->currentText());
    ApplyDbRange();
}

void TfrmFFTViewer::cmbFFTRSelect()
{
    g_FFTViewerSettings.MaxCmbIndex = cmbFFTRMax->currentIndex();
    g_FFTViewerSettings.MinCmbIndex = cmbFFTRMin->currentIndex();
    ApplyDbRange();
    SetAutoSizedCaption(lblMaxdB, cmbFFTRMax->currentText());
    SetAutoSizedCaption(lblMindB, cmbFFTRMin->currentText());
}

void TfrmFFTViewer::CenterDbLabels()
{
    for (QLabel *label : {lblMaxdB, lblMindB}) {
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        label->move((pnlRight->width() - width) / 2, label->y());
    }
}
