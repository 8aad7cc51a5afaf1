#include "platform/widgets/FormUtils.h"

#include "common/Utils.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

void CenterFormOnScreen(QWidget *form)
{
    if (form == nullptr)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize screenSize = screen->geometry().size();
    const QSize formSize = form->frameGeometry().size();
    form->move((screenSize.width() - formSize.width()) / 2, (screenSize.height() - formSize.height()) / 2);
}

QStringList DialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                QLatin1Char(')');
    return filters;
}

void setTextColour(QWidget *widget, quint32 bgr)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, ColorFromBgr(bgr));
    pal.setColor(QPalette::Text, ColorFromBgr(bgr));
    pal.setColor(QPalette::ButtonText, ColorFromBgr(bgr));
    widget->setPalette(pal);
}

void setBackground(QWidget *widget, quint32 bgr)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, ColorFromBgr(bgr));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}
