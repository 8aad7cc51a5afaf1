// What every window's localizer takes from a language file, on arbitrary file bytes. The menu captions
// come only from the key families in their order, each family counted from 0001 up to its first gap,
// at most 21 in all, one per menu entry in turn; values read by position are never more than asked
// for and are those of the section's first keys in file order; the sections that want exactly twelve
// or six keys give all or nothing; keys read by name give a caption exactly when they are there; a
// comma list gives exactly its count of items, which join back to the value, or nothing.
#include "FuzzSupport.h"

#include "common/MyTables.h"
#include "platform/IniFile.h"
#include "settings/core/LanguageFile.h"
#include "settings/core/LanguageSections.h"

#include <QSet>

namespace {

// The values of the section's first `count` keys, read by their names, worked out without the reader.
QStringList FirstValues(const IniFile &ini, const QString &section, int count)
{
    QStringList values;
    for (const QString &key : ini.SectionKeys(section).mid(0, count))
        values << ini.ReadString(section, key, QStringLiteral("\x01missing"));
    return values;
}

void CheckCaption(const TCaptionText &caption, const QString &component, TCaptionKind kind, const QString &value)
{
    FUZZ_CHECK(caption.Component == component);
    FUZZ_CHECK(caption.Kind == kind);
    FUZZ_CHECK(caption.Value == value);
}

// Captions by position: the first keys' values to the table's entries in order.
template <size_t N>
void CheckPositional(const std::vector<TCaptionText> &captions, const QStringList &values,
                     const std::array<QString, N> &names, TCaptionKind (*kindAt)(size_t))
{
    FUZZ_CHECK(captions.size() == size_t(values.size()) && captions.size() <= N);
    for (size_t i = 0; i < captions.size(); ++i) CheckCaption(captions[i], names[i], kindAt(i), values[qsizetype(i)]);
}

TCaptionKind LabelAt(size_t)
{
    return TCaptionKind::Label;
}

TCaptionKind ControlPanelKindAt(size_t i)
{
    return i >= 1 && i <= 3 ? TCaptionKind::CheckBox : (i == 10 ? TCaptionKind::Button : TCaptionKind::Label);
}

TCaptionKind PreviewKindAt(size_t i)
{
    return i == 0 ? TCaptionKind::GroupBox : (i <= 4 ? TCaptionKind::ToolButton : TCaptionKind::Label);
}

// The comma lists read by name, in order: each there exactly when its key is and splits into `count`.
void CheckLists(const std::vector<TComboItems> &lists, const IniFile &ini, const QString &section,
                std::initializer_list<std::tuple<const char *, QString, int>> wanted)
{
    size_t next = 0;
    for (const auto &[key, component, count] : wanted) {
        const QString name = QString::fromLatin1(key);
        const QString value = ini.ReadString(section, name, QString());
        const bool expected = ini.ValueExists(section, name) && value.count(QLatin1Char(',')) == count - 1;
        if (!expected)
            continue;
        FUZZ_CHECK(next < lists.size());
        FUZZ_CHECK(lists[next].Component == component);
        FUZZ_CHECK(lists[next].Items.size() == count && lists[next].Items.join(QLatin1Char(',')) == value);
        ++next;
    }
    FUZZ_CHECK(next == lists.size());
}

void CheckMenu(const IniFile &ini)
{
    const QString section = QStringLiteral("MAIN_MENU");
    QSet<QString> keys;
    for (const QString &key : ini.SectionKeys(section)) keys.insert(key.toCaseFolded());
    // Each family's run from 0001 up to its first gap (MNUC0004 at most), then MNUL0001.
    QStringList expected;
    const std::pair<const char *, int> families[] = {{"MNUF", 9999}, {"MNUW", 9999}, {"MNUA", 9999}, {"MNUC", 4}};
    for (const auto &[family, most] : families)
        for (int n = 1; n <= most && keys.contains(QString::asprintf("%s%04d", family, n).toCaseFolded()); ++n)
            expected << QString::asprintf("%s%04d", family, n);
    if (keys.contains(QStringLiteral("mnul0001")))
        expected << QStringLiteral("MNUL0001");
    expected = expected.mid(0, int(MenuNames.size()));

    const std::vector<TMenuCaption> captions = MenuCaptions(ini, section);
    const TSectionTexts texts = MenuSectionTexts(ini, section);
    FUZZ_CHECK(texts.Lists.empty());
    FUZZ_CHECK(captions.size() == size_t(expected.size()) && texts.Captions.size() == captions.size());
    for (size_t i = 0; i < captions.size(); ++i) {
        const QString value = ini.ReadString(section, expected[qsizetype(i)], QStringLiteral("\x01missing"));
        FUZZ_CHECK(captions[i].Position == int(i) && captions[i].Value == value);
        CheckCaption(texts.Captions[i], MenuNames[i], TCaptionKind::MenuItem, value);
    }
}

// Keys read by name: a caption for each key present, in order.
void CheckNamed(const std::vector<TCaptionText> &captions, const IniFile &ini, const QString &section,
                std::initializer_list<std::tuple<const char *, QString, TCaptionKind>> wanted)
{
    size_t next = 0;
    for (const auto &[key, component, kind] : wanted) {
        const QString name = QString::fromLatin1(key);
        if (!ini.ValueExists(section, name))
            continue;
        FUZZ_CHECK(next < captions.size());
        CheckCaption(captions[next++], component, kind, ini.ReadString(section, name, QString()));
    }
    FUZZ_CHECK(next == captions.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzDir() + QStringLiteral("/x.lang");
    WriteFuzzFile(path, QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const IniFile ini(path);

    CheckMenu(ini);

    const QString sensor = QStringLiteral("MAIN_SENSOR");
    FUZZ_CHECK(SensorSectionItems(ini, sensor) == FirstValues(ini, sensor, 7));

    const QString tabs = QStringLiteral("MAIN_PCTAB");
    const TSectionTexts tabTexts = TabSectionTexts(ini, tabs);
    FUZZ_CHECK(tabTexts.Lists.empty());
    CheckNamed(tabTexts.Captions, ini, tabs,
               {{"PCTB0001", TabNames[0], TCaptionKind::TabSheet},
                {"PCTB0002", TabNames[1], TCaptionKind::TabSheet},
                {"PCTB0007", TabNames[2], TCaptionKind::TabSheet}});

    const std::pair<const char *, const std::array<QString, 12> *> twelves[] = {{"MAIN_MEAS_TAB", &MeasTabNames},
                                                                                {"MAIN_INFO_TAB", &InfoTabNames}};
    for (const auto &[name, labels] : twelves) {
        const QString section = QString::fromLatin1(name);
        const TSectionTexts texts = TwelveLabelSectionTexts(ini, section, *labels);
        FUZZ_CHECK(texts.Lists.empty());
        const bool twelve = ini.SectionKeys(section).size() == 12;
        CheckPositional(texts.Captions, twelve ? FirstValues(ini, section, 12) : QStringList(), *labels, LabelAt);
    }

    const QString marker = QStringLiteral("MAIN_MAKER_TAB");
    const TSectionTexts markerTexts = MarkerTabSectionTexts(ini, marker);
    CheckPositional(markerTexts.Captions, FirstValues(ini, marker, 7), MarkerTabNames, LabelAt);
    CheckLists(markerTexts.Lists, ini, marker, {{"CMBCH", MarkerTabNames[7], 2}});

    const QString panel = QStringLiteral("MAIN_CTRL_PNL");
    const TSectionTexts panelTexts = ControlPanelSectionTexts(ini, panel);
    CheckPositional(panelTexts.Captions, FirstValues(ini, panel, 11), CtrlPanelNames, ControlPanelKindAt);
    CheckLists(panelTexts.Lists, ini, panel,
               {{"CMBTRIGCH", CtrlPanelNames[11], 2},
                {"CMBTRIGEDGE", CtrlPanelNames[12], 3},
                {"CMBTRIGMODE", CtrlPanelNames[13], 2}});

    const QString fft = QStringLiteral("FFT_FORM");
    const TSectionTexts fftTexts = FFTFormSectionTexts(ini, fft);
    FUZZ_CHECK(fftTexts.Lists.empty());
    CheckNamed(
        fftTexts.Captions, ini, fft,
        {{"CAPT0001", FFTFormNames[0], TCaptionKind::Window}, {"CAPT0002", FFTFormNames[1], TCaptionKind::Label}});

    // The print preview: with exactly six keys their values up to the first empty one, else nothing.
    const QString preview = QStringLiteral("PRTPREVIEW_FORM");
    QStringList captions;
    if (ini.SectionKeys(preview).size() == 6)
        for (const QString &value : FirstValues(ini, preview, 6)) {
            if (value.isEmpty())
                break;
            captions << value;
        }
    const TSectionTexts previewTexts = PrtPreviewSectionTexts(ini, preview);
    FUZZ_CHECK(previewTexts.Lists.empty());
    CheckPositional(previewTexts.Captions, captions, PrtPreviewNames, PreviewKindAt);

    // A comma list of any value: exactly its count of items, joined back to the value, or nothing.
    for (const QString &section : ini.SectionNames())
        for (const QString &key : ini.SectionKeys(section)) {
            const QString value = ini.ReadString(section, key, QString());
            const int items = int(value.count(QLatin1Char(','))) + 1;
            for (int count = 1; count <= 4; ++count) {
                const std::optional<QStringList> list = CommaList(value, count);
                FUZZ_CHECK(list.has_value() == (count == items));
                FUZZ_CHECK(!list || (list->size() == count && list->join(QLatin1Char(',')) == value));
            }
        }
    return 0;
}
