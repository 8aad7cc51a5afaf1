#include "platform/widgets/RepaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultRefreshHz = 60.0;

} // namespace

RepaintPacer::RepaintPacer(QWidget *window) : QObject(window), m_window(window)
{
    m_held.setSingleShot(true);
    m_held.setTimerType(Qt::PreciseTimer);
    connect(&m_held, &QTimer::timeout, this, [this] { sendHeldRepaint(); });
    window->installEventFilter(this);
}

int RepaintPacer::intervalMs() const
{
    const QScreen *screen = m_window->screen();
    const double hz = screen && screen->refreshRate() >= 1.0 ? screen->refreshRate() : kDefaultRefreshHz;
    // Between 8 ms (a fast screen) and 20 ms (a slow one, or a figure that makes no sense).
    return std::clamp(static_cast<int>(std::floor(1000.0 / hz)), 8, 20);
}

bool RepaintPacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_sending)
        return false;
    const int interval = intervalMs();
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= interval) {
        m_held.stop();
        m_sinceRepaint.restart();
        return false;
    }
    // Until the held request is sent, the window asks for no other: what is marked for repainting in
    // the meantime is painted then.
    if (!m_held.isActive())
        m_held.start(static_cast<int>(interval - m_sinceRepaint.elapsed()));
    return true;
}

void RepaintPacer::sendHeldRepaint()
{
    m_sinceRepaint.restart();
    m_sending = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
    m_sending = false;
}
