#pragma once
// The comment memo of the print preview: a multi-line edit that refuses any edit after which it would
// show more than its line limit (wrapped lines count; a last empty line does not). The refused edit is
// undone at once, caret included; pasting is treated like typing.
#include "output/core/CommentText.h"

#include <QPlainTextEdit>
#include <vector>

class TProMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TProMemo(QWidget *owner);

    qint32 FMaxLines = kCommentMaxLines; // 0: no limit
    bool FReverting = false; // an edit is being undone
    qint32 FSavedSelStart = 0; // caret of the last accepted text
    QString FSavedText; // the last accepted text
    qint32 FPrintIndent = kCommentPrintIndent;

    // The text with "\n" between lines; setting it passes through the line limit like an edit.
    QString Text() const;
    void SetText(const QString &text); // CR LF, LF and CR all break lines
    int SelStart() const;
    void SetSelStart(int position);

    // The lines as the memo shows them, at its own width.
    std::vector<DisplayLine> DisplayLines() const;
    QStringList DisplayLineTexts() const;

signals:
    void changed(); // an edit was accepted

protected:
    void focusInEvent(QFocusEvent *event) override; // DoEnter
    // Every edit by the user starts here: a refused edit puts the caret back where it stood before it,
    // also when the caret was moved since the last edit.
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void DoEnter();
    void Change();
};
