#pragma once
// The built program in a folder that no text names (a name of bytes that are no UTF-8, or a path
// longer than the system takes), made in a fresh temporary folder and removed with everything in it
// when this goes. The test reaches the folder as "/proc/self/fd/<n>/".
#include "FolderByBytes.h"
#include "gui/ProgramFolder.h"

#include <QProcessEnvironment>

class QProcess;

class ProgramByBytes {
public:
    // The program in the last of the folders `relative` names (bytes, '/' between folders).
    explicit ProgramByBytes(const QByteArray &relative);

    bool ready() const { return m_ready; }
    // The folder's settings, for the helpers that take text.
    const testsupport::ProgramFolder &settings() const { return m_settings; }

    // Starts the program through a link whose name is text (the folder's path must fit in a link),
    // from `workDir`: the system names the program's own folder as it is.
    void startThroughLink(QProcess &process, const QProcessEnvironment &env, const QString &workDir) const;
    // Starts the program as "./veltrascan" from its own folder, which the process enters by itself.
    void startInItsFolder(QProcess &process, const QProcessEnvironment &env) const;

private:
    testsupport::FolderByBytes m_folder;
    testsupport::ProgramFolder m_settings;
    QString m_link;
    bool m_ready = false;
};
