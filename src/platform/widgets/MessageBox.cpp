#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>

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

// A window of the program's own that the window manager keeps above the others (the splash) shows.
bool AWindowOfOursStaysOnTop()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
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
    // A window that stays on top would hide a box that does not: the box is seen and answered.
    if (placement == MessageBoxPlacement::AboveAll || AWindowOfOursStaysOnTop())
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
