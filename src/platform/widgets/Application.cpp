#include "platform/widgets/Application.h"

#include "platform/Checked.h"
#include "platform/widgets/MessageBox.h"

#include <cstdio>
#include <exception>

VeltraApplication::VeltraApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void VeltraApplication::ShowException(const QString &message)
{
    // An error inside the error box itself is only written out, never shown again.
    static bool showing = false;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (showing)
        return;
    showing = true;
    try {
        ShowMessageBox(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                       message, 1);
    } catch (...) {
    }
    showing = false;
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
