#include "settings/core/PrmFile.h"

#include "common/Utils.h"
#include "settings/core/SettingsText.h"

const std::array<const char *, kPrmLineCount - 1> g_DefaultParams = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                                                     "0", "0", "0", "0", "0", "0", "1", "0", "0", "0"};

qint32 ClampSpeedIndex(qint32 value)
{
    return value < 0 ? 0 : (value > 5 ? 5 : value);
}

qint32 ClampTriggerCount(qint32 value)
{
    return value < 1 ? 1 : (value > 9999999 ? 9999999 : value);
}

QStringList PrmFileLines(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringList lines = QString::fromUtf8(view).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The text after the last line end is not a line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool ReadPrmLines(const QStringList &lines, TPrmSettings &into)
{
    qsizetype next = 1; // line 1 (the language) is read by the catalogue
    const auto line = [&]() -> QString { return next < lines.size() ? lines[next++] : (++next, QString()); };
    const auto integer = [&]() { return SettingsInteger(line(), 0); };
    bool ok = true;
    const auto boolean = [&]() { return SettingsBoolean(line(), &ok); };

    for (TCursorSet &cursors : into.Cursors) {
        cursors.X1 = integer();
        cursors.X2 = integer();
        cursors.Y1 = integer();
        cursors.Y2 = integer();
    }
    into.CursorCh = ClampTo01(integer());
    into.Cursors[0].TrigLevel = integer();
    into.Cursors[1].TrigLevel = integer();
    into.TrigCh = ClampTo01(integer());
    into.TrigMode = ClampTo02(integer());
    line(); // trigger search always starts off
    const bool trigDisp = boolean();
    if (!ok)
        return false;
    into.TrigDisp = trigDisp;
    into.SpeedIndex = ClampSpeedIndex(integer());
    into.TrigCountLimit = ClampTriggerCount(integer());
    into.TrigEdge = ClampTo02(integer());
    const bool showCh1 = boolean();
    if (!ok)
        return false;
    into.ShowCh1 = showCh1;
    const bool showCh2 = boolean();
    if (!ok)
        return false;
    into.ShowCh2 = showCh2;
    return true;
}

QByteArray PrmFileBytes(const TPrmSettings &settings)
{
    QStringList lines{settings.Language};
    const auto add = [&lines](qint32 value) { lines.append(QString::number(value)); };
    for (const TCursorSet &cursors : settings.Cursors) {
        add(cursors.X1);
        add(cursors.X2);
        add(cursors.Y1);
        add(cursors.Y2);
    }
    add(ClampTo01(settings.CursorCh));
    add(settings.Cursors[0].TrigLevel);
    add(settings.Cursors[1].TrigLevel);
    add(ClampTo01(settings.TrigCh));
    add(ClampTo02(settings.TrigMode));
    lines.append(SettingsBooleanText(settings.TrigSearch));
    lines.append(SettingsBooleanText(settings.TrigDisp));
    add(ClampSpeedIndex(settings.SpeedIndex));
    add(ClampTriggerCount(settings.TrigCountLimit));
    add(ClampTo02(settings.TrigEdge));
    lines.append(SettingsBooleanText(settings.ShowCh1));
    lines.append(SettingsBooleanText(settings.ShowCh2));
    return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

QByteArray DefaultPrmFileBytes(const QString &language)
{
    QByteArray bytes = language.toUtf8() + "\r\n";
    for (const char *line : g_DefaultParams) bytes += QByteArray(line) + "\r\n";
    return bytes;
}
