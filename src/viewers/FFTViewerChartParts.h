#pragma once
// The spectrum chart's fixed set-up: its size and margins (a plot exactly 512 pixels wide, one pixel
// per bin), its axes and colours, its two series, and the overlay that draws after everything else.
#include <QColor>
#include <QString>

#include <functional>
#include <qcustomplot.h>

#include "viewers/core/SpectrumRules.h"

constexpr int kChartWidth = 588;
constexpr int kChartHeight = 208;
// Outer margins of the plot in chart pixels: the left one holds the level labels, the bottom one the
// bin labels. The plot's top edge (the level maximum) is row 10, which the band's height assumes; the
// left axis puts its maximum one row above its rectangle, so that rectangle starts on row 11.
constexpr int kChartMarginLeft = 46;
constexpr int kChartPlotTop = 10;
constexpr int kChartMarginTop = kChartPlotTop + 1;
constexpr int kChartMarginRight = 30;
constexpr int kChartMarginBottom = 28;
// The bottom axis runs 0..512 (bins) over 512 pixels.
constexpr int kChartBins = kNyquistBin;
static_assert(kChartWidth - kChartMarginLeft - kChartMarginRight == kChartBins);

// Black background, white axes, no title, legend, zoom or panning; bottom axis 0..512, left axis fixed.
void SetUpSpectrumChart(QCustomPlot *chart);

// A line series of 512 points (X = 0..511, Y = -240) on the given layer.
QCPGraph *AddSpectrumSeries(QCustomPlot *chart, const QString &title, const QColor &colour, QCPLayer *layer);

// Draws through a callback on the chart's top layer, after the axes and the series: the chart's own
// paint path, so a grab of the chart includes it.
class SpectrumOverlay : public QCPLayerable {
public:
    SpectrumOverlay(QCustomPlot *chart, std::function<void(QCPPainter *)> draw);

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    std::function<void(QCPPainter *)> m_draw;
};
