#include "common/Locale.h"

#include "platform/FileProbe.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

TLocale *g_Locale = nullptr;

namespace {

struct SlotBlock {
    const char *Family;
    int Start;
    int Size;
};

// The id families and their slots; an id is the family's four letters and a four-digit number.
constexpr SlotBlock SlotBlocks[] = {
    {"MSGI", 0, 1000},  {"MSGE", 1000, 1000}, {"CAPT", 2000, 10}, {"DLGF", 2010, 10},
    {"DLGT", 2020, 10}, {"MHIS", 2030, 10},   {"MHIC", 2040, 10}, {"MHIE", 2050, 10},
};

TParamFiles DefaultParamFiles()
{
    TParamFiles files;
    files.FileName.clear();
    files.Loaded = false;
    files.Name = QStringLiteral("English");
    return files;
}

// Line 1 of the parameter file: the text up to the first line feed, without one trailing CR.
QString ReadFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return QString::fromUtf8(line);
}

constexpr std::array<const char *, 2> CatalogueSections = {"MSG", "MSG_HEADERINFO"};

template <size_t N>
QStringList SectionList(const std::array<const char *, N> &names)
{
    QStringList list;
    for (const char *name : names) list.append(QString::fromLatin1(name));
    return list;
}

} // namespace

bool IsPlainLanguageName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
        !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

void TLocale::InitCatalogue()
{
    for (const SlotBlock &block : SlotBlocks)
        for (int n = 0; n < block.Size; ++n) Slots[block.Start + n].Id = QString::asprintf("%s%.4d", block.Family, n);
    for (TLangMsg &slot : Slots) {
        slot.Text.clear();
        slot.Flag = -1;
    }
    Count = 0;

    for (const BuiltInMessage &message : BuiltInMessages)
        SetMsgText(QString::fromLatin1(message.Id), QString::fromUtf8(message.Text));

    Table.clear();
    Table.reserve(Count);
    for (const TLangMsg &slot : Slots)
        if (slot.Flag == 0)
            Table.append(TFastMsg{slot.Id, slot.Text});
}

void TLocale::SetMsgText(const QString &Id, const QString &Text)
{
    for (TLangMsg &slot : Slots) {
        if (slot.Id == Id) {
            slot.Text = Text;
            slot.Flag = 0;
            ++Count;
        }
    }
}

TParamFiles TLocale::LoadLanguage(bool &Ok, const QString &Dir)
{
    const TParamFiles defaults = DefaultParamFiles();
    LanguageFile.reset();

    const QString paramPath = Dir + QStringLiteral("param.qzr");
    if (!QFileInfo(paramPath).isFile())
        return defaults;
    if (IsFileInUse(paramPath, 0)) {
        Ok = false;
        return defaults;
    }

    const QString name = ReadFirstLine(paramPath);
    if (name.isEmpty() || !IsPlainLanguageName(name))
        return defaults;

    const QString languagePath = Dir + QStringLiteral("Lang/") + name + QStringLiteral(".lang");
    const QFileInfo language(languagePath);
    if (!language.isFile()) {
        // Something of that name that cannot be read as a file (a folder, a pipe, a device, a link to
        // nothing, as to a share that is not mounted, or a link loop) keeps the built-in texts for this
        // run but not for good: the choice stays.
        TParamFiles kept = defaults;
        if (language.exists() || language.isSymLink())
            kept.Name = name;
        return kept;
    }
    // The language file is only read: a read-only file is fine.
    if (IsFileInUseForReading(languagePath)) {
        Ok = false;
        return defaults;
    }

    // Only the sections the program uses are kept of the file, and of those the catalogue's only until
    // they are applied: a large file with many notes costs no more than its texts.
    const IniFile ini =
        IniFile::ReadSections(languagePath, SectionList(CatalogueSections) + SectionList(WindowLanguageSections));
    QHash<QString, qsizetype> tableIndex; // id -> entry of Table
    tableIndex.reserve(Table.size());
    for (qsizetype i = 0; i < Table.size(); ++i) tableIndex.insert(Table[i].Id, i);
    for (const char *section : CatalogueSections) {
        for (const QString &key : ini.SectionKeys(section)) {
            const auto entry = tableIndex.constFind(key);
            if (entry != tableIndex.cend())
                Table[entry.value()].Text = ini.ReadString(section, key, QString());
        }
    }

    LanguageFile = std::make_shared<const IniFile>(ini.SectionsOnly(SectionList(WindowLanguageSections)));
    TParamFiles found;
    found.FileName = languagePath;
    found.Loaded = true;
    found.Name = name;
    return found;
}

std::shared_ptr<const IniFile> ParsedLanguageFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return nullptr;
    if (g_Locale != nullptr && g_Locale->LanguageFile != nullptr && g_Locale->LanguageFile->FileName() == fileName)
        return g_Locale->LanguageFile;
    return std::make_shared<const IniFile>(IniFile::ReadSections(fileName, SectionList(WindowLanguageSections)));
}

QString GetMsg(const QString &Id)
{
    if (g_Locale == nullptr)
        return QString();
    for (const TFastMsg &entry : g_Locale->Table)
        if (entry.Id == Id)
            return entry.Text;
    return QString();
}
