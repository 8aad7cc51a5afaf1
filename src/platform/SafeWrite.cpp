#include "platform/SafeWrite.h"

#include <QFileInfo>
#include <QSaveFile>

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // A pipe would be waited on, and a link to a device would be followed and the device replaced.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    QSaveFile file(path);
    const auto fail = [&] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // The data goes out before the commit so that a short write (disk full) is seen here: the
    // commit itself would take a cut-off file.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (error)
        error->clear();
    return true;
}
