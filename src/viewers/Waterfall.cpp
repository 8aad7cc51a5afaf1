// The two waterfalls (one row per displayed frame, the newest at the bottom) and the heat-map legend.
#include "viewers/FFTViewer.h"

#include "platform/widgets/ImageBox.h"
#include "settings/core/WindowPositions.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/WaterfallImage.h"

void TfrmFFTViewer::AddWaterfallRow(int which)
{
    const double dbMin = g_FFTViewerSettings.DbMin;
    const double dbMax = g_FFTViewerSettings.DbMax;
    if (which == 0 || which == 2) {
        spectrum::AddWaterfallLine(Image1->picture(), g_FFTValues[0], dbMin, dbMax);
        Image1->update();
    }
    if (which == 1 || which == 2) {
        spectrum::AddWaterfallLine(Image2->picture(), g_FFTValues[1], dbMin, dbMax);
        Image2->update();
    }
    // A channel not shown keeps a blank waterfall; showing it again starts its history afresh.
    if (which == 0)
        ClearWaterfall(1);
    else if (which == 1)
        ClearWaterfall(0);
}

void TfrmFFTViewer::ClearWaterfall(int which)
{
    if (which == 0 || which == 2) {
        spectrum::FillWaterfallBlank(Image1->picture());
        Image1->update();
    }
    if (which == 1 || which == 2) {
        spectrum::FillWaterfallBlank(Image2->picture());
        Image2->update();
    }
}

void TfrmFFTViewer::ResetWaterfall()
{
    ClearWaterfall(2);
    Image1->update();
    Image2->update();
}

void TfrmFFTViewer::DrawHeatmapLegend()
{
    ImageHeatmap->setPicture(spectrum::MakeHeatmapLegend());
}
