#include "platform/widgets/Application.h"

#include "platform/Checked.h"
#include "platform/QtTranslations.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MessageBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>

#include <cstdio>
#include <exception>

namespace {

// The widget that a key event for `receiver` reaches. While a pop-up is open it takes every key that
// comes to a window; otherwise a window hands keys to its focus widget.
const QWidget *KeyTarget(QObject *receiver)
{
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget;
    auto *window = qobject_cast<QWindow *>(receiver);
    if (!window)
        return nullptr;
    if (const QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return qobject_cast<QWidget *>(window->focusObject());
}

// The window that a widget belongs to. A pop-up list belongs to the window it opened from; a
// completer's list has no parent and opens from the focused field of the active modal dialog.
const QWidget *OwnerWindow(const QWidget *widget)
{
    const QWidget *window = widget->window();
    for (int depth = 0; window && window->windowType() == Qt::Popup && depth < 8; ++depth) {
        const QWidget *owner = window->parentWidget();
        if (!owner)
            owner = QApplication::activeModalWidget();
        if (!owner || owner == window)
            break;
        window = owner->window();
    }
    return window;
}

} // namespace

VeltraApplication::VeltraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    LoadProgramFonts();
    // The standard dialogs speak the user's language, as the system's own dialogs do.
    InstallQtTranslations(QLocale::system());
}

void VeltraApplication::ShowException(const QString &message)
{
    // Errors raised while a box is up get boxes of their own, up to a few deep; beyond that (an
    // error repeating on every event) they are only written out.
    constexpr int MaxNestedBoxes = 4;
    static int shown = 0;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (shown >= MaxNestedBoxes)
        return;
    ++shown;
    try {
        ShowMessageBox(QApplication::activeWindow(), QApplication::applicationDisplayName(), message, 1);
    } catch (...) {}
    --shown;
}

bool VeltraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const RangeError &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (const OverflowError &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}

bool EscapeGoesToSystemWindow(QObject *receiver)
{
    const QWidget *target = KeyTarget(receiver);
    if (!target)
        return false;
    if (qobject_cast<const QMenuBar *>(target) || qobject_cast<const QMenu *>(target->window()))
        return true;
    const QWidget *window = OwnerWindow(target);
    return qobject_cast<const QFileDialog *>(window) || qobject_cast<const QMessageBox *>(window);
}

void CloseCompletionOfHiddenDialog(QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::Hide)
        return;
    const auto *dialog = qobject_cast<const QFileDialog *>(watched);
    if (!dialog)
        return;
    for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
        QAbstractItemView *list = completer->popup();
        if (list->isVisible())
            list->hide();
    }
}
