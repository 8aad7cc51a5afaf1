/*
 * Holds the system locale until code assigns another one.
 */
#include "recording/FormatSettings.h"

QLocale g_FormatSettings = QLocale::system();
