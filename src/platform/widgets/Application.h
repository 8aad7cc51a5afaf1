#pragma once
// The application object. It loads the program's fonts and Qt's own texts in the user's language.
// An exception that escapes an event handler (a range or overflow error included) is shown in an
// error box, and the program goes on with the next event.
#include <QApplication>

class VeltraApplication : public QApplication {
    Q_OBJECT
public:
    VeltraApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error box for an exception that stopped an operation.
    static void ShowException(const QString &message);
};
