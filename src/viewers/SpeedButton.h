#pragma once
// A flat picture button of a group: one of its group is down at a time, and it shows one of four
// glyphs of its strip (normal, disabled, clicked, down), each as large as the button.
#include <QAbstractButton>
#include <QImage>

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    // Four square glyphs side by side: 0 normal, 1 disabled, 2 clicked, 3 down.
    void setGlyphStrip(const QImage &strip);
    // The glyph shown now.
    int glyphIndex() const;
    bool isDownInGroup() const { return isChecked(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_strip;
};
