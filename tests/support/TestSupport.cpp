#include "TestSupport.h"

#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace testsupport {

QString tempDir()
{
    static std::unique_ptr<QTemporaryDir> root;
    static int counter = 0;
    if (!root) {
        root = std::make_unique<QTemporaryDir>();
    }
    const QString dir = root->path() + QStringLiteral("/t%1").arg(++counter);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/');
}

int makeRecording(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MAKE_RECORDING_PATH), args);
    if (!p.waitForFinished(120000)) {
        std::fprintf(stderr, "make-recording did not finish\n");
        return -1;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "make-recording %s failed: %s\n",
                     qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace testsupport
