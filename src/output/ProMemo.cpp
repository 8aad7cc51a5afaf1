/*
 * A plain-text edit that keeps its last accepted text and caret, and falls back to them when an
 * edit leaves more display lines than FMaxLines allows. Key presses, input-method input, pastes
 * and focus-in record the caret before anything changes. textChanged then drives Change, which
 * counts the wrapped lines from the document layout, then either reverts or accepts, and emits
 * changed only after that. DisplayLines reads each block's laid-out lines, so wrapping at the
 * widget's current width counts toward the limit.
 */
#include "output/ProMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

TProMemo::TProMemo(QWidget *owner) : QPlainTextEdit(owner)
{
    setObjectName(QStringLiteral("g_CommentMemo"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, &TProMemo::Change);
}

QString TProMemo::Text() const
{
    return toPlainText();
}

void TProMemo::SetText(const QString &text)
{
    QString plain = text;
    // CR LF is replaced before lone CRs, so each pair becomes one break rather than two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    setPlainText(plain);
}

int TProMemo::SelStart() const
{
    return textCursor().position();
}

void TProMemo::SetSelStart(int position)
{
    QTextCursor cursor = textCursor();
    // characterCount includes the closing paragraph separator, so the last caret position is count
    // - 1. Out-of-range values are clamped, not rejected.
    cursor.setPosition(std::clamp(position, 0, static_cast<int>(document()->characterCount()) - 1));
    setTextCursor(cursor);
}

std::vector<DisplayLine> TProMemo::DisplayLines() const
{
    std::vector<DisplayLine> lines;
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Lays out blocks that have no layout yet, so lineCount includes their wrapping.
        if (layout != nullptr)
            layout->ensureBlockLayout(block);
        const QTextLayout *text = block.layout();
        const int count = text != nullptr ? text->lineCount() : 0;
        // A block without laid-out lines still counts as one line. length - 1 drops its separator.
        if (count == 0) {
            lines.push_back({block.position(), block.length() - 1});
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const QTextLine line = text->lineAt(i);
            lines.push_back({block.position() + line.textStart(), line.textLength()});
        }
    }
    return lines;
}

QStringList TProMemo::DisplayLineTexts() const
{
    const QString text = toPlainText();
    QStringList texts;
    for (const DisplayLine &line : DisplayLines()) texts.append(text.mid(line.Start, line.Length));
    return texts;
}

void TProMemo::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    DoEnter();
}

void TProMemo::keyPressEvent(QKeyEvent *event)
{
    FSavedSelStart = SelStart();
    QPlainTextEdit::keyPressEvent(event);
}

void TProMemo::inputMethodEvent(QInputMethodEvent *event)
{
    FSavedSelStart = SelStart();
    QPlainTextEdit::inputMethodEvent(event);
}

void TProMemo::insertFromMimeData(const QMimeData *source)
{
    FSavedSelStart = SelStart();
    QPlainTextEdit::insertFromMimeData(source);
}

void TProMemo::DoEnter()
{
    FSavedSelStart = SelStart();
    FSavedText = Text();
}

void TProMemo::Change()
{
    // setPlainText during a revert raises textChanged again; this flag keeps that nested call from
    // checking or saving anything.
    if (FReverting)
        return;
    if (ExceedsLineLimit(DisplayLines(), FMaxLines)) {
        FReverting = true;
        setPlainText(FSavedText);
        SetSelStart(FSavedSelStart);
        FReverting = false;
    }
    // Reached both after an accepted edit and after a revert, so the saved state always matches
    // what is now shown.
    FSavedSelStart = SelStart();
    FSavedText = Text();
    emit changed();
}
