// The Language menu of the main window and the language dialog of the first start.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QMenu>

#include "platform/widgets/MessageBox.h"
#include "settings/DialogLANG.h"
#include "settings/core/LanguageFile.h"

void TForm1::BuildLanguageMenu(const QString &folder)
{
    const QStringList names = ListLanguageNames(folder);
    if (names.isEmpty()) {
        mnuLang->menuAction()->setVisible(false);
        return;
    }
    for (const QString &name : names) {
        // The item stands for its language through its data; its text shows the name as it is
        // ("&" is no accelerator here) and its object name is only for people reading a dump.
        QString caption = name;
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *item = mnuLang->addAction(caption);
        item->setObjectName(QStringLiteral("mnu") + name);
        item->setData(name);
        item->setCheckable(true);
        item->setChecked(name == FLanguage);
        connect(item, &QAction::triggered, this, [this, item] { MenuItemClick(item); });
    }
}

void TForm1::MenuItemClick(QAction *sender)
{
    for (QAction *item : mnuLang->actions()) item->setChecked(false);
    if (sender) {
        FLanguage = sender->data().toString();
        sender->setChecked(true);
    }
    ShowMsg(QStringLiteral("MSGI0104"), MsgInformation);
}

void TForm1::ShowFirstStartLanguageDialog()
{
    TDialogLANG dialog;
    dialog.exec();
}
