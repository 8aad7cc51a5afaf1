#pragma once
// A page control whose tabs are drawn by its owner: the tab row calls drawTab for every visible tab with
// the tab's rectangle and whether it is the active one.
#include <QTabBar>
#include <QTabWidget>
#include <functional>

class OwnerDrawTabBar : public QTabBar {
    Q_OBJECT
public:
    using DrawTab = std::function<void(QPainter &painter, int tabIndex, const QRect &rect, bool active)>;
    explicit OwnerDrawTabBar(QWidget *parent = nullptr) : QTabBar(parent) {}
    void setDrawTab(DrawTab drawTab)
    {
        m_drawTab = std::move(drawTab);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrawTab m_drawTab;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    OwnerDrawTabBar *ownerDrawTabBar() const { return m_tabBar; }

private:
    OwnerDrawTabBar *m_tabBar;
};
