#pragma once
// Calls a callback once per pass of the event loop, i.e. once per playback step.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>

class TurnCounter : public QObject {
public:
    std::function<void()> onTurn;
    void start() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool active = true;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (active) {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            onTurn();
        }
        return true;
    }
};
