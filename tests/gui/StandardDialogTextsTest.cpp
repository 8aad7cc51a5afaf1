// Qt's own texts follow the user's language, as the system's dialogs do: a Japanese user's open dialog
// and message boxes have Japanese buttons and labels.
#include "mainwindow/Form1.h"
#include "platform/widgets/Application.h"

#include "TestSupport.h"
#include "gui/MainWindowFixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

class StandardDialogTextsTest : public QObject {
    Q_OBJECT

private slots:
    void userLocaleIsJapanese();
    void messageBoxButtonsAreJapanese();
    void openDialogIsJapanese();
};

void StandardDialogTextsTest::userLocaleIsJapanese()
{
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
    QCOMPARE(QLocale::system().uiLanguages().value(0), QStringLiteral("ja-JP"));
}

void StandardDialogTextsTest::messageBoxButtonsAreJapanese()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("VELTRASCAN"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
}

void StandardDialogTextsTest::openDialogIsJapanese()
{
    // File > Open's dialog of the main window.
    MainWindowFixture form({.show = false});
    QFileDialog *dialog = form->OpenDialog1;
    QVERIFY(dialog != nullptr);
    auto *fileName = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    QVERIFY(fileName != nullptr);
    QCOMPARE(fileName->text(), QStringLiteral("ファイル名(&N):"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

// Runs in a Japanese user's session (LANG and LC_ALL ja_JP.UTF-8, set by ctest); the program's
// application object takes the language from it.
int main(int argc, char *argv[])
{
    VeltraApplication app(argc, argv);
    StandardDialogTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StandardDialogTextsTest.moc"
