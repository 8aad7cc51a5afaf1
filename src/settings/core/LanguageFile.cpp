#include "settings/core/LanguageFile.h"

#include "common/Locale.h"
#include "common/MyTables.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A chosen language is kept as line 1 of the parameter file and read back from there: a control
// character (a line break above all) would not come back as it was, nor would a leading byte-order
// mark, which the reader takes for the file's own.
bool KeepsAsParameterLine(const QString &name)
{
    return !name.startsWith(QChar(0xFEFF)) &&
        std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

QStringList ListLanguageNames(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return names;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &file : files) {
        // Exactly ".lang": the loader opens "<name>.lang".
        if (!file.fileName().endsWith(QLatin1String(".lang")))
            continue;
        const QString name = file.fileName().chopped(5);
        if (!name.isEmpty() && IsPlainLanguageName(name) && KeepsAsParameterLine(name))
            names.append(name);
    }
    return names;
}

std::vector<TMenuCaption> MenuCaptions(const IniFile &ini, const QString &section)
{
    std::vector<TMenuCaption> captions;
    const QStringList keys = ini.SectionKeys(section);
    const auto hasKey = [&keys](const QString &key) { return keys.contains(key, Qt::CaseInsensitive); };
    const int last = int(MenuNames.size());
    int position = 0;
    for (const char *family : {"MNUF", "MNUW", "MNUA", "MNUC"}) {
        const bool calc = QLatin1String(family) == QLatin1String("MNUC");
        for (int n = 1;; ++n) {
            const QString key = QString::asprintf("%s%.4d", family, n);
            if (!hasKey(key) || (calc && n > 4))
                break;
            captions.push_back({position, ini.ReadString(section, key, QString())});
            if (++position >= last)
                return captions;
        }
    }
    if (hasKey(QStringLiteral("MNUL0001")))
        captions.push_back({position, ini.ReadString(section, QStringLiteral("MNUL0001"), QString())});
    return captions;
}

QStringList PositionalValues(const IniFile &ini, const QString &section, int count)
{
    QStringList values;
    const QStringList keys = ini.SectionKeys(section);
    for (qsizetype i = 0; i < keys.size() && i < count; ++i) values.append(ini.ReadString(section, keys[i], QString()));
    return values;
}

std::optional<QStringList> CommaList(const QString &value, int count)
{
    const QStringList items = value.split(QLatin1Char(','));
    if (items.size() != count)
        return std::nullopt;
    return items;
}
