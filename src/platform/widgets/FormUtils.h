#pragma once
#include <QImage>
#include <QPalette>
#include <QStringList>
#include <QWidget>

class QWidget;

// Moves a window to the middle of the primary screen: left = (screen width - window width) / 2,
// top likewise, with the window's outer size and truncation toward zero (a window larger than the
// screen gets a negative position).
void CenterFormOnScreen(QWidget *form);

// A window's client area as drawn by its own paint routines, 32 bits a pixel.
QImage GrabClientImage(QWidget *client);

// A file-dialog filter of the catalogue to the dialog's filters: "data file|*.dat" becomes
// "data file (*.dat)"; several description|pattern pairs become several filters.
QStringList DialogFilters(const QString &filter);

// The text of a disabled control: the grey the platform uses for unavailable items.
QColor GreyedTextColour();

// A text role that shows `colour` while the control is enabled (in active and inactive windows) and
// the greyed text while it is disabled.
void setEnabledTextColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour);

// Text colour ($00BBGGRR) of a label, edit, button or combo box while it is enabled; disabled, it is
// greyed. The mark of a check box or radio button keeps its own colour, so that a tick stays plain.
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
