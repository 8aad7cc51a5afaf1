#pragma once
// Runs a callback once at every turn of the event loop, also of the nested turns that the
// playback loop takes between two steps: a posted event that posts itself again is delivered
// exactly once per event-processing pass.
#include <QObject>

#include <functional>

namespace testsupport {

class LoopTurns : public QObject {
public:
    // `onTurn` gets the turn number, 1 for the first pass after start().
    explicit LoopTurns(std::function<void(int turn)> onTurn);

    void start();
    void stop() { m_active = false; }
    int turns() const { return m_turn; }

protected:
    bool event(QEvent *event) override;

private:
    std::function<void(int)> m_onTurn;
    int m_turn = 0;
    bool m_active = false;
};

} // namespace testsupport
