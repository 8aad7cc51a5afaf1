#pragma once
// The language selection dialog of the first start: lists the language files of the Lang folder
// and writes the first "param.qzr" with the chosen language. It has no close box and no cancel
// button; closed without SELECT it writes nothing.
#include <QDialog>
#include <QString>

#include "platform/widgets/ProgramWindow.h"

class QComboBox;
class QLabel;
class QPushButton;

class TDialogLANG : public QDialog, public TProgramWindow {
    Q_OBJECT
public:
    explicit TDialogLANG(QWidget *parent = nullptr);

    QString FLang; // the chosen language
    QString FExeDir; // program directory with a trailing separator

    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbLang = nullptr;
    QPushButton *btnSelect = nullptr;

    // The steps of every window. Shown before any language is chosen, it keeps its built-in texts.
    QWidget *Window() override { return this; }
    void ApplyCaptions() override {}
    void RestorePosition() override; // the middle of the screen
    void SavePosition() override {}
    void RefreshFromState() override; // the languages of the Lang folder

    void FormCreate();
    void FormShow();
    void btnSelectClick();
    void ListLanguages(const QString &folder);
    // Writes the first parameter file; false (after a warning) when it could not be written.
    bool WriteDefaultPrmFile();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The dialog created hidden at start-up; null before.
extern TDialogLANG *DialogLANG;
