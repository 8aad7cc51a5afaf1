#include "platform/widgets/DigitsOnlyKeys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Printable characters that are not digits: what typing may not put into the box.
bool HasTypedNonDigit(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false; // a control character: a key such as Backspace or a Ctrl shortcut
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return true;
    }
    return false;
}

} // namespace

DigitsOnlyKeys::DigitsOnlyKeys(QLineEdit *edit) : QObject(edit)
{
    edit->installEventFilter(this);
}

bool DigitsOnlyKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        return HasTypedNonDigit(key->text());
    }
    case QEvent::InputMethod:
        return HasTypedNonDigit(static_cast<QInputMethodEvent *>(event)->commitString());
    default:
        return QObject::eventFilter(watched, event);
    }
}
