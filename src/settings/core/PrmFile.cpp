#include "settings/core/PrmFile.h"

#include "common/Utils.h"
#include "settings/core/SettingsText.h"

namespace {

enum class TPrmLineKind {
    Integer, // through its clamp
    CursorColumn, // a column of the graph image, as it is: the window clamps it by the graph
    CursorRow, // a row counted from the bottom, likewise
    Truth,
    WrittenOnly, // a truth value that reading skips
};

using TIntegerField = qint32 &(*)(const TPrmOwner &);
using TTruthField = bool &(*)(const TPrmOwner &);

// One line of the file: what it holds, and where its value lives (Integer for the integer kinds,
// Truth for the truth values). Reading and writing follow the table's order, lines 2 to 21.
struct TPrmLine {
    TPrmLineKind Kind;
    qint32 (*Clamp)(qint32); // Integer lines only
    TIntegerField Integer;
    TTruthField Truth;
};

constexpr TPrmLine IntegerLine(qint32 (*clamp)(qint32), TIntegerField field)
{
    return {TPrmLineKind::Integer, clamp, field, nullptr};
}

constexpr TPrmLine ColumnLine(TIntegerField field)
{
    return {TPrmLineKind::CursorColumn, nullptr, field, nullptr};
}

constexpr TPrmLine RowLine(TIntegerField field)
{
    return {TPrmLineKind::CursorRow, nullptr, field, nullptr};
}

constexpr TPrmLine TruthLine(TTruthField field)
{
    return {TPrmLineKind::Truth, nullptr, nullptr, field};
}

constexpr TPrmLine WrittenOnlyLine(TTruthField field)
{
    return {TPrmLineKind::WrittenOnly, nullptr, nullptr, field};
}

qint32 Clamped(const TPrmLine &line, qint32 value)
{
    return line.Clamp ? line.Clamp(value) : value;
}

const TPrmLine kPrmLines[] = {
    // 2-5: CH1 cursors X1, X2, Y1, Y2
    ColumnLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[0].X1; }),
    ColumnLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[0].X2; }),
    RowLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[0].Y1; }),
    RowLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[0].Y2; }),
    // 6-9: CH2 cursors X1, X2, Y1, Y2
    ColumnLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[1].X1; }),
    ColumnLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[1].X2; }),
    RowLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[1].Y1; }),
    RowLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[1].Y2; }),
    // 10: cursor channel
    IntegerLine(ClampTo01, [](const TPrmOwner &o) -> qint32 & { return o.View.FCursorCh; }),
    // 11-12: CH1 and CH2 trigger levels
    RowLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[0].TrigLevel; }),
    RowLine([](const TPrmOwner &o) -> qint32 & { return o.View.FCursors[1].TrigLevel; }),
    // 13-14: trigger channel and mode
    IntegerLine(ClampTo01, [](const TPrmOwner &o) -> qint32 & { return o.Trigger.FTrigCh; }),
    IntegerLine(ClampTo02, [](const TPrmOwner &o) -> qint32 & { return o.Trigger.FTrigMode; }),
    // 15: trigger search, which always starts off
    WrittenOnlyLine([](const TPrmOwner &o) -> bool & { return o.Trigger.FTrigSearch; }),
    // 16: show the waveform while searching
    TruthLine([](const TPrmOwner &o) -> bool & { return o.Trigger.FTrigDisp; }),
    // 17: speed index
    IntegerLine(ClampSpeedIndex, [](const TPrmOwner &o) -> qint32 & { return o.SpeedItem; }),
    // 18: SINGLE count limit
    IntegerLine(ClampTriggerCount, [](const TPrmOwner &o) -> qint32 & { return o.Trigger.FTrigCountLimit; }),
    // 19: trigger edge
    IntegerLine(ClampTo02, [](const TPrmOwner &o) -> qint32 & { return o.Trigger.FTrigEdge; }),
    // 20-21: CH1 and CH2 displayed
    TruthLine([](const TPrmOwner &o) -> bool & { return o.View.FShowCh1; }),
    TruthLine([](const TPrmOwner &o) -> bool & { return o.View.FShowCh2; }),
};
static_assert(std::size(kPrmLines) == kPrmLineCount - 1);

} // namespace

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

qint32 ClampSavedColumn(const TCursorBounds &bounds, qint32 value, qint32 markerWidth)
{
    const qint64 left = bounds.GraphLeft;
    return static_cast<qint32>(ClampMarkerLeft(bounds, left + value - markerWidth / 2) - left + markerWidth / 2);
}

qint32 ClampSavedRow(const TCursorBounds &bounds, qint32 value, qint32 markerHeight)
{
    const qint64 bottom = qint64(bounds.GraphTop) + bounds.GraphHeight - 1;
    return static_cast<qint32>(bottom - ClampMarkerTop(bounds, bottom - value - markerHeight / 2) - markerHeight / 2);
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

bool ReadPrmLines(const QStringList &lines, const TPrmOwner &into)
{
    for (int i = 0; i < kPrmLineCount - 1; ++i) {
        const TPrmLine &line = kPrmLines[i];
        const qsizetype index = i + 1; // line 1 (the language) is read by the catalogue
        const QString text = index < lines.size() ? lines[index] : QString();
        switch (line.Kind) {
        case TPrmLineKind::Integer:
        case TPrmLineKind::CursorColumn:
        case TPrmLineKind::CursorRow:
            line.Integer(into) = Clamped(line, SettingsInteger(text, 0));
            break;
        case TPrmLineKind::Truth: {
            bool ok = true;
            const bool value = SettingsBoolean(text, &ok);
            if (!ok)
                return false;
            line.Truth(into) = value;
            break;
        }
        case TPrmLineKind::WrittenOnly:
            break;
        }
    }
    return true;
}

QByteArray PrmFileBytes(const TPrmOwner &from)
{
    QStringList lines{from.View.FLanguage};
    for (const TPrmLine &line : kPrmLines)
        lines.append(line.Truth ? SettingsBooleanText(line.Truth(from))
                                : QString::number(Clamped(line, line.Integer(from))));
    return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

QByteArray DefaultPrmFileBytes(const QString &language)
{
    QByteArray bytes = language.toUtf8() + "\r\n";
    for (const char *line : g_DefaultParams) bytes += QByteArray(line) + "\r\n";
    return bytes;
}
