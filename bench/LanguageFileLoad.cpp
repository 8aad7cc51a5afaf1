// Loading a language file: the INI reading alone (1 MB and 2 MB, to show it grows linearly with the
// size), the main window's whole localization (catalogue messages and every MAIN_ section) with a 1 MB
// file, and the resident size after a whole start-up (main window shown, the hidden windows made) with
// the shipped Japanese file against a 50 MB one (comment lines, then the shipped Japanese texts). Each
// start-up runs in a process of its own.
// Usage: bench_LanguageFileLoad   (from the build's bin folder, which holds Lang/Japanese.lang)
// Targets: the window's localization with a 1 MB file well under 100 ms; the resident size with the
// 50 MB file within 10 MB of that with the shipped file.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "ResidentSize.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// A language file of about `bytes` bytes: every section the program reads, the catalogue's ids, and
// many further keys in MSG (as a file with notes or unused texts would have).
QByteArray BigLanguageFile(qint64 bytes)
{
    QByteArray text = "[MAIN_MENU]\r\nMNUF0001=Datei(&D)\r\nMNUF0002=Oeffnen\r\nMNUL0001=Sprache(&S)\r\n"
                      "[MAIN_SENSOR]\r\n1=Sonde\r\n2=B4\r\n3=B12\r\n4=ML\r\n5=MH\r\n6=V1\r\n7=V2\r\n"
                      "[MAIN_PCTAB]\r\nPCTB0001=Messung\r\nPCTB0002=Marken\r\nPCTB0007=Info\r\n"
                      "[MAIN_CTRL_PNL]\r\n1=Tempo\r\nCMBTRIGEDGE=H,R,B\r\n[MSG]\r\n";
    for (const BuiltInMessage &message : BuiltInMessages)
        text += QByteArray(message.Id) + "=" + QByteArray(message.Text) + " (de)\r\n";
    for (int n = 0; text.size() < bytes; ++n)
        text += "NOTE" + QByteArray::number(n).rightJustified(6, '0') +
            "=a note that the program does not read, of a usual length\r\n";
    return text;
}

double IniReadMs(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const IniFile ini(path);
    qint64 found = 0;
    for (const QString &key : ini.SectionKeys("MSG")) found += ini.ReadString("MSG", key, QString()).size();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (found == 0)
        std::printf("nothing read\n");
    return ms;
}

constexpr double kResidentTargetMb = 10.0;
constexpr qint64 kBigFileBytes = qint64(50) << 20;

// The shipped texts after as many comment lines as make the file about `bytes` long.
QByteArray CommentedLanguageFile(const QByteArray &shipped, qint64 bytes)
{
    const QByteArray comment = "; a note that the program does not read\r\n";
    return comment.repeated((bytes - shipped.size()) / comment.size()) + shipped;
}

// The child's part: a start-up as the program makes it from the program folder given, then the
// resident size in kB on standard output.
int StartUpAndTellResidentSize(const QString &program)
{
    SetProgramDirForTests(program);
    Form1 = new TForm1;
    if (!g_StartupOK)
        return 1;
    Form1->show();
    TForm1::CreateHiddenWindows();
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        QThread::msleep(25);
    }
    std::printf("%ld\n", ResidentKb());
    delete Form1;
    return 0;
}

// A program folder whose param.qzr names the language given, with that language's file.
bool MakeProgramFolder(const QString &program, const QByteArray &languageFile)
{
    QDir().mkpath(program + "Lang");
    QFile language(program + "Lang/Japanese.lang");
    QFile param(program + "param.qzr");
    return language.open(QIODevice::WriteOnly) && language.write(languageFile) == languageFile.size() &&
        param.open(QIODevice::WriteOnly) &&
        param.write("Japanese\r\n" + QByteArray("0\r\n").repeated(16) + "1\r\n" + QByteArray("0\r\n").repeated(3)) > 0;
}

long ResidentKbOfStartUp(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up"), program});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--start-up")
        return StartUpAndTellResidentSize(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir dir;
    const QString program = dir.path() + "/";
    QDir().mkpath(program + "Lang");
    for (const auto &[name, size] : {std::pair{"Big1", qint64(1) << 20}, {"Big2", qint64(2) << 20}}) {
        QFile file(program + "Lang/" + name + ".lang");
        if (!file.open(QIODevice::WriteOnly) || file.write(BigLanguageFile(size)) < 0)
            return 1;
    }

    double best1 = 1e9, best2 = 1e9;
    for (int round = 0; round < 5; ++round) {
        best1 = std::min(best1, IniReadMs(program + "Lang/Big1.lang"));
        best2 = std::min(best2, IniReadMs(program + "Lang/Big2.lang"));
    }
    std::printf("INI read with every MSG key looked up: 1 MB %.1f ms, 2 MB %.1f ms (ratio %.2f, linear is 2)\n", best1,
                best2, best2 / best1);

    QFile param(program + "param.qzr");
    if (!param.open(QIODevice::WriteOnly))
        return 1;
    param.write("Big1\r\n" + QByteArray("0\r\n").repeated(16) + "1\r\n" + QByteArray("0\r\n").repeated(3));
    param.close();
    SetProgramDirForTests(program);
    TForm1 form;
    Form1 = &form;
    double bestWindow = 1e9;
    for (int round = 0; round < 5; ++round) {
        g_Locale->InitCatalogue();
        QElapsedTimer timer;
        timer.start();
        if (!form.LocalizeMainForm())
            return 1;
        bestWindow = std::min(bestWindow, timer.nsecsElapsed() / 1e6);
    }
    std::printf("main window localization with a 1 MB language file: %.1f ms (target 100 ms: %.2f of it)\n", bestWindow,
                bestWindow / 100.0);
    Form1 = nullptr;

    QFile shippedFile(QCoreApplication::applicationDirPath() + "/Lang/Japanese.lang");
    if (!shippedFile.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray shipped = shippedFile.readAll();
    const QString small = dir.path() + "/shipped/", big = dir.path() + "/big/";
    if (!MakeProgramFolder(small, shipped) || !MakeProgramFolder(big, CommentedLanguageFile(shipped, kBigFileBytes)))
        return 1;
    const long smallKb = ResidentKbOfStartUp(small);
    const long bigKb = ResidentKbOfStartUp(big);
    if (smallKb <= 0 || bigKb <= 0)
        return 1;
    const double moreMb = double(bigKb - smallKb) / 1024.0;
    const bool met = moreMb <= kResidentTargetMb;
    std::printf("resident after start-up: shipped Japanese file (%.1f kB) %.1f MB, 50 MB file %.1f MB: %+.1f MB "
                "(target within %.0f MB: %s)\n",
                shipped.size() / 1024.0, smallKb / 1024.0, bigKb / 1024.0, moreMb, kResidentTargetMb,
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
