/*
 * Helpers for windows: centring one on the primary screen, grabbing a widget's drawing as an RGB32
 * image, and turning a "|"-separated filter string into file-dialog filters. Text and background
 * colours, given as $00BBGGRR values, are set through a copy of the widget's palette that is then
 * put back.
 */
#include "platform/widgets/FormUtils.h"

#include "common/Utils.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

void CenterFormOnScreen(QWidget *form)
{
    if (form == nullptr)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the window stays where it is.
    if (screen == nullptr)
        return;
    const QSize screenSize = screen->geometry().size();
    // frameGeometry includes the window frame, so the outer box is what gets centred.
    const QSize formSize = form->frameGeometry().size();
    form->move((screenSize.width() - formSize.width()) / 2, (screenSize.height() - formSize.height()) / 2);
}

QImage GrabClientImage(QWidget *client)
{
    return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList DialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken as description/pattern pairs, and an odd trailing part is dropped.
    // "Text|*.txt;*.log|All|*" gives "Text (*.txt *.log)" and "All (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                QLatin1Char(')');
    return filters;
}

QColor GreyedTextColour()
{
    return QColor(109, 109, 109);
}

void setEnabledTextColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, GreyedTextColour());
}

void setTextColour(QWidget *widget, quint32 bgr)
{
    const QColor colour = ColorFromBgr(bgr);
    QPalette pal = widget->palette();
    setEnabledTextColour(pal, QPalette::WindowText, colour);
    setEnabledTextColour(pal, QPalette::ButtonText, colour);
    // A check box or radio button draws its caption in the window text and its mark in the text role.
    if (!qobject_cast<QCheckBox *>(widget) && !qobject_cast<QRadioButton *>(widget))
        setEnabledTextColour(pal, QPalette::Text, colour);
    widget->setPalette(pal);
}

void setBackground(QWidget *widget, quint32 bgr)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, ColorFromBgr(bgr));
    widget->setPalette(pal);
    // Without auto-fill the Window role is not painted for a child widget, and its parent's
    // background would show through.
    widget->setAutoFillBackground(true);
}
