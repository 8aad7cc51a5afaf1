#include "mainwindow/ProgramMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "mainwindow/Splash.h"

namespace {

// The per-user lock file of the single-instance guard. A lock left by a copy that crashed is stale
// (its process is gone) and is taken over.
QString InstanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QString::fromLatin1(kInstanceName) + QStringLiteral(".lock"));
}

} // namespace

int ProgramMain(int argc, char *argv[])
{
    // One logical pixel per device pixel: the windows are laid out in fixed pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QLockFile instanceLock(InstanceLockPath());
    instanceLock.setStaleLockTime(0);
    if (!instanceLock.tryLock(0)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("VELTRASCAN"),
                        QStringLiteral("this program has already been started"), QMessageBox::Ok);
        box.exec();
        return 0;
    }

    app.setApplicationDisplayName(QString());
    app.setApplicationName(QStringLiteral("VELTRASCAN Data Analyzer"));

    const QString exeDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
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
    QObject::connect(Form1, &TForm1::closed, &app, &QCoreApplication::quit);

    TForm1::CreateHiddenWindows();
    splash->Timer1->start();

    const int code = app.exec();
    delete Form1;
    return code;
}
