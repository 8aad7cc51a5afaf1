/*
 * Builds the program in a byte-named folder and starts it in one of two ways: through a text-named
 * link made in a temporary folder, or as "./veltrascan" after the child process enters the folder
 * by its descriptor. Readiness covers only the folder and the program's placement.
 */
#include "ProgramByBytes.h"

#include "TestSupport.h"
#include "gui/ProgramCopy.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

ProgramByBytes::ProgramByBytes(const QByteArray &relative)
    : m_folder(testsupport::tempDir(), relative), m_settings(m_folder.dir()),
      m_link(testsupport::tempDir() + QStringLiteral("veltrascan"))
{
    m_ready = m_folder.made() && testsupport::placeProgram(m_settings.dir);
    // A folder too long for a link is started from inside.
    ::symlink((m_folder.path() + "veltrascan").constData(), QFile::encodeName(m_link).constData());
}

void ProgramByBytes::startThroughLink(QProcess &process, const QProcessEnvironment &env, const QString &workDir) const
{
    testsupport::startProgram(process, m_link, env, workDir);
}

void ProgramByBytes::startInItsFolder(QProcess &process, const QProcessEnvironment &env) const
{
    const int folder = m_folder.descriptor();
    // The modifier runs in the child before the program starts, so the child enters the folder by
    // descriptor without naming its over-long path; if fchdir fails, the child exits with 126.
    process.setChildProcessModifier([folder] {
        if (::fchdir(folder) != 0)
            ::_exit(126);
    });
    testsupport::startProgram(process, QStringLiteral("./veltrascan"), env, QString());
}
