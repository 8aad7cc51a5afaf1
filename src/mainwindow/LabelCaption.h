#pragma once
// Caption changes of auto-sized labels.
#include <QLabel>

// Sets a label's text as an auto-sized label takes it: a left-aligned label grows or shrinks from its
// left edge; a right-aligned one keeps its box, so its text keeps ending at the same x.
inline void SetAutoSizedCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    if (!(label->alignment() & Qt::AlignRight))
        label->adjustSize();
}
