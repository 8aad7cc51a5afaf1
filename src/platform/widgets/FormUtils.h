#pragma once
#include <QStringList>

class QWidget;

// Moves a window to the middle of the primary screen: left = (screen width - window width) / 2,
// top likewise, with the window's outer size and truncation toward zero (a window larger than the
// screen gets a negative position).
void CenterFormOnScreen(QWidget *form);

// A file-dialog filter of the catalogue to the dialog's filters: "data file|*.dat" becomes
// "data file (*.dat)"; several description|pattern pairs become several filters.
QStringList DialogFilters(const QString &filter);
