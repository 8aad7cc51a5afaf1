// The extended parameter file's reader on arbitrary file bytes, under a screen chosen by the first input
// byte. A section counts only when its exact name is among the file's first three; each value it holds
// reads as its number when that is a plain decimal one that fits and is valid, as 0 otherwise (an
// unreadable or missing MaxCmbIndex as 4); a section not found leaves its values as they were. What the
// program writes back at its end reads the same again: every section found before is found again,
// with the values read, and a section the writer added reads the values written, validated.
#include "FuzzSupport.h"

#include "common/MyTables.h"
#include "platform/IniFile.h"
#include "settings/core/ExPrmFile.h"

#include <QFile>
#include <QRegularExpression>

#include <iterator>

namespace {

// Screens the positions are checked against: none (no primary screen), small, usual, large.
constexpr TScreenLimits kScreens[] = {{0, 0, 0}, {640, 480, 1108}, {1920, 1080, 1108}, {7680, 4320, 300}};

// A key's value as a number, worked out without the reader: `missing` when it is not there or not a
// plain decimal number that fits in 32 bits.
qint32 PlainInteger(const IniFile &ini, const QString &section, const char *key, qint32 missing)
{
    static const QRegularExpression plain(QStringLiteral("^ *[+-]?0*([0-9]{1,10})$"));
    const QString text = ini.ReadString(section, QString::fromLatin1(key), QString());
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch())
        return missing;
    const qint64 magnitude = match.captured(1).toLongLong();
    const qint64 value = text.trimmed().startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
    return value < INT32_MIN || value > INT32_MAX ? missing : static_cast<qint32>(value);
}

qint32 Valid(qint32 value, qint64 low, qint64 high)
{
    return value < low || value > high ? 0 : value;
}

// Values no valid file gives, so that values left alone show.
TExPrmSettings Untouched()
{
    TExPrmSettings s;
    s.Positions = {-9001, -9002, -9003, -9004, -9005, -9006};
    s.DeviceIndex = -9007;
    s.Fft = {-9008, -9009, -9010, -9011};
    return s;
}

bool Found(const IniFile &ini, int which)
{
    const QStringList names = ini.SectionNames();
    return names.mid(0, 3).contains(ExPrmSectionNames[size_t(which)], Qt::CaseSensitive);
}

bool SamePositions(const TWindowPositions &a, const TWindowPositions &b)
{
    return a.MainLeft == b.MainLeft && a.MainTop == b.MainTop && a.FFTLeft == b.FFTLeft && a.FFTTop == b.FFTTop &&
        a.XYLeft == b.XYLeft && a.XYTop == b.XYTop;
}

bool SameFft(const TFFTViewerSettings &a, const TFFTViewerSettings &b)
{
    return a.WindowFunc == b.WindowFunc && a.Filter == b.Filter && a.MinCmbIndex == b.MinCmbIndex &&
        a.MaxCmbIndex == b.MaxCmbIndex;
}

