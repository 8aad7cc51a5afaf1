// The settings-file class on arbitrary file contents: read, look every value up, write it back and read the
// file again; then write a new value. What the file means (its sections, keys and values) must not change
// by a write and a read, and a written value reads back as the format reads a line with it: trimmed, and
// without one pair of enclosing quotes. A file read in part holds what the whole file holds in those parts.
#include "FuzzSupport.h"

#include "platform/IniFile.h"

#include <QStringList>

namespace {

// What reading gives for a value written as it is.
QString AsRead(const QString &written)
{
    QString value = written.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// Everything a reader can learn from the file: each section's keys and what each key reads as.
QStringList Meaning(const IniFile &ini)
{
    QStringList meaning;
    for (const QString &section : ini.SectionNames()) {
        meaning << QStringLiteral("[") + section;
        for (const QString &key : ini.SectionKeys(section))
            meaning << QStringLiteral("k") + key << ini.ReadString(section, key, QStringLiteral("\x01missing"));
    }
    return meaning;
}

// The part of the meaning that lies in sections of those names (letter case ignored).
QStringList MeaningIn(const IniFile &ini, const QStringList &sections)
{
    QStringList folded;
    for (const QString &section : sections) folded << section.toCaseFolded();
    QStringList meaning;
    for (const QString &section : ini.SectionNames()) {
        if (!folded.contains(section.toCaseFolded()))
            continue;
        meaning << QStringLiteral("[") + section;
        for (const QString &key : ini.SectionKeys(section))
            meaning << QStringLiteral("k") + key << ini.ReadString(section, key, QStringLiteral("\x01missing"));
    }
    return meaning;
}

// The meaning after every value has been written back as it was read.
QStringList Rewritten(QStringList meaning)
{
    for (qsizetype i = 1; i < meaning.size(); ++i)
        if (meaning[i - 1].startsWith(QLatin1Char('k')))
            meaning[i] = AsRead(meaning[i]);
    return meaning;
}

// A line-free text from the input; `forbidden` characters are dropped.
QString TakeText(FuzzInput &in, const QString &forbidden)
{
    QString text = QString::fromUtf8(in.takeBytes(static_cast<size_t>(in.takeInt(0, 40))));
    text.removeIf([&](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || forbidden.contains(c); });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // The first bytes choose the value written at the end; the rest is the file.
    const QString newSection = TakeText(in, QStringLiteral("[]")).trimmed();
    const QString newKey = TakeText(in, QStringLiteral("=[;")).trimmed();
    const QString newValue = TakeText(in, QString());
    const QString path = FuzzDir() + QStringLiteral("/settings.ini");
    WriteFuzzFile(path, in.rest());

    IniFile ini(path);
    const QStringList meaning = Meaning(ini);
    const IniFile::Encoding encoding = ini.FileEncoding();

    // Reduced to every other of its sections (and one it may not have), the file reads as the whole
    // file does in those sections, and is never written.
    QStringList some{QStringLiteral("MSG")};
    for (qsizetype i = 0; i < ini.SectionNames().size(); i += 2) some << ini.SectionNames()[i];
    IniFile reduced = IniFile::ReadSections(path, some);
    FUZZ_CHECK(Meaning(reduced) == MeaningIn(ini, some));
    FUZZ_CHECK(Meaning(ini.SectionsOnly(some)) == Meaning(reduced));
    FUZZ_CHECK(!reduced.Flush());
    FUZZ_CHECK(ini.Flush());
    {
        const IniFile again(path);
        FUZZ_CHECK(again.FileEncoding() == encoding);
        FUZZ_CHECK(Meaning(again) == meaning);
    }

    // Every value written back as it was read. Lookups find the first section and key of a name in any
    // letter case, so each is written once, under the name as the file spells it.
    QStringList sectionsDone;
    for (const QString &section : ini.SectionNames()) {
        if (sectionsDone.contains(section, Qt::CaseInsensitive))
            continue;
        sectionsDone << section;
        QStringList keysDone;
        for (const QString &key : ini.SectionKeys(section)) {
            if (keysDone.contains(key, Qt::CaseInsensitive))
                continue;
            keysDone << key;
            ini.WriteString(section, key, ini.ReadString(section, key, QString()));
        }
    }
    const QStringList rewritten = Rewritten(meaning);
    FUZZ_CHECK(Meaning(ini) == rewritten);
    FUZZ_CHECK(ini.Flush());
    FUZZ_CHECK(Meaning(IniFile(path)) == rewritten);

    if (!newSection.isEmpty() && !newKey.isEmpty()) {
        ini.WriteString(newSection, newKey, newValue);
        FUZZ_CHECK(ini.ReadString(newSection, newKey, QString()) == AsRead(newValue));
        FUZZ_CHECK(ini.Flush());
        const IniFile again(path);
        FUZZ_CHECK(again.ReadString(newSection, newKey, QString()) == AsRead(newValue));
        FUZZ_CHECK(Meaning(again) == Meaning(ini));
    }
    return 0;
}
