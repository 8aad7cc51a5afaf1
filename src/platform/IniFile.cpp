/*
 * Loads an INI file's bytes from regular files only and decodes them into lines, which m_lines
 * keeps exactly as written. Reindex then builds one parsed entry per line, plus the section and
 * key indexes that every lookup uses. Each write edits m_lines and reindexes the whole file. Flush
 * joins the lines with CR LF, encodes them in the encoding found on read and hands the bytes to
 * WriteFileWhole. ReadSections and SectionsOnly pass lines through a SectionFilter and mark the
 * result reduced, so Flush refuses it.
 */
#include "platform/IniFile.h"

#include "platform/SafeWrite.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The byte-order mark as a decoded character, used to strip extra marks from the start of the
// text.
constexpr QChar kByteOrderMark(0xFEFF);

// The bytes of a regular file (a link to one included). Anything else is not read at all: opening a
// pipe would wait for a writer, and a device such as /dev/zero never ends.
bool ReadRegularFile(const QString &path, QByteArray &bytes)
{
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // The type is checked on the opened descriptor rather than the path, so the check applies to
    // the very file that will be read.
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile file;
    // Once this open succeeds, QFile owns the descriptor and closes it when file goes out of
    // scope; only a failed open leaves closing to this code.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Gives each line of the text, without its CR LF or LF end.
template <typename LineFn>
void ForEachLine(QStringView text, LineFn &&lineFn)
{
    // The loop also runs at start == size, so text that does not end in a line end still yields
    // its last line. For example, "a\nb" gives "a" then "b", "a\n" gives only "a", and empty text
    // gives nothing.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        // One CR before the LF is dropped, so CR LF and LF files give the same lines.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The text after the last line end is not a line of its own.
        if (!last || !line.isEmpty())
            lineFn(line);
        start = end + 1;
    }
}

} // namespace

QString DecodeSettingsText(const QByteArray &bytes, IniFile::Encoding *encoding)
{
    IniFile::Encoding found = IniFile::Encoding::Utf8;
    QString text;
    // Bytes without a recognised mark are taken as UTF-8, and the file is later written back as
    // UTF-8 without a mark.
    if (bytes.startsWith("\xFF\xFE")) {
        found = IniFile::Encoding::Utf16LeBom;
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        found = IniFile::Encoding::Utf8Bom;
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else {
        text = QString::fromUtf8(bytes);
    }
    // Further marks at the start (a file saved by tools that each added one) belong to none of the
    // lines: the first line is what follows them.
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == kByteOrderMark) ++marks;
    text.remove(0, marks);
    if (encoding)
        *encoding = found;
    return text;
}

IniFile::IniFile(const QString &path) : m_path(path)
{
    // A file that cannot be read leaves m_lines empty and the encoding at Utf8, so Flush would
    // create a plain UTF-8 file.
    if (QByteArray bytes; ReadRegularFile(path, bytes))
        ForEachLine(DecodeSettingsText(bytes, &m_encoding),
                    [this](QStringView line) { m_lines.append(line.toString()); });
    Reindex();
}

IniFile IniFile::ReadSections(const QString &path, const QStringList &sections)
{
    IniFile ini;
    ini.m_path = path;
    ini.m_reduced = true;
    if (QByteArray bytes; ReadRegularFile(path, bytes)) {
        const QString text = DecodeSettingsText(bytes, &ini.m_encoding);
        // The raw bytes are freed before filtering, so the bytes and the decoded text are not both
        // held while the lines are walked.
        bytes.clear();
        SectionFilter filter(sections);
        ForEachLine(text, [&](QStringView line) { filter.Add(line, ini.m_lines); });
    }
    ini.Reindex();
    return ini;
}

IniFile IniFile::SectionsOnly(const QStringList &sections) const
{
    IniFile ini;
    ini.m_path = m_path;
    ini.m_encoding = m_encoding;
    ini.m_reduced = true;
    SectionFilter filter(sections);
    for (const QString &line : m_lines) filter.Add(line, ini.m_lines);
    ini.Reindex();
    return ini;
}

IniFile::SectionFilter::SectionFilter(const QStringList &sections)
{
    // Names are trimmed and case-folded, matching how Parse trims headers and how Add folds them.
    for (const QString &section : sections) m_folded.insert(Fold(section.trimmed()));
}

void IniFile::SectionFilter::Add(QStringView line, QStringList &into)
{
    // Most lines of a large file lie outside the kept sections: those are passed over without a copy.
    if (!m_kept && !line.trimmed().startsWith(QLatin1Char('[')))
        return;
    const QString text = line.toString();
    const Parsed parsed = Parse(text);
    // Each header turns keeping on or off, so a section named twice is kept at each occurrence.
    // Lines before the first header are never kept, since m_kept starts false.
    if (parsed.kind == Parsed::Section)
        m_kept = m_folded.contains(Fold(parsed.name));
    if (m_kept && parsed.kind != Parsed::Other)
        into.append(text);
}

