#pragma once
// A program folder of a test's own: "param.qzr", "ex_param.qzr" and the Lang folder, as the real
// program keeps them beside its executable.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

class ProgramFolder {
public:
    ProgramFolder(); // a fresh empty folder
    explicit ProgramFolder(const QString &existing); // a folder that is there (with a trailing separator)
    QString dir; // with a trailing separator

    QString path(const QString &name) const { return dir + name; }
    void write(const QString &name, const QByteArray &bytes) const; // makes the parent folders
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;
    // "param.qzr" from its lines, each ended by CR LF.
    void writeParams(const QStringList &lines) const;
    // "param.qzr" naming `language` (the first file of the language dialog), as FolderFor writes it.
    void writeParamsFor(const QString &language) const;
    // The lines of "param.qzr" as written (CR LF taken off).
    QStringList paramLines() const;
    // Lang/<name>.lang with the given text (UTF-8).
    void addLanguage(const QString &name, const QString &text) const;
    // Copies a language file the program ships (Lang/<name>.lang).
    void addShippedLanguage(const QString &name) const;
    // As after a first start in which the user chose `language`, a language the program ships:
    // "param.qzr" naming it and its file in Lang.
    void settleIn(const QString &language) const;
};

// A program folder whose "param.qzr" names `language` (the first file of the language dialog).
ProgramFolder FolderFor(const QString &language);

// The Lang folder copied beside the built program.
QString shippedLanguageDir();

} // namespace testsupport
