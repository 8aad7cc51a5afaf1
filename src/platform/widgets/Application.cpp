#include "platform/widgets/Application.h"

#include "platform/Checked.h"
#include "platform/QtTranslations.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MessageBox.h"

#include <cstdio>
#include <exception>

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
