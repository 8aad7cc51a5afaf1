#pragma once
// Qt's own texts (standard dialog buttons, the file dialog) in a user's language.
#include <QLocale>

// Loads Qt's translations for `locale` from Qt's translations folder and installs them in the
// application object; false when Qt has none for that language (its built-in English stays).
bool InstallQtTranslations(const QLocale &locale);
