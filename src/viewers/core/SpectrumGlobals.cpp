/*
 * Defines the shared frame values, spectrum, bin width, unit and view switches.
 */
#include "viewers/core/SpectrumGlobals.h"

TWaveValues g_WaveValues{};
std::array<std::array<double, kFftSize>, 2> g_FFTValues{};
double g_FreqStep = 0.0;
QString g_FreqUnit;
int g_FFTViewerOn = 0;
int g_XYViewerOn = 0;
bool g_FFTMenuUsed = false;
