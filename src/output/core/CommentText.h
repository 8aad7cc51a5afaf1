#pragma once
// The comment of a printed page: kept as a list of lines, read back as text with every line ended by
// CR LF (the last one too), limited to a number of display lines in the comment memo.
#include <QString>
#include <QStringList>
#include <vector>

// The line limit of the comment memo, and the left and right indent of a printed comment line.
inline constexpr int kCommentMaxLines = 48;
inline constexpr int kCommentPrintIndent = 60;

// Splits a text into its lines at CR LF, LF or CR; a final line break ends the last line and does not
// start another (so "abc" and "abc\r\n" both give one line, "" none).
QStringList CommentLinesFromText(const QString &text);
// Every line followed by CR LF.
QString CommentTextFromLines(const QStringList &lines);

// One line as the memo displays it: a span of the memo's text (line breaks not included).
struct DisplayLine {
    int Start = 0;
    int Length = 0;
};

// The lines that count against the limit: every display line, except a last one that is empty.
int CountedDisplayLines(const std::vector<DisplayLine> &lines);
// Whether a memo showing these lines holds more than maxLines (0: no limit).
bool ExceedsLineLimit(const std::vector<DisplayLine> &lines, int maxLines);
