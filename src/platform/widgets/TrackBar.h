#pragma once
// A horizontal track bar drawn by the program itself: a channel with a selection band, a thumb that can
// be hidden, no tick marks. Its change notification fires on every change of the position, whether the
// user moved the thumb or code set `setPosition`, so handlers run the same way for both.
#include <QWidget>

class QTimer;

class TrackBar : public QWidget {
    Q_OBJECT
public:
    explicit TrackBar(QWidget *parent = nullptr);

    int min() const { return m_min; }
    int max() const { return m_max; }
    // Changing the range clamps the position (and notifies when it moves) and the selection.
    void setMin(int value);
    void setMax(int value);

    int position() const { return m_position; }
    // Clamped to min..max; emits changed() when the stored position differs afterwards.
    void setPosition(int value);

    // The selection band SelStart..SelEnd (clamped to min..max); drawn only when SelEnd > SelStart.
    int selStart() const { return m_selStart; }
    int selEnd() const { return m_selEnd; }
    void setSelStart(int value);
    void setSelEnd(int value);

    // The thumb can be hidden; a hidden thumb cannot be dragged, the keys and the wheel still move it.
    bool sliderVisible() const { return m_sliderVisible; }
    void setSliderVisible(bool visible);

    // Steps of the arrow keys / wheel notch and of Page Up / Page Down / clicks on the channel.
    int lineSize() const { return m_lineSize; }
    int pageSize() const { return m_pageSize; }
    void setLineSize(int value);
    void setPageSize(int value);

    // Geometry of the channel: the x of the thumb's centre for a position, and back (nearest position).
    int positionToX(int position) const;
    int xToPosition(int x) const;
    QRect thumbRect() const;
    QRect channelRect() const;

    // Horizontal inset of the channel ends (thumb centre at Min / Max) from the widget's edges.
    static constexpr int kLeftInset = 8;
    static constexpr int kRightInset = 10;
    static constexpr int kThumbWidth = 11;

signals:
    // The position changed (user move or code).
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    void pageTowardPress();
    void stepBy(long long delta);
    int clampToRange(int value) const;

    int m_min = 0;
    int m_max = 10;
    int m_position = 0;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_lineSize = 1;
    int m_pageSize = 2;
    bool m_sliderVisible = true;
    bool m_dragging = false;
    int m_dragOffset = 0;
    int m_pressX = 0;
    int m_wheelRemainder = 0;
    QTimer *m_pageRepeat = nullptr;
};
