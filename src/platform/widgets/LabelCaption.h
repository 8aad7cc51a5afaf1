#pragma once
// Caption changes of auto-sized labels.
#include <QLabel>

// The text a label caption shows when "&" marks an accelerator: "&&" shows one "&", and a single "&"
// before a character is not shown (a trailing one is).
inline QString AccelCaptionText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// Sets a label's caption as an auto-sized label takes it: a left-aligned label grows or shrinks from its
// left edge; a right-aligned one keeps its box, so its text keeps ending at the same x.
inline void SetAutoSizedCaption(QLabel *label, const QString &caption)
{
    label->setText(AccelCaptionText(caption));
    if (!(label->alignment() & Qt::AlignRight))
        label->adjustSize();
}
