#include "platform/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString DecodeSettingsText(const QByteArray &bytes, IniFile::Encoding *encoding)
{
    IniFile::Encoding found = IniFile::Encoding::Utf8;
    QString text;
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
    if (encoding)
        *encoding = found;
    return text;
}

IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = DecodeSettingsText(file.readAll(), &m_encoding);
    m_lines = text.split(QLatin1Char('\n'));
    for (QString &line : m_lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The text after the last line end is not a line of its own.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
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
        parsed.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        return parsed;
    }
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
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
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && parsed.value.back() == first)
            parsed.value = parsed.value.mid(1, parsed.value.size() - 2);
    }
    return parsed;
}

QStringList IniFile::SectionNames() const
{
    QStringList names;
    for (const QString &line : m_lines) {
        const Parsed parsed = Parse(line);
        if (parsed.kind == Parsed::Section)
            names.append(parsed.name);
    }
    return names;
}

qsizetype IniFile::FindSection(const QString &section, Qt::CaseSensitivity sensitivity) const
{
    const QString wanted = section.trimmed();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind == Parsed::Section && parsed.name.compare(wanted, sensitivity) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::FindKey(qsizetype sectionLine, const QString &key) const
{
    const QString wanted = key.trimmed();
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind == Parsed::Section)
            break;
        if (parsed.kind == Parsed::Key && parsed.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::SectionExists(const QString &section, Qt::CaseSensitivity sensitivity) const
{
    return FindSection(section, sensitivity) >= 0;
}

QStringList IniFile::SectionKeys(const QString &section) const
{
    QStringList keys;
    const qsizetype start = FindSection(section, Qt::CaseInsensitive);
    if (start < 0)
        return keys;
    for (qsizetype i = start + 1; i < m_lines.size(); ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind == Parsed::Section)
            break;
        if (parsed.kind == Parsed::Key)
            keys.append(parsed.name);
    }
    return keys;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    const qsizetype start = FindSection(section, Qt::CaseInsensitive);
    return start >= 0 && FindKey(start, key) >= 0;
}

QString IniFile::ReadString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const qsizetype start = FindSection(section, Qt::CaseInsensitive);
    if (start < 0)
        return defaultValue;
    const qsizetype line = FindKey(start, key);
    if (line < 0)
        return defaultValue;
    return Parse(m_lines[line]).value;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString keyLine = key.trimmed() + QLatin1Char('=') + value;
    const qsizetype start = FindSection(section, Qt::CaseInsensitive);
    if (start < 0) {
        m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        m_lines.append(keyLine);
        return;
    }
    const qsizetype existing = FindKey(start, key);
    if (existing >= 0) {
        m_lines[existing] = keyLine;
        return;
    }
    // After the last key line of the section (blank lines and comments before the next section
    // stay after the new key).
    qsizetype insertAt = start + 1;
    for (qsizetype i = start + 1; i < m_lines.size(); ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind == Parsed::Section)
            break;
        if (parsed.kind == Parsed::Key)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, keyLine);
}

void IniFile::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

bool IniFile::Flush()
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QLatin1String("\r\n");
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Utf16LeBom: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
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
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        m_error = file.errorString();
        return false;
    }
    file.close();
    m_error.clear();
    return true;
}
