// The parameter file's reader on arbitrary file bytes. Every integer line reads as its number when it is
// a plain decimal one that fits, and as 0 otherwise, then through its clamp; reading stops at the first
// truth-value line that is not one, keeping what the earlier lines gave and leaving every later value
// as it was. A file that reads whole, written back by the program's writer, reads the same again and is
// written the same again. The cursor columns and rows it leaves to the window come onto the graph
// through the cursor lines' clamps, whatever their value.
#include "FuzzSupport.h"

#include "common/Locale.h"
#include "settings/core/PrmFile.h"
#include "PrmRecords.h"
#include "settings/core/SettingsText.h"

#include <QRegularExpression>

namespace {

// What the file says for an integer line, worked out without the reader.
qint32 PlainInteger(const QString &line)
{
    static const QRegularExpression plain(QStringLiteral("^ *[+-]?[0-9]+$"));
    if (!plain.match(line).hasMatch())
        return 0;
    QString digits = line.trimmed();
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
    if (digits.size() > 10)
        return 0;
    const qint64 value = negative ? -digits.toLongLong() : digits.toLongLong();
    return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<qint32>(value);
}

qint32 Clamp(qint32 value, qint32 low, qint32 high)
{
    return value < low ? low : (value > high ? high : value);
}

using Settings = PrmRecords;

// Values no file line can give to the clamped fields, so that a field the reader left alone shows.
Settings Untouched()
{
    Settings s;
    for (TCursorSet &c : s.View.FCursors) c = TCursorSet{-7, -7, -7, -7, -7};
    s.View.FCursorCh = s.Trigger.FTrigCh = s.Trigger.FTrigMode = s.SpeedItem = s.Trigger.FTrigEdge = 77;
    s.Trigger.FTrigCountLimit = -77;
    s.Trigger.FTrigSearch = true;
    return s;
}

bool SameValues(const Settings &a, const Settings &b)
{
    for (size_t ch = 0; ch < 2; ++ch) {
        const TCursorSet &x = a.View.FCursors[ch];
        const TCursorSet &y = b.View.FCursors[ch];
        if (x.X1 != y.X1 || x.X2 != y.X2 || x.Y1 != y.Y1 || x.Y2 != y.Y2 || x.TrigLevel != y.TrigLevel)
            return false;
    }
    return a.View.FCursorCh == b.View.FCursorCh && a.Trigger.FTrigCh == b.Trigger.FTrigCh &&
        a.Trigger.FTrigMode == b.Trigger.FTrigMode && a.Trigger.FTrigDisp == b.Trigger.FTrigDisp &&
        a.SpeedItem == b.SpeedItem && a.Trigger.FTrigCountLimit == b.Trigger.FTrigCountLimit &&
        a.Trigger.FTrigEdge == b.Trigger.FTrigEdge && a.View.FShowCh1 == b.View.FShowCh1 &&
        a.View.FShowCh2 == b.View.FShowCh2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = PrmFileLines(bytes);
    const auto line = [&lines](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    for (const QString &text : lines) FUZZ_CHECK(!text.contains(QLatin1Char('\n')));

    const Settings before = Untouched();
    Settings s = before;
    const bool ok = ReadPrmLines(lines, s.Owner());

    // Where the reading stops: the first truth-value line that is not one (line 22: none).
    int stop = 22;
    for (int number : {16, 20, 21}) {
        bool isTruth = false;
        SettingsBoolean(line(number), &isTruth);
        if (!isTruth) {
            stop = number;
            break;
        }
    }
    FUZZ_CHECK(ok == (stop == 22));

    // Lines 2 to 14 come before any truth value: always read. The cursor lines' clamps then put every
    // value on the designed graph.
    const auto column = [](qint32 value) { return ClampSavedColumn(kDesignCursorBounds, value, kDesignMarkerSize); };
    const auto row = [](qint32 value) { return ClampSavedRow(kDesignCursorBounds, value, kDesignMarkerSize); };
    for (size_t ch = 0; ch < 2; ++ch) {
        const TCursorSet &c = s.View.FCursors[ch];
        const int first = 2 + 4 * static_cast<int>(ch);
        FUZZ_CHECK(c.X1 == PlainInteger(line(first)) && c.X2 == PlainInteger(line(first + 1)));
        FUZZ_CHECK(c.Y1 == PlainInteger(line(first + 2)) && c.Y2 == PlainInteger(line(first + 3)));
        FUZZ_CHECK(c.TrigLevel == PlainInteger(line(11 + static_cast<int>(ch))));
        FUZZ_CHECK(column(c.X1) == Clamp(c.X1, 0, 1023) && column(c.X2) == Clamp(c.X2, 0, 1023));
        FUZZ_CHECK(row(c.Y1) == Clamp(c.Y1, 0, 256) && row(c.Y2) == Clamp(c.Y2, 0, 256));
        FUZZ_CHECK(row(c.TrigLevel) == Clamp(c.TrigLevel, 0, 256));
    }
    FUZZ_CHECK(s.View.FCursorCh == Clamp(PlainInteger(line(10)), 0, 1));
    FUZZ_CHECK(s.Trigger.FTrigCh == Clamp(PlainInteger(line(13)), 0, 1));
    FUZZ_CHECK(s.Trigger.FTrigMode == Clamp(PlainInteger(line(14)), 0, 2));
    FUZZ_CHECK(s.Trigger.FTrigSearch == before.Trigger.FTrigSearch); // line 15 is never read

    // Lines 17 to 19 only when line 16 was read, line 20 only up to the stop, and so on.
    bool truth = false;
    FUZZ_CHECK(s.Trigger.FTrigDisp == (stop > 16 ? SettingsBoolean(line(16), &truth) : before.Trigger.FTrigDisp));
    FUZZ_CHECK(s.SpeedItem == (stop > 16 ? Clamp(PlainInteger(line(17)), 0, 5) : before.SpeedItem));
    FUZZ_CHECK(s.Trigger.FTrigCountLimit ==
               (stop > 16 ? Clamp(PlainInteger(line(18)), 1, 9999999) : before.Trigger.FTrigCountLimit));
    FUZZ_CHECK(s.Trigger.FTrigEdge == (stop > 16 ? Clamp(PlainInteger(line(19)), 0, 2) : before.Trigger.FTrigEdge));
    FUZZ_CHECK(s.View.FShowCh1 == (stop > 20 ? SettingsBoolean(line(20), &truth) : before.View.FShowCh1));
    FUZZ_CHECK(s.View.FShowCh2 == (stop > 21 ? SettingsBoolean(line(21), &truth) : before.View.FShowCh2));
    if (!ok)
        return 0;

    // Written back, as the program does at its end, with the language the catalogue took from line 1
    // (a name it would load, or its default).
    const QString name = line(1);
    s.View.FLanguage = !name.isEmpty() && IsPlainLanguageName(name) ? name : QStringLiteral("English");
    const QByteArray written = PrmFileBytes(s.Owner());
    FUZZ_CHECK(written.endsWith("\r\n"));
    const QStringList again = PrmFileLines(written);
    FUZZ_CHECK(again.size() == kPrmLineCount);
    FUZZ_CHECK(again[0] == s.View.FLanguage);
    Settings reread = Untouched();
    FUZZ_CHECK(ReadPrmLines(again, reread.Owner()));
    FUZZ_CHECK(SameValues(reread, s));
    reread.View.FLanguage = s.View.FLanguage;
    reread.Trigger.FTrigSearch = s.Trigger.FTrigSearch;
    FUZZ_CHECK(PrmFileBytes(reread.Owner()) == written);

    // The first file for that language reads as the defaults.
    Settings first = Untouched();
    const QStringList defaults = PrmFileLines(DefaultPrmFileBytes(s.View.FLanguage));
    FUZZ_CHECK(defaults.size() == kPrmLineCount && defaults[0] == s.View.FLanguage);
    FUZZ_CHECK(ReadPrmLines(defaults, first.Owner()));
    FUZZ_CHECK(SameValues(first, FirstFileValues()));
    return 0;
}
