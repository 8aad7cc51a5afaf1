/*
 * Reads and writes the three sections of "ex_param.qzr" through one table, kExPrmKeys, whose
 * accessors return references into TExPrmSettings. ReadExPrm assigns every key of each section it
 * finds, and only then validates the positions and the spectrum settings. WriteExPrm walks the
 * same table to write each value, so reading and writing cover the same keys in the same order.
 */
#include "settings/core/ExPrmFile.h"

#include "common/MyTables.h"
#include "platform/IniFile.h"
#include "settings/core/SettingsText.h"

#include <QStringList>

namespace {

// The name of the wanted section as it stands among the first three names of the file, or empty.
QString FoundSection(const QStringList &sections, const QString &wanted)
{
    for (qsizetype i = 0; i < sections.size() && i < 3; ++i)
        if (sections[i] == wanted)
            return sections[i];
    return QString();
}

// The default serves twice: it is the text a missing key reads as, and it is the fallback for text
// that is not a number. So MaxCmbIndex reads as 4 both when it is absent and when it holds "abc".
qint32 ReadInteger(const IniFile &ini, const QString &section, const char *key, qint32 defaultValue)
{
    const QString text = ini.ReadString(section, QString::fromLatin1(key), QString::number(defaultValue));
    return SettingsInteger(text, defaultValue);
}

constexpr int kExPrmSectionCount = 3;

// One key of the file: its section (index into ExPrmSectionNames), its name, the value a missing or
// unreadable key reads as, and the field it is kept in. Reading and writing follow this order.
struct TExPrmKey {
    int Section;
    const char *Name;
    qint32 Default;
    // A reference, so one entry is assigned when reading and fetched when writing.
    qint32 &(*Field)(TExPrmSettings &);
};

constexpr TExPrmKey kExPrmKeys[] = {
    {0, "MainLeft", 0, [](TExPrmSettings &s) -> qint32 & { return s.Positions.MainLeft; }},
    {0, "MainTop", 0, [](TExPrmSettings &s) -> qint32 & { return s.Positions.MainTop; }},
    {0, "FFTLeft", 0, [](TExPrmSettings &s) -> qint32 & { return s.Positions.FFTLeft; }},
    {0, "FFTTop", 0, [](TExPrmSettings &s) -> qint32 & { return s.Positions.FFTTop; }},
    {0, "XYLeft", 0, [](TExPrmSettings &s) -> qint32 & { return s.Positions.XYLeft; }},
    {0, "XYTop", 0, [](TExPrmSettings &s) -> qint32 & { return s.Positions.XYTop; }},
    {1, "deviceIndex", 0, [](TExPrmSettings &s) -> qint32 & { return s.DeviceIndex; }},
    {2, "WindowFunc", 0, [](TExPrmSettings &s) -> qint32 & { return s.Fft.WindowFunc; }},
    {2, "Filter", 0, [](TExPrmSettings &s) -> qint32 & { return s.Fft.Filter; }},
    {2, "MinCmbIndex", 0, [](TExPrmSettings &s) -> qint32 & { return s.Fft.MinCmbIndex; }},
    {2, "MaxCmbIndex", 4, [](TExPrmSettings &s) -> qint32 & { return s.Fft.MaxCmbIndex; }},
};

bool Outside(qint32 value, qint64 low, qint64 high)
{
    return value < low || value > high;
}

} // namespace

void ValidateWindowPositions(TWindowPositions &p, const TScreenLimits &limits)
{
    // These limits are computed in 64 bits so that an extreme screen size cannot overflow. With a
    // 1920 by 1080 screen and an 800-wide main window, MainLeft must lie in -780..1900, each
    // viewer's left in 20..1900 and each top in 0..1050.
    const qint64 right = qint64(limits.ScreenWidth) - 20;
    const qint64 bottom = qint64(limits.ScreenHeight) - 30;
    if (Outside(p.MainLeft, 20 - qint64(limits.MainWidth), right))
        p.MainLeft = 0;
    if (Outside(p.FFTLeft, 20, right))
        p.FFTLeft = 0;
    if (Outside(p.XYLeft, 20, right))
        p.XYLeft = 0;
    for (qint32 *top : {&p.MainTop, &p.FFTTop, &p.XYTop})
        if (Outside(*top, 0, bottom))
            *top = 0;
}

void ValidateFftSettings(TFFTViewerSettings &s)
{
    // kWindowFuncCount is 5, so WindowFunc 5 becomes 0; MinCmbIndex and MaxCmbIndex are each
    // checked on their own against 0..6.
    if (Outside(s.WindowFunc, 0, kWindowFuncCount - 1))
        s.WindowFunc = 0;
    if (Outside(s.Filter, kFilterBPF, kFilterBEF))
        s.Filter = kFilterBPF;
    if (Outside(s.MinCmbIndex, 0, 6))
        s.MinCmbIndex = 0;
    if (Outside(s.MaxCmbIndex, 0, 6))
        s.MaxCmbIndex = 0;
}

qint32 ValidSensorIndex(qint32 value)
{
    return Outside(value, 0, 6) ? 0 : value;
}

TExPrmSectionsFound ReadExPrm(const IniFile &ini, TExPrmSettings &into, const TScreenLimits &limits)
{
    TExPrmSectionsFound found;
    const QStringList sections = ini.SectionNames();
    // Indexed like ExPrmSectionNames and TExPrmKey::Section, so section 1 sets AttachedDevice.
    bool *const foundFlags[kExPrmSectionCount] = {&found.WindowState, &found.AttachedDevice, &found.FftViewer};
    for (int section = 0; section < kExPrmSectionCount; ++section) {
        const QString name = FoundSection(sections, ExPrmSectionNames[section]);
        if (name.isEmpty())
            continue;
        *foundFlags[section] = true;
        for (const TExPrmKey &key : kExPrmKeys)
            if (key.Section == section)
                key.Field(into) = ReadInteger(ini, name, key.Name, key.Default);
    }
    // Validation runs after reading and only for found sections, so values left in `into` from
    // before are not rechecked.
    if (found.WindowState)
        ValidateWindowPositions(into.Positions, limits);
    if (found.FftViewer)
        ValidateFftSettings(into.Fft);
    return found;
}

void WriteExPrm(IniFile &ini, const TExPrmSettings &from)
{
    // Field needs a non-const record, so the values are read through a copy.
    TExPrmSettings values = from;
    for (const TExPrmKey &key : kExPrmKeys)
        ini.WriteInteger(ExPrmSectionNames[key.Section], QString::fromLatin1(key.Name), key.Field(values));
}
