/*
 * Manages a test's program folder as files named relative to `dir`: plain reads and writes, the CR
 * LF line file "param.qzr", and language files under Lang. settleIn and FolderFor build on
 * writeParamsFor, which writes a fixed parameter layout. Shipped language files are taken from
 * beside the built program.
 */
#include "gui/ProgramFolder.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

ProgramFolder::ProgramFolder() : dir(tempDir()) {}

ProgramFolder::ProgramFolder(const QString &existing) : dir(existing) {}

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    // Creates any missing parent folders, so a name such as "Lang/x.lang" can be written into a
    // fresh folder.
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    writeFileBytes(path(name), bytes);
}

QByteArray ProgramFolder::read(const QString &name) const
{
    return fileBytes(path(name));
}

bool ProgramFolder::exists(const QString &name) const
{
    return QFileInfo::exists(path(name));
}

void ProgramFolder::writeParams(const QStringList &lines) const
{
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    write(QStringLiteral("param.qzr"), bytes);
}

QStringList ProgramFolder::paramLines() const
{
    // Splitting after the final CR LF leaves an empty last entry, which is dropped; lines written
    // as "a" and "b" read back as exactly "a" and "b".
    QStringList lines = QString::fromUtf8(read(QStringLiteral("param.qzr"))).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void ProgramFolder::addLanguage(const QString &name, const QString &text) const
{
    write(QStringLiteral("Lang/") + name + QStringLiteral(".lang"), text.toUtf8());
}

void ProgramFolder::addShippedLanguage(const QString &name) const
{
    write(QStringLiteral("Lang/") + name + QStringLiteral(".lang"),
          fileBytes(shippedLanguageDir() + name + QStringLiteral(".lang")));
}

void ProgramFolder::settleIn(const QString &language) const
{
    writeParamsFor(language);
    addShippedLanguage(language);
}

QString shippedLanguageDir()
{
    // make-recording and the program are built into the same folder.
    return QFileInfo(QStringLiteral(MAKE_RECORDING_PATH)).absolutePath() + QStringLiteral("/Lang/");
}

void ProgramFolder::writeParamsFor(const QString &language) const
{
    QStringList lines{language};
    // Twenty-one lines in all: the language, then twenty values, each "0" except index 16, the
    // seventeenth value, which is "1".
    for (int i = 0; i < 20; ++i) lines.append(i == 16 ? QStringLiteral("1") : QStringLiteral("0"));
    writeParams(lines);
}

ProgramFolder FolderFor(const QString &language)
{
    ProgramFolder folder;
    folder.writeParamsFor(language);
    return folder;
}

} // namespace testsupport
