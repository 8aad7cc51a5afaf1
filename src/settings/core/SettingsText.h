#pragma once
// How the settings files' texts become numbers and truth values.
#include <QString>
#include <QtGlobal>

// A whole decimal number (leading blanks and one sign allowed) that fits in 32 bits; anything else
// (empty, letters, a trailing blank, too large) gives defaultValue.
qint32 SettingsInteger(const QString &text, qint32 defaultValue);

// A truth value: a number (non-zero true, zero false) or the words True and False in any letter
// case. *ok becomes false for any other text, the empty one included.
bool SettingsBoolean(const QString &text, bool *ok);

// How a truth value is written: "-1" for true, "0" for false.
QString SettingsBooleanText(bool value);
