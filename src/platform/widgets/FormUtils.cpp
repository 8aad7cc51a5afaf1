#include "platform/widgets/FormUtils.h"

#include <QGuiApplication>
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
    form->move((screenSize.width() - formSize.width()) / 2,
               (screenSize.height() - formSize.height()) / 2);
}
