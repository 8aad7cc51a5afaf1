/*
 * Tab widget that installs a tab bar whose painting a callback can take over; with no callback
 * set, the bar paints as a plain QTabBar.
 */
#include "platform/widgets/PageControl.h"

#include <QPainter>

void OwnerDrawTabBar::paintEvent(QPaintEvent *event)
{
    if (!m_drawTab) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        // Saving and restoring the painter keeps one tab's pen, brush or clip from leaking into
        // the next.
        painter.save();
        m_drawTab(painter, i, tabRect(i), i == currentIndex());
        painter.restore();
    }
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent), m_tabBar(new OwnerDrawTabBar(this))
{
    setTabBar(m_tabBar);
}