// The values of each section found, and those kept for the others.
void CheckRead(const IniFile &ini, const TExPrmSectionsFound &found, const TExPrmSettings &s,
               const TExPrmSettings &before, const TScreenLimits &screen)
{
    FUZZ_CHECK(found.WindowState == Found(ini, 0));
    FUZZ_CHECK(found.AttachedDevice == Found(ini, 1));
    FUZZ_CHECK(found.FftViewer == Found(ini, 2));

    if (found.WindowState) {
        const QString &section = ExPrmSectionNames[0];
        const qint64 right = qint64(screen.ScreenWidth) - 20;
        const qint64 bottom = qint64(screen.ScreenHeight) - 30;
        const TWindowPositions expected{
            Valid(PlainInteger(ini, section, "MainLeft", 0), 20 - qint64(screen.MainWidth), right),
            Valid(PlainInteger(ini, section, "MainTop", 0), 0, bottom),
            Valid(PlainInteger(ini, section, "FFTLeft", 0), 20, right),
            Valid(PlainInteger(ini, section, "FFTTop", 0), 0, bottom),
            Valid(PlainInteger(ini, section, "XYLeft", 0), 20, right),
            Valid(PlainInteger(ini, section, "XYTop", 0), 0, bottom)};
        FUZZ_CHECK(SamePositions(s.Positions, expected));
    } else {
        FUZZ_CHECK(SamePositions(s.Positions, before.Positions));
    }

    // The sensor is read as written; the main window checks it.
    FUZZ_CHECK(s.DeviceIndex ==
               (found.AttachedDevice ? PlainInteger(ini, ExPrmSectionNames[1], "deviceIndex", 0) : before.DeviceIndex));

    if (found.FftViewer) {
        const QString &section = ExPrmSectionNames[2];
        const TFFTViewerSettings expected{Valid(PlainInteger(ini, section, "WindowFunc", 0), 0, 4),
                                          Valid(PlainInteger(ini, section, "Filter", 0), 0, 1),
                                          Valid(PlainInteger(ini, section, "MinCmbIndex", 0), 0, 6),
                                          Valid(PlainInteger(ini, section, "MaxCmbIndex", 4), 0, 6)};
        FUZZ_CHECK(SameFft(s.Fft, expected));
    } else {
        FUZZ_CHECK(SameFft(s.Fft, before.Fft));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const TScreenLimits screen = kScreens[in.take<uint8_t>() % std::size(kScreens)];
    const QString path = FuzzDir() + QStringLiteral("/ex_param.qzr");
    WriteFuzzFile(path, in.rest());

    IniFile ini(path);
    const TExPrmSettings before = Untouched();
    TExPrmSettings s = before;
    const TExPrmSectionsFound found = ReadExPrm(ini, s, screen);
    CheckRead(ini, found, s, before, screen);

    // The end of the run writes the values held into the same file.
    WriteExPrm(ini, s);
    FUZZ_CHECK(ini.Flush());
    const IniFile written(path);
    TExPrmSettings reread = Untouched();
    const TExPrmSectionsFound foundAgain = ReadExPrm(written, reread, screen);
    CheckRead(written, foundAgain, reread, Untouched(), screen);
    FUZZ_CHECK(foundAgain.WindowState >= found.WindowState && foundAgain.AttachedDevice >= found.AttachedDevice &&
               foundAgain.FftViewer >= found.FftViewer);

    TExPrmSettings expected = s;
    ValidateWindowPositions(expected.Positions, screen);
    ValidateFftSettings(expected.Fft);
    if (foundAgain.WindowState)
        FUZZ_CHECK(SamePositions(reread.Positions, expected.Positions));
    if (foundAgain.AttachedDevice)
        FUZZ_CHECK(reread.DeviceIndex == s.DeviceIndex);
    if (foundAgain.FftViewer)
        FUZZ_CHECK(SameFft(reread.Fft, expected.Fft));

    // A file the program makes from nothing holds all three sections, in order, and reads back whole.
    const QString fresh = FuzzDir() + QStringLiteral("/ex_param-new.qzr");
    QFile::remove(fresh);
    {
        IniFile made(fresh);
        WriteExPrm(made, s);
        FUZZ_CHECK(made.Flush());
    }
    const IniFile made(fresh);
    FUZZ_CHECK(made.SectionNames() == (QStringList{ExPrmSectionNames[0], ExPrmSectionNames[1], ExPrmSectionNames[2]}));
    TExPrmSettings fromNew = Untouched();
    const TExPrmSectionsFound all = ReadExPrm(made, fromNew, screen);
    FUZZ_CHECK(all.WindowState && all.AttachedDevice && all.FftViewer);
    FUZZ_CHECK(SamePositions(fromNew.Positions, expected.Positions));
    FUZZ_CHECK(fromNew.DeviceIndex == s.DeviceIndex && SameFft(fromNew.Fft, expected.Fft));
    return 0;
}
