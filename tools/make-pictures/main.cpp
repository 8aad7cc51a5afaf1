// Draws the program's pictures and writes them as JPEG files into the folder given on the command line.
#include "Drawings.h"
#include "JpegWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make-pictures <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        err << "no such folder: " << out.path() << "\n";
        return 2;
    }
    for (const Drawing &d : AllDrawings()) {
        QString error;
        if (!WriteJpeg(d.draw(), out.filePath(d.name + ".jpg"), 95, error)) {
            err << d.name << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
