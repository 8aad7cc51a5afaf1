#include "platform/widgets/MessageBox.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {
MessageBoxHook &Hook()
{
    static MessageBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOfKind(int kind)
{
    switch (kind) {
    case 1:
        return QMessageBox::Critical;
    case 2:
        return QMessageBox::Warning;
    default:
        return QMessageBox::Information;
    }
}
} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessageBox(QWidget *parent, const QString &caption, const QString &text, int kind,
                    MessageBoxPlacement placement)
{
    QMessageBox box(IconOfKind(kind), caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal); // sets the box's window flags anew
    if (placement == MessageBoxPlacement::AboveAll)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (Hook()) {
        const MessageBoxHook hook = Hook();
        QPointer<QMessageBox> watched(&box);
        QTimer::singleShot(0, &box, [hook, watched] {
            if (watched)
                hook(watched.data());
        });
    }
    box.exec();
}
