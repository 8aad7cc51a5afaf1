/*
 * Parses settings text into integers and truth values, falling back to a default rather than
 * failing for integers, and writes truth values as "-1" or "0".
 */
#include "settings/core/SettingsText.h"

#include <QLocale>

#include <cmath>

qint32 SettingsInteger(const QString &text, qint32 defaultValue)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    // Only leading spaces are skipped: " 42" gives 42, while "42 ", "0x10", a lone "-" or a value
    // beyond 32 bits give the default.
    const QStringView rest = QStringView(text).mid(i);
    if (rest.isEmpty())
        return defaultValue;
    // Only a sign and digits: no blanks after the number, no other bases.
    for (qsizetype k = 0; k < rest.size(); ++k) {
        const QChar c = rest[k];
        const bool sign = k == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'));
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return defaultValue;
    }
    bool ok = false;
    const qint32 value = rest.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool SettingsBoolean(const QString &text, bool *ok)
{
    *ok = true;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    // Uses the C locale after trimming: "2" and "0.5" give true, "0" gives false, and "nan" fails.
    const double number = QLocale::c().toDouble(text.trimmed(), &isNumber);
    if (isNumber && std::isfinite(number))
        return number != 0.0;
    *ok = false;
    return false;
}

QString SettingsBooleanText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}
