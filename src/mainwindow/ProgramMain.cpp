#include "mainwindow/ProgramMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

#include <unistd.h>

#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "mainwindow/Splash.h"
#include "platform/ProgramDir.h"
#include "platform/SafeWrite.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"

namespace {

// The lock at `path`, taken; null when another process holds it or it cannot be made (`error` says
// which).
std::unique_ptr<QLockFile> TakeLock(const QString &path, QLockFile::LockError &error)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process is gone counts as stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    error = lock->error();
    return nullptr;
}

} // namespace

QString InstanceLockPath()
{
    // Beside the settings files that one copy at a time keeps: the same file however the program is
    // started, whatever its environment says.
    return ProgramDir() + QString::fromLatin1(kInstanceName) + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> AcquireSingleInstance()
{
    QLockFile::LockError error = QLockFile::NoError;
    std::unique_ptr<QLockFile> lock = TakeLock(InstanceLockPath(), error);
    if (!lock && error != QLockFile::LockFailedError) {
        // A program folder that takes no file: the user's own lock in the temporary folder instead.
        const QString name = QString::fromLatin1(kInstanceName) + QStringLiteral("-%1.lock").arg(::getuid());
        lock = TakeLock(QDir(QDir::tempPath()).filePath(name), error);
    }
    if (lock)
        return lock;
    ShowMessageBox(nullptr, QStringLiteral("VELTRASCAN"), QStringLiteral("this program has already been started"), 1);
    return nullptr;
}

int ProgramMain(int argc, char *argv[])
{
    // One logical pixel per device pixel: the windows are laid out in fixed pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    VeltraApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    const std::unique_ptr<QLockFile> instanceLock = AcquireSingleInstance();
    if (!instanceLock)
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
