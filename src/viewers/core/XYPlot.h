#pragma once
// The X-Y plot of a frame: every sample pair becomes a 3 x 3 dot at (CH1 level, CH2 level), each
// shifted by its channel's position so that the zero levels meet near the centre, over a blue frame
// and a dotted centre cross. Pixels that fall outside the 512 x 512 plot are not drawn.
#include "recording/Header.h"

#include <QImage>
#include <QPoint>
#include <array>

namespace xy {

constexpr int kPlotSize = 512;
// Frame and centre-cross coordinates of the plot.
constexpr std::array<int, 3> XYFrameCoords = {0, 256, 511};
constexpr quint32 kFrameColourBgr = 0xFF0000; // blue
constexpr quint32 kDotColourBgr = 0xFFFFFF; // white
constexpr quint32 kBackgroundBgr = 0x000000;
// The dotted cross: this many pixels drawn, then as many left in the background colour.
constexpr int kDotRun = 3;

// The dot centres of a frame, one per sample pair in order.
using TXYPoints = std::array<QPoint, kFrameSamples>;

// Centre of the dot of one sample pair, with the channels' positions (header value minus 12).
// A pair at both zero levels (255 - position) lands at (255, 257).
QPoint DotCentre(const TSamplePair &pair, qint32 pos1, qint32 pos2);
// The dot centres of every sample pair of the frame.
void XYPointsOf(const TFrame &frame, qint32 pos1, qint32 pos2, TXYPoints &points);

// The plot's picture: 512 x 512, RGB32.
QImage NewPlotImage();
// The blue frame and the dotted centre cross.
void DrawXYFrame(QImage &image);
// The 3 x 3 dot around a centre, cut at the plot's edges.
void DrawDot(QImage &image, QPoint centre, quint32 colourBgr);
// The whole plot: black background, frame and cross, then one dot per sample pair in order.
void DrawXYPlot(QImage &image, const TFrame &frame, qint32 pos1, qint32 pos2, quint32 dotColourBgr);
// The same from the dot centres worked out before.
void DrawXYPoints(QImage &image, const TXYPoints &points, quint32 dotColourBgr);

} // namespace xy
