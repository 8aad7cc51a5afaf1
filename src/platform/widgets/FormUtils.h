#pragma once
#include <QStringList>
#include <QWidget>

class QWidget;

// Moves a window to the middle of the primary screen: left = (screen width - window width) / 2,
// top likewise, with the window's outer size and truncation toward zero (a window larger than the
// screen gets a negative position).
void CenterFormOnScreen(QWidget *form);

// A file-dialog filter of the catalogue to the dialog's filters: "data file|*.dat" becomes
// "data file (*.dat)"; several description|pattern pairs become several filters.
QStringList DialogFilters(const QString &filter);

// Text colour ($00BBGGRR) of a label, edit or button.
void setTextColour(QWidget *widget, quint32 bgr);
// Opaque background colour ($00BBGGRR).
void setBackground(QWidget *widget, quint32 bgr);

// Gives a freshly made widget its component name and returns it.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
