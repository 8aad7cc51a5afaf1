#pragma once
// The user's number format: decimal and thousands separators of shown numbers.
#include <QLocale>

// Set by the main window at start; tests select a locale explicitly.
extern QLocale g_FormatSettings;
