/*
 * Gives the spectrum chart its fixed look and contents. SetUpSpectrumChart styles both axes alike,
 * fixes the margins so that the plot spans exactly one pixel per bin, and turns off interaction
 * and antialiasing. AddSpectrumSeries adds a line series, preloaded with its points, on the layer
 * the caller gives. SpectrumOverlay is a layerable on the chart's "overlay" layer that hands each
 * of its draws to a callback, so the viewer's cursor lines and band are painted by the chart
 * itself.
 */
#include "viewers/FFTViewerChartParts.h"

#include "platform/widgets/Fonts.h"
#include "viewers/core/SpectrumReadout.h"

namespace {

void styleAxis(QCPAxis *axis)
{
    const QPen white(Qt::white, 0);
    axis->setBasePen(white);
    axis->setTickPen(white);
    axis->setSubTickPen(white);
    axis->setTickLabelColor(Qt::white);
    axis->setTickLabelFont(SansFont(10));
    // The zero line gets no pen of its own, so the 0 level shows as an ordinary dotted grid line.
    axis->grid()->setPen(QPen(QColor(64, 64, 64), 0, Qt::DotLine));
    axis->grid()->setZeroLinePen(Qt::NoPen);
}

} // namespace

void SetUpSpectrumChart(QCustomPlot *chart)
{
    chart->setBackground(Qt::black);
    chart->setInteractions(QCP::Interactions());
    chart->legend->setVisible(false);
    chart->setNoAntialiasingOnDrag(true);
    chart->setAntialiasedElements(QCP::aeNone);
    chart->setNotAntialiasedElements(QCP::aeAll);
    // Device pixels are logical pixels here, as everywhere in the program's fixed layouts.
    chart->setBufferDevicePixelRatio(1.0);

    QCPAxisRect *rect = chart->axisRect();
    // Automatic margins are off, so the plot keeps the fixed margins: 588 - 46 - 30 leaves 512
    // pixels, one per bin.
    rect->setAutoMargins(QCP::msNone);
    rect->setMargins(QMargins(kChartMarginLeft, kChartMarginTop, kChartMarginRight, kChartMarginBottom));
    rect->setBackground(Qt::black);

    styleAxis(chart->xAxis);
    styleAxis(chart->yAxis);
    chart->xAxis->setRange(0, kChartBins);
    chart->xAxis->ticker()->setTickCount(8);
    // A placeholder range one unit wide at the collapse level; the viewer sets the real level
    // range when it applies its range.
    chart->yAxis->setRange(spectrum::kDbCollapseLevel, spectrum::kDbCollapseLevel + 1);
    chart->yAxis->setPadding(0);
    chart->xAxis->setPadding(0);
    chart->yAxis->setTickLabelPadding(3);
}

QCPGraph *AddSpectrumSeries(QCustomPlot *chart, const QString &title, const QColor &colour, QCPLayer *layer)
{
    QCPGraph *graph = chart->addGraph();
    graph->setName(title);
    graph->setPen(QPen(colour, 0));
    graph->setLineStyle(QCPGraph::lsLine);
    // Every point is drawn as given; none of the 512 is dropped or merged.
    graph->setAdaptiveSampling(false);
    graph->setLayer(layer);
    QVector<double> keys(kSpectrumBins), values(kSpectrumBins, kHiddenSeriesDb);
    for (int i = 0; i < kSpectrumBins; ++i) keys[i] = i;
    // The keys 0..511 are already in order, which the third argument declares, so the data is not
    // sorted again.
    graph->setData(keys, values, true);
    return graph;
}

SpectrumOverlay::SpectrumOverlay(QCustomPlot *chart, std::function<void(QCPPainter *)> draw)
    : QCPLayerable(chart, QStringLiteral("overlay")), m_draw(std::move(draw))
{}

void SpectrumOverlay::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    // The overlay's lines and band are drawn without antialiasing, whatever the chart's defaults
    // are.
    painter->setAntialiasing(false);
}

void SpectrumOverlay::draw(QCPPainter *painter)
{
    // An empty callback draws nothing.
    if (m_draw)
        m_draw(painter);
}
