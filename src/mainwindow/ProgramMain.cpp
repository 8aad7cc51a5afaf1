#include "mainwindow/ProgramMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "mainwindow/Splash.h"
#include "platform/ProgramDir.h"
#include "platform/SafeWrite.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"

InstanceLock AcquireSingleInstance()
{
    InstanceLock lock = InstanceLock::Acquire(ProgramDir(), QString::fromLatin1(kInstanceName));
    if (lock.state() == InstanceLock::State::HeldElsewhere)
        ShowMessageBox(nullptr, QStringLiteral("VELTRASCAN"), QStringLiteral("this program has already been started"),
                       MsgError, MessageBoxPlacement::AboveAll);
    return lock;
}

int ProgramMain(int argc, char *argv[])
{
    // One logical pixel per device pixel: the windows are laid out in fixed pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    VeltraApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    // The settings, the language files and the lock live in the program's folder: where it cannot be
    // named, nothing is made anywhere. Its language files cannot be read either: the text is fixed.
    if (ProgramDir().isEmpty()) {
        ShowMessageBox(nullptr, QStringLiteral("VELTRASCAN"),
                       QStringLiteral("the program's folder cannot be found (its path may be too long): its settings "
                                      "cannot be kept"),
                       MsgError, MessageBoxPlacement::AboveAll);
        return 1;
    }

    const InstanceLock instanceLock = AcquireSingleInstance();
    if (instanceLock.state() == InstanceLock::State::HeldElsewhere)
        return 0;

    app.setApplicationName(QStringLiteral("VELTRASCAN Data Analyzer"));

    const QString exeDir = ProgramDir();
    RemoveWriteLeftovers(exeDir, {QStringLiteral("param.qzr"), QStringLiteral("ex_param.qzr")});
    if (!QFileInfo::exists(exeDir + QStringLiteral("param.qzr")))
        TForm1::ShowFirstStartLanguageDialog();

    auto *splash = new TfrmSplash;
    splash->FadeIn(700);

    Form1 = new TForm1;
    splash->MainForm = Form1;
    if (!g_StartupOK) {
        delete Form1;
        delete splash;
        return 0;
    }
    Form1->show();
    splash->raise(); // stays on top of the main window until its timer closes it
    QObject::connect(Form1, &TForm1::closed, &app, &QCoreApplication::quit);

    TForm1::CreateHiddenWindows();
    splash->Timer1->start();

    const int code = app.exec();
    delete Form1;
    return code;
}
