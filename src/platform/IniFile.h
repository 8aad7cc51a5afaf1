#pragma once
// INI files with the semantics the program's settings and language files rely on:
// sections "[name]" and lines "key=value"; section names listed in file order and keys of a
// section listed in file order (duplicates included); section and key lookups ignore letter case
// and take the first match; names and values are trimmed, and a value enclosed in a pair of quotes
// loses them; writes change a value in place and keep
// every other line (unknown sections, comments, blank lines) where it stands; the file is written
// with CR LF on Flush, through a temporary file that replaces the old one only when the whole write
// succeeded. Reads UTF-8 with or without a byte-order mark and UTF-16LE with one; a file keeps its
// encoding (with exactly one mark, however many it started with) when written back, a new file is
// UTF-8 without a mark. The sections and keys are indexed once per read and after each write, so a
// lookup does not rescan the file.
#include <QString>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

class IniFile {
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LeBom };

    // Reads the file when it exists; a missing or unreadable file gives an empty INI file that
    // Flush creates. Only a regular file is read: a folder, a pipe or a device reads as missing
    // (and Flush leaves it alone).
    explicit IniFile(const QString &path);

    // A file that is only read, reduced to the named sections (matched ignoring letter case, as
    // lookups are): their header and key lines in file order, every occurrence of each. Comments,
    // blank lines, other lines and every other section are passed over and not kept, so that a large
    // file costs only what those sections hold. Such a file is never written: Flush refuses.
    static IniFile ReadSections(const QString &path, const QStringList &sections);
    // The same reduction of a file already read.
    IniFile SectionsOnly(const QStringList &sections) const;

    const QString &FileName() const { return m_path; }
    Encoding FileEncoding() const { return m_encoding; }

    // Section names in file order, as written in the file.
    QStringList SectionNames() const;
    bool SectionExists(const QString &section, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive) const;
    // Keys of the first section of that name, in file order, as written in the file.
    QStringList SectionKeys(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Replaces the value of the first matching key in place; a missing key is added after the last
    // key of its section, a missing section at the end of the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);

    // Writes the lines to disk; false (with ErrorString) when the file cannot be written.
    bool Flush();
    QString ErrorString() const { return m_error; }

private:
    IniFile() = default;

    struct Parsed {
        enum Kind { Other, Section, Key } kind = Other;
        QString name; // section name or key, trimmed
        QString value; // trimmed value of a key line
    };
    struct SectionEntry {
        QString name; // as written in the file
        qsizetype header = 0; // line of "[name]"
        qsizetype lastKey = -1; // line of the section's last key line, -1 without keys
        QStringList keys; // key names in file order, duplicates included
        QHash<QString, qsizetype> keyLine; // case-folded key -> line of its first occurrence
    };
    static Parsed Parse(const QString &line);
    // Takes, of lines given in file order, those of the named sections: their headers and key lines.
    class SectionFilter {
    public:
        explicit SectionFilter(const QStringList &sections);
        void Add(QStringView line, QStringList &into);

    private:
        QSet<QString> m_folded; // case-folded names
        bool m_kept = false; // the lines given last lie in a named section
    };
    static QString Fold(const QString &name) { return name.toCaseFolded(); }
    void Reindex();
    // The first section of that name, or null.
    const SectionEntry *FindSection(const QString &section, Qt::CaseSensitivity sensitivity) const;
    // Line of the first key of that name inside the section, or -1.
    static qsizetype FindKey(const SectionEntry &section, const QString &key);

    QString m_path;
    Encoding m_encoding = Encoding::Utf8;
    QStringList m_lines;
    std::vector<Parsed> m_parsed; // one per line
    std::vector<SectionEntry> m_sections; // file order
    QHash<QString, qsizetype> m_firstSection; // case-folded name -> index into m_sections
    QString m_error;
    bool m_reduced = false; // only some sections were kept: never written
};

// Decodes the text of a settings or language file: UTF-16LE with a byte-order mark, UTF-8 with or
// without one. The byte-order mark is not part of the result.
QString DecodeSettingsText(const QByteArray &bytes, IniFile::Encoding *encoding = nullptr);
