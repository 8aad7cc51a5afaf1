#pragma once
// The application object. It loads the program's fonts and Qt's own texts in the user's language.
// An exception that escapes an event handler (a range or overflow error included) is shown in an
// error box, and the program goes on with the next event.
#include <QApplication>

class QEvent;
class QObject;

class VeltraApplication : public QApplication {
    Q_OBJECT
public:
    VeltraApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error box for an exception that stopped an operation.
    static void ShowException(const QString &message);
};

// The program's own windows take no Esc, but menus, file dialogs and message boxes close on it as
// they do everywhere. True when an Esc key event for `receiver` (a widget, or the window the
// platform delivered it to) is for an open menu, the menu bar in keyboard use, a file dialog or a
// message box, or for a pop-up list that one of these opened.
bool EscapeGoesToSystemWindow(QObject *receiver);

// A file dialog accepted by Enter while the completion list of its name field is open would leave
// that list on screen: when a file dialog hides, the completion lists of its fields close too.
void CloseCompletionOfHiddenDialog(QObject *watched, const QEvent *event);
