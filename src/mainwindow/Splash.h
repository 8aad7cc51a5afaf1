#pragma once
// The splash window shown while the program starts: the picture, "Data Analyzer" and the version.
// Its timer, once enabled, hands the version suffix to the main window's caption and closes it.
#include <QWidget>

class QLabel;
class QTimer;
class ImageBox;
class TForm1;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // Shows the window and fades it in over the given time; returns when the fade is over.
    void FadeIn(int milliseconds);

    QString FVersionSuffix; // " - Version x.y.z"

    ImageBox *Image1 = nullptr;
    QLabel *lblMsg = nullptr;
    QTimer *Timer1 = nullptr;

    // The window whose caption gets the suffix (the main window).
    TForm1 *MainForm = nullptr;

    void FormCreate();
    void Timer1Timer();
};
