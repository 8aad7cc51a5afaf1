#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include <csignal>
#include <sys/resource.h>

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
        std::fprintf(stderr, "make-recording %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    // A write past the limit raises SIGXFSZ, which would end the process: let the write fail instead.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_soft = static_cast<long long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace testsupport
