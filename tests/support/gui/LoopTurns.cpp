#include "gui/LoopTurns.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

namespace {
const QEvent::Type kTurnEvent = static_cast<QEvent::Type>(QEvent::User + 517);
}

LoopTurns::LoopTurns(std::function<void(int)> onTurn) : m_onTurn(std::move(onTurn)) {}

void LoopTurns::start()
{
    m_active = true;
    m_turn = 0;
    QCoreApplication::postEvent(this, new QEvent(kTurnEvent));
}

bool LoopTurns::event(QEvent *event)
{
    if (event->type() != kTurnEvent) {
        return QObject::event(event);
    }
    if (!m_active) {
        return true;
    }
    ++m_turn;
    // Posted before the callback so that a callback that stops keeps its word.
    QCoreApplication::postEvent(this, new QEvent(kTurnEvent));
    m_onTurn(m_turn);
    return true;
}

} // namespace testsupport
