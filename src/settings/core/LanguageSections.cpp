/*
 * Turns the sections of a language IniFile into TSectionTexts: captions that pair a component name
 * from the MyTables name arrays with a caption kind and a value, and comma lists for combo boxes.
 * Keys are taken either by name, through ValueExists, or by their position in the section, through
 * PositionalValues. Count checks guard the sections that must match a fixed set of components.
 */
#include "settings/core/LanguageSections.h"

#include "common/MyTables.h"
#include "platform/IniFile.h"
#include "settings/core/LanguageFile.h"

#include <optional>

namespace {

// The captions of keys read by name, for those keys the section has.
void AddNamedCaptions(TSectionTexts &texts, const IniFile &ini, const QString &section,
                      std::initializer_list<std::pair<const char *, QString>> keysAndComponents, TCaptionKind kind)
{
    // The list's order is kept; a key present with an empty value still adds a caption, while a
    // missing key adds nothing.
    for (const auto &[key, component] : keysAndComponents) {
        const QString name = QString::fromLatin1(key);
        if (ini.ValueExists(section, name))
            texts.Captions.push_back({component, kind, ini.ReadString(section, name, QString())});
    }
}

// A comma list read by name, when its key is there and it has exactly `count` items.
void AddComboList(TSectionTexts &texts, const IniFile &ini, const QString &section, const char *key,
                  const QString &component, int count)
{
    const QString name = QString::fromLatin1(key);
    if (!ini.ValueExists(section, name))
        return;
    // A list with the wrong number of items is dropped whole: with count 2, "A,B,C" and "A,B,"
    // (three items) both add nothing.
    if (std::optional<QStringList> items = CommaList(ini.ReadString(section, name, QString()), count))
        texts.Lists.push_back({component, std::move(*items)});
}

} // namespace

TSectionTexts MenuSectionTexts(const IniFile &ini, const QString &section)
{
    TSectionTexts texts;
    // MenuCaptions stops before its position reaches MenuNames.size(), so each Position indexes
    // MenuNames in range.
    for (const TMenuCaption &caption : MenuCaptions(ini, section))
        texts.Captions.push_back({MenuNames[size_t(caption.Position)], TCaptionKind::MenuItem, caption.Value});
    return texts;
}

QStringList SensorSectionItems(const IniFile &ini, const QString &section)
{
    return PositionalValues(ini, section, 7);
}

TSectionTexts TabSectionTexts(const IniFile &ini, const QString &section)
{
    TSectionTexts texts;
    AddNamedCaptions(texts, ini, section,
                     {{"PCTB0001", TabNames[0]}, {"PCTB0002", TabNames[1]}, {"PCTB0007", TabNames[2]}},
                     TCaptionKind::TabSheet);
    return texts;
}

TSectionTexts TwelveLabelSectionTexts(const IniFile &ini, const QString &section, const std::array<QString, 12> &names)
{
    TSectionTexts texts;
    // With exactly twelve keys, the twelve positional values fill names one to one; a section with
    // 11 or 13 keys gives nothing.
    if (ini.SectionKeys(section).size() != 12)
        return texts;
    const QStringList values = PositionalValues(ini, section, 12);
    for (qsizetype i = 0; i < values.size(); ++i)
        texts.Captions.push_back({names[size_t(i)], TCaptionKind::Label, values[i]});
    return texts;
}

TSectionTexts MarkerTabSectionTexts(const IniFile &ini, const QString &section)
{
    TSectionTexts texts;
    // Positions are taken whatever the key names are, so a CMBCH among the first seven keys is
    // also used as a label.
    const QStringList values = PositionalValues(ini, section, 7);
    for (qsizetype i = 0; i < values.size(); ++i)
        texts.Captions.push_back({MarkerTabNames[size_t(i)], TCaptionKind::Label, values[i]});
    AddComboList(texts, ini, section, "CMBCH", MarkerTabNames[7], 2);
    return texts;
}

TSectionTexts ControlPanelSectionTexts(const IniFile &ini, const QString &section)
{
    TSectionTexts texts;
    const QStringList values = PositionalValues(ini, section, 11);
    for (qsizetype i = 0; i < values.size(); ++i) {
        // i = 2, the third key, is a check box; i = 10, the eleventh, is the button; i = 0 and 4
        // to 9 are labels.
        const TCaptionKind kind =
            (i >= 1 && i <= 3) ? TCaptionKind::CheckBox : (i == 10 ? TCaptionKind::Button : TCaptionKind::Label);
        texts.Captions.push_back({CtrlPanelNames[size_t(i)], kind, values[i]});
    }
    AddComboList(texts, ini, section, "CMBTRIGCH", CtrlPanelNames[11], 2);
    AddComboList(texts, ini, section, "CMBTRIGEDGE", CtrlPanelNames[12], 3);
    AddComboList(texts, ini, section, "CMBTRIGMODE", CtrlPanelNames[13], 2);
    return texts;
}

TSectionTexts FFTFormSectionTexts(const IniFile &ini, const QString &section)
{
    TSectionTexts texts;
    // Two calls are needed because each call gives one kind to all its keys, and the window
    // caption and the label differ in kind.
    AddNamedCaptions(texts, ini, section, {{"CAPT0001", FFTFormNames[0]}}, TCaptionKind::Window);
    AddNamedCaptions(texts, ini, section, {{"CAPT0002", FFTFormNames[1]}}, TCaptionKind::Label);
    return texts;
}

TSectionTexts PrtPreviewSectionTexts(const IniFile &ini, const QString &section)
{
    TSectionTexts texts;
    const QStringList keys = ini.SectionKeys(section);
    if (keys.size() != static_cast<qsizetype>(PrtPreviewNames.size()))
        return texts;
    for (size_t i = 0; i < PrtPreviewNames.size(); ++i) {
        const QString value = ini.ReadString(section, keys[qsizetype(i)], QString());
        // Unlike the other sections, an empty value ends the list here, so no later key is
        // applied.
        if (value.isEmpty())
            break;
        const TCaptionKind kind =
            i == 0 ? TCaptionKind::GroupBox : (i <= 4 ? TCaptionKind::ToolButton : TCaptionKind::Label);
        texts.Captions.push_back({PrtPreviewNames[i], kind, value});
    }
    return texts;
}