IniFile::Parsed IniFile::Parse(const QString &line)
{
    Parsed parsed;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return parsed;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        parsed.kind = Parsed::Section;
        // A header without ']' takes the rest of the line as its name, and text after ']' is
        // ignored. For example, "[ Main ] x" gives "Main".
        parsed.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        return parsed;
    }
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // A line without '=', or one starting with '=', is Other: it is neither a key nor a value.
    if (equals <= 0)
        return parsed;
    parsed.name = trimmed.left(equals).trimmed();
    if (parsed.name.isEmpty())
        return parsed;
    parsed.kind = Parsed::Key;
    parsed.value = trimmed.mid(equals + 1).trimmed();
    // A value enclosed in a pair of single or double quotes is read without them.
    if (parsed.value.size() >= 2) {
        const QChar first = parsed.value.front();
        // For example, "x" with double quotes becomes x, but "x' keeps both quotes, and a lone
        // quote character stays as it is because of the size check.
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && parsed.value.back() == first)
            parsed.value = parsed.value.mid(1, parsed.value.size() - 2);
    }
    return parsed;
}

void IniFile::Reindex()
{
    m_parsed.clear();
    m_parsed.reserve(size_t(m_lines.size()));
    m_sections.clear();
    m_firstSection.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        m_parsed.push_back(Parse(m_lines[i]));
        const Parsed &parsed = m_parsed.back();
        if (parsed.kind == Parsed::Section) {
            SectionEntry entry;
            entry.name = parsed.name;
            entry.header = i;
            m_sections.push_back(std::move(entry));
        } else if (parsed.kind == Parsed::Key && !m_sections.empty()) {
            SectionEntry &section = m_sections.back();
            section.keys.append(parsed.name);
            section.lastKey = i;
            const QString folded = Fold(parsed.name);
            // keys lists every occurrence, while keyLine keeps only the first occurrence of a
            // folded name. For example, Name= and NAME= in one section both appear in keys, but
            // lookups find the first.
            if (!section.keyLine.contains(folded))
                section.keyLine.insert(folded, i);
        }
    }
    // The first section of a name wins: fill the name index from the back.
    m_firstSection.clear();
    for (qsizetype s = qsizetype(m_sections.size()) - 1; s >= 0; --s)
        m_firstSection.insert(Fold(m_sections[size_t(s)].name), s);
}

QStringList IniFile::SectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const SectionEntry &section : m_sections) names.append(section.name);
    return names;
}

const IniFile::SectionEntry *IniFile::FindSection(const QString &section, Qt::CaseSensitivity sensitivity) const
{
    const QString wanted = section.trimmed();
    // A case-insensitive lookup goes through the index; a case-sensitive one scans the sections
    // and returns the first exact match of the trimmed name.
    if (sensitivity == Qt::CaseInsensitive) {
        const auto found = m_firstSection.constFind(Fold(wanted));
        return found == m_firstSection.cend() ? nullptr : &m_sections[size_t(found.value())];
    }
    for (const SectionEntry &entry : m_sections)
        if (entry.name == wanted)
            return &entry;
    return nullptr;
}

qsizetype IniFile::FindKey(const SectionEntry &section, const QString &key)
{
    return section.keyLine.value(Fold(key.trimmed()), -1);
}

bool IniFile::SectionExists(const QString &section, Qt::CaseSensitivity sensitivity) const
{
    return FindSection(section, sensitivity) != nullptr;
}

QStringList IniFile::SectionKeys(const QString &section) const
{
    const SectionEntry *entry = FindSection(section, Qt::CaseInsensitive);
    return entry ? entry->keys : QStringList();
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    const SectionEntry *entry = FindSection(section, Qt::CaseInsensitive);
    return entry && FindKey(*entry, key) >= 0;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const SectionEntry *entry = FindSection(section, Qt::CaseInsensitive);
    if (!entry)
        return defaultValue;
    const qsizetype line = FindKey(*entry, key);
    return line < 0 ? defaultValue : m_parsed[size_t(line)].value;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // The key is trimmed but the value is written as given; a later read trims it and drops a
    // surrounding pair of quotes.
    const QString keyLine = key.trimmed() + QLatin1Char('=') + value;
    const SectionEntry *entry = FindSection(section, Qt::CaseInsensitive);
    if (!entry) {
        // A new section goes at the end of the file under its trimmed name, with the key line
        // right after it.
        m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        m_lines.append(keyLine);
    } else if (const qsizetype existing = FindKey(*entry, key); existing >= 0) {
        // Only the first matching line is replaced, and later duplicates stay. The replacement
        // uses the caller's spelling of the key name.
        m_lines[existing] = keyLine;
    } else {
        // After the last key line of the section (blank lines and comments before the next
        // section stay after the new key).
        const qsizetype insertAt = (entry->lastKey >= 0 ? entry->lastKey : entry->header) + 1;
        m_lines.insert(insertAt, keyLine);
    }
    // Every write reindexes all lines, because an insertion shifts the line numbers stored in the
    // section entries.
    Reindex();
}

void IniFile::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

bool IniFile::Flush()
{
    // A reduced file lacks other sections, comments and blank lines, so writing it would lose
    // them.
    if (m_reduced) {
        m_error = QStringLiteral("Only part of the file was read");
        return false;
    }
    QString text;
    // Every line, the last included, ends in CR LF, whatever line ends the file had when it was
    // read.
    for (const QString &line : m_lines) text += line + QLatin1String("\r\n");
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Utf16LeBom: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
        // The encoder writes no mark without the WriteBom flag, so the two bytes put in front are
        // the file's only mark.
        bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text));
        break;
    }
    case Encoding::Utf8Bom:
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    }
    // The old file stays as it was unless the new one was written whole.
    return WriteFileWhole(m_path, bytes, &m_error);
}
