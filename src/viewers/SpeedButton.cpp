/*
 * Paints a checkable, auto-exclusive button as one square cut from its glyph strip. The square is
 * picked by state, with disabled first, then pressed, then checked. An empty strip has height 0
 * and paints nothing.
 */
#include "viewers/SpeedButton.h"

#include <QPainter>

SpeedButton::SpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAutoExclusive(true); // the buttons of one parent form the group
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setGlyphStrip(const QImage &strip)
{
    m_strip = strip;
    update();
}

int SpeedButton::glyphIndex() const
{
    if (!isEnabled())
        return 1;
    if (isDown())
        return 2;
    return isChecked() ? 3 : 0;
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int size = m_strip.height();
    if (size > 0)
        painter.drawImage(QPoint(0, 0), m_strip, QRect(glyphIndex() * size, 0, size, size));
}
