/*
 * Converts between a comment's text and its list of lines, and counts the memo's display lines
 * against a limit.
 */
#include "output/core/CommentText.h"

QStringList CommentLinesFromText(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // A CR directly followed by LF is skipped as one break, so "a", CR, LF, "b" yields two
            // lines, not three.
            i += (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString CommentTextFromLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

int CountedDisplayLines(const std::vector<DisplayLine> &lines)
{
    int n = static_cast<int>(lines.size());
    // A trailing empty display line, as after a final line break, is not counted.
    if (n > 0 && lines.back().Length == 0)
        --n;
    return n;
}

bool ExceedsLineLimit(const std::vector<DisplayLine> &lines, int maxLines)
{
    return maxLines != 0 && CountedDisplayLines(lines) > maxLines;
}
