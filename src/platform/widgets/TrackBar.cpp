/*
 * A self-drawn horizontal slider whose range, position and selection are ints kept inside
 * min..max, mapped to pixels by positionToX and back by xToPosition. Keys and the wheel move the
 * position through stepBy, which adds in long long so a large step cannot overflow. A press on the
 * thumb starts a drag. A press elsewhere pages toward the pressed point, first at once and then
 * repeatedly on m_pageRepeat until release. Every change of the position goes through setPosition,
 * the only place that emits changed().
 */
#include "platform/widgets/TrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kChannelHeight = 4;
constexpr int kThumbHeight = 18;
constexpr int kPageRepeatFirstMs = 400;
constexpr int kPageRepeatMs = 100;
constexpr int kWheelNotch = 120;
const QColor kSelectionColour(0x33, 0x99, 0xFF);
} // namespace

TrackBar::TrackBar(QWidget *parent) : QWidget(parent), m_pageRepeat(new QTimer(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_pageRepeat->setSingleShot(false);
    // The first timeout comes after kPageRepeatFirstMs, which mousePressEvent passes to start();
    // each timeout then sets the shorter kPageRepeatMs, so later repeats come faster.
    connect(m_pageRepeat, &QTimer::timeout, this, [this] {
        m_pageRepeat->setInterval(kPageRepeatMs);
        pageTowardPress();
    });
}

int TrackBar::clampToRange(int value) const
{
    // The upper bound is max(m_min, m_max) so std::clamp is never given a high bound below its low
    // bound, which it does not allow.
    return std::clamp(value, m_min, std::max(m_min, m_max));
}

void TrackBar::setMin(int value)
{
    // A new min above max drags max along: with range 0..10, setMin(15) gives 15..15, and the
    // position and selection are pulled up to 15.
    m_min = value;
    if (m_max < m_min)
        m_max = m_min;
    m_selStart = clampToRange(m_selStart);
    m_selEnd = clampToRange(m_selEnd);
    // Goes through setPosition rather than assigning, so a position moved by the new range emits
    // changed().
    setPosition(m_position);
    update();
}

void TrackBar::setMax(int value)
{
    m_max = value;
    if (m_min > m_max)
        m_min = m_max;
    m_selStart = clampToRange(m_selStart);
    m_selEnd = clampToRange(m_selEnd);
    setPosition(m_position);
    update();
}

void TrackBar::setPosition(int value)
{
    const int clamped = clampToRange(value);
    // No repaint and no signal when clamping leaves the position as it was, e.g. setPosition(20)
    // while already at max 10.
    if (clamped == m_position)
        return;
    m_position = clamped;
    update();
    emit changed();
}

void TrackBar::stepBy(long long delta)
{
    // The sum is formed in long long so a position near the int limit plus a page cannot overflow;
    // e.g. position 5, delta -100, min 0 gives 0.
    const long long wanted = std::clamp(static_cast<long long>(m_position) + delta, static_cast<long long>(m_min),
                                        static_cast<long long>(std::max(m_min, m_max)));
    setPosition(static_cast<int>(wanted));
}

void TrackBar::setSelStart(int value)
{
    m_selStart = clampToRange(value);
    update();
}

void TrackBar::setSelEnd(int value)
{
    m_selEnd = clampToRange(value);
    update();
}

void TrackBar::setSliderVisible(bool visible)
{
    m_sliderVisible = visible;
    // Hiding the thumb ends a drag in progress, so later mouse moves no longer move the position.
    if (!visible)
        m_dragging = false;
    update();
}

void TrackBar::setLineSize(int value)
{
    // At least 1, so a line or page step always moves the position unless it is already at the
    // end.
    m_lineSize = std::max(1, value);
}
void TrackBar::setPageSize(int value)
{
    m_pageSize = std::max(1, value);
}

QRect TrackBar::channelRect() const
{
    const int top = (height() - kChannelHeight) / 2;
    // One pixel wider on each side than the span positionToX uses, so the thumb centre at Min or
    // Max still lies inside the channel.
    return QRect(kLeftInset - 1, top, width() - kLeftInset - kRightInset + 2, kChannelHeight);
}

int TrackBar::positionToX(int position) const
{
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long pixels = std::max(0, width() - kLeftInset - kRightInset);
    if (span <= 0)
        return kLeftInset;
    const long long offset = static_cast<long long>(clampToRange(position)) - m_min;
    // Linear map rounded to the nearest pixel in long long. Width 200 gives 182 pixels; with range
    // 0..10, position 5 gives (5*182 + 5) / 10 = 91, so x = 99.
    return kLeftInset + static_cast<int>((offset * pixels + span / 2) / span);
}

int TrackBar::xToPosition(int x) const
{
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long pixels = std::max(0, width() - kLeftInset - kRightInset);
    // The reverse map, rounded to the nearest position, with x clamped to the channel ends. Width
    // 200, range 0..10: x 99 gives offset 91 and (910 + 91) / 182 = 5.
    if (span <= 0 || pixels <= 0)
        return m_min;
    const long long offset = std::clamp<long long>(x - kLeftInset, 0, pixels);
    return m_min + static_cast<int>((offset * span + pixels / 2) / pixels);
}

QRect TrackBar::thumbRect() const
{
    const int cx = positionToX(m_position);
    const int top = (height() - kThumbHeight) / 2;
    return QRect(cx - kThumbWidth / 2, top, kThumbWidth, kThumbHeight);
}

QSize TrackBar::sizeHint() const
{
    return QSize(200, 22);
}

void TrackBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());

    const QRect channel = channelRect();
    p.fillRect(channel, Qt::white);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(channel.topLeft(), channel.topRight());
    p.drawLine(channel.topLeft(), channel.bottomLeft());
    p.setPen(QColor(227, 227, 227));
    // The bottom and right edges use a lighter grey than the top and left ones.
    p.drawLine(channel.bottomLeft(), channel.bottomRight());
    p.drawLine(channel.topRight(), channel.bottomRight());

    if (m_selEnd > m_selStart) {
        const int x0 = positionToX(m_selStart);
        const int x1 = positionToX(m_selEnd);
        // The band runs from the SelStart x to the SelEnd x inclusive, inside the channel's top
        // and bottom border lines.
        p.fillRect(QRect(x0, channel.top() + 1, x1 - x0 + 1, channel.height() - 2), kSelectionColour);
    }

    // With the thumb hidden, the focus frame is not drawn either, since it is painted only after
    // the thumb.
    if (!m_sliderVisible)
        return;
    const QRect thumb = thumbRect();
    const bool active = isEnabled();
    p.fillRect(thumb, active ? QColor(0, 120, 215) : QColor(204, 204, 204));
    p.setPen(active ? QColor(0, 84, 153) : QColor(160, 160, 160));
    p.drawRect(thumb.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TrackBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Up moves toward Min like Left, and Down toward Max like Right.
        stepBy(-static_cast<long long>(m_lineSize));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepBy(m_lineSize);
        break;
    case Qt::Key_PageUp:
        stepBy(-static_cast<long long>(m_pageSize));
        break;
    case Qt::Key_PageDown:
        stepBy(m_pageSize);
        break;
    case Qt::Key_Home:
        setPosition(m_min);
        break;
    case Qt::Key_End:
        setPosition(m_max);
        break;
    default:
        // Keys not handled here go to QWidget and are not accepted here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TrackBar::wheelEvent(QWheelEvent *event)
{
    // A notch away from the user (positive delta) moves toward Min, like the Up key.
    m_wheelRemainder += event->angleDelta().y();
    // Partial deltas accumulate until they reach a full notch. A delta of 300 gives 2 notches and
    // keeps 60; integer division truncates toward zero, so a remainder of -50 gives 0 notches and
    // is kept.
    const int notches = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= notches * kWheelNotch;
    if (notches != 0)
        stepBy(-static_cast<long long>(notches) * m_lineSize);
    event->accept();
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const int x = event->position().toPoint().x();
    // With the thumb hidden, every left press pages instead of dragging.
    if (m_sliderVisible && thumbRect().contains(event->position().toPoint())) {
        m_dragging = true;
        // The distance between the press and the thumb centre is kept, so the thumb does not jump
        // to centre under the cursor when the drag starts.
        m_dragOffset = x - positionToX(m_position);
    } else {
        m_pressX = x;
        pageTowardPress();
        // Pages once at once, then again every time the timer fires while the button is held.
        m_pageRepeat->start(kPageRepeatFirstMs);
    }
    event->accept();
}

void TrackBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        setPosition(xToPosition(event->position().toPoint().x() - m_dragOffset));
    else if (m_pageRepeat->isActive())
        m_pressX = event->position().toPoint().x();
    event->accept();
}

void TrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button release ends both a drag and the paging.
    m_dragging = false;
    m_pageRepeat->stop();
    event->accept();
}

void TrackBar::pageTowardPress()
{
    // Moves at most one page toward the position under m_pressX without passing it: position 2,
    // page 2, target 7 gives 4, then 6, then 7. Once the target is reached, the repeat timer
    // stops.
    const int target = xToPosition(m_pressX);
    if (target > m_position)
        setPosition(static_cast<int>(std::min<long long>(target, static_cast<long long>(m_position) + m_pageSize)));
    else if (target < m_position)
        setPosition(static_cast<int>(std::max<long long>(target, static_cast<long long>(m_position) - m_pageSize)));
    else
        m_pageRepeat->stop();
}
