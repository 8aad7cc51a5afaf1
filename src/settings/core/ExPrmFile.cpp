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

qint32 ReadInteger(const IniFile &ini, const QString &section, const char *key, qint32 defaultValue)
{
    const QString text = ini.ReadString(section, QString::fromLatin1(key), QString::number(defaultValue));
    return SettingsInteger(text, defaultValue);
}

bool Outside(qint32 value, qint64 low, qint64 high)
{
    return value < low || value > high;
}

} // namespace

void ValidateWindowPositions(TWindowPositions &p, const TScreenLimits &limits)
{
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
    if (Outside(s.WindowFunc, 0, 4))
        s.WindowFunc = 0;
    if (Outside(s.Filter, 0, 1))
        s.Filter = 0;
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

    const QString window = FoundSection(sections, ExPrmSectionNames[0]);
    if (!window.isEmpty()) {
        found.WindowState = true;
        TWindowPositions &p = into.Positions;
        p.MainLeft = ReadInteger(ini, window, "MainLeft", 0);
        p.MainTop = ReadInteger(ini, window, "MainTop", 0);
        p.FFTLeft = ReadInteger(ini, window, "FFTLeft", 0);
        p.FFTTop = ReadInteger(ini, window, "FFTTop", 0);
        p.XYLeft = ReadInteger(ini, window, "XYLeft", 0);
        p.XYTop = ReadInteger(ini, window, "XYTop", 0);
        ValidateWindowPositions(p, limits);
    }

    const QString device = FoundSection(sections, ExPrmSectionNames[1]);
    if (!device.isEmpty()) {
        found.AttachedDevice = true;
        into.DeviceIndex = ReadInteger(ini, device, "deviceIndex", 0);
    }

    const QString fft = FoundSection(sections, ExPrmSectionNames[2]);
    if (!fft.isEmpty()) {
        found.FftViewer = true;
        TFFTViewerSettings &s = into.Fft;
        s.WindowFunc = ReadInteger(ini, fft, "WindowFunc", 0);
        s.Filter = ReadInteger(ini, fft, "Filter", 0);
        s.MinCmbIndex = ReadInteger(ini, fft, "MinCmbIndex", 0);
        s.MaxCmbIndex = ReadInteger(ini, fft, "MaxCmbIndex", 4);
        ValidateFftSettings(s);
    }
    return found;
}

void WriteExPrm(IniFile &ini, const TExPrmSettings &from)
{
    const QString &window = ExPrmSectionNames[0];
    const TWindowPositions &p = from.Positions;
    ini.WriteInteger(window, QStringLiteral("MainLeft"), p.MainLeft);
    ini.WriteInteger(window, QStringLiteral("MainTop"), p.MainTop);
    ini.WriteInteger(window, QStringLiteral("FFTLeft"), p.FFTLeft);
    ini.WriteInteger(window, QStringLiteral("FFTTop"), p.FFTTop);
    ini.WriteInteger(window, QStringLiteral("XYLeft"), p.XYLeft);
    ini.WriteInteger(window, QStringLiteral("XYTop"), p.XYTop);

    ini.WriteInteger(ExPrmSectionNames[1], QStringLiteral("deviceIndex"), from.DeviceIndex);

    const QString &fft = ExPrmSectionNames[2];
    ini.WriteInteger(fft, QStringLiteral("WindowFunc"), from.Fft.WindowFunc);
    ini.WriteInteger(fft, QStringLiteral("Filter"), from.Fft.Filter);
    ini.WriteInteger(fft, QStringLiteral("MinCmbIndex"), from.Fft.MinCmbIndex);
    ini.WriteInteger(fft, QStringLiteral("MaxCmbIndex"), from.Fft.MaxCmbIndex);
}
