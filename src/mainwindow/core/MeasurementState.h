#pragma once
// The automatic measurements' memory: the level statistics of the frame last measured and the AVG
// ring of means.
#include "mainwindow/core/Measurements.h"

struct TMeasurementState {
    meas::LevelStats FLevelStats; // of the frame last measured
    double FMeanHist[2][meas::kMeanHistorySize] = {}; // AVG ring per channel
    int FMeanHistIndex = 0;
    bool FSkipMeanHistory = false;
};
