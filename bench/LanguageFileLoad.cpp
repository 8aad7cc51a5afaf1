// Loading a 1 MB language file: the INI reading alone (1 MB and 2 MB, to show it grows linearly with
// the size) and the main window's whole localization (catalogue messages and every MAIN_ section).
// Usage: bench_LanguageFileLoad
// Target: the window's localization with a 1 MB file well under 100 ms.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
    return 0;
}
