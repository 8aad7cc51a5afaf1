#pragma once
// Texts of values, frequencies and times with their units, the unit picked by magnitude.
// Numbers use the separators of g_FormatSettings.
#include <QLocale>
#include <QString>

// The value in fixed-point form with `decimals` digits after the decimal separator, rounded to
// nearest, at most 10 significant digits (further digits are zeros), the integer digits grouped
// by three. Values with more than 10 integer digits are written in exponent form.
QString NumberText(long double value, int decimals, const QLocale &locale);
QString NumberText(long double value, int decimals); // with g_FormatSettings
// The same rounding as NumberText, printf-style: no thousands separators and the given decimal
// separator ("%.3f" with the user's separator is FixedText(v, 3, g_FormatSettings.decimalPoint())).
QString FixedText(long double value, int decimals, const QString &decimalPoint);

// A physical value of the sensor (V or G): milli units below a magnitude of 1 ("250.00 mV").
QString FormatSensorValue(int sensor, double value);
// A frequency in MHz, shown in Hz, KHz or MHz.
QString FormatFreqMHz(double freqMHz);
// A time in microseconds, shown in uSec, mSec, Sec, Min or Hour.
QString FormatTime(double timeUs);
