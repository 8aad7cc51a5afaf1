#pragma once
// Hands a window's repaints to the screen at most once per screen refresh. A repaint asked for sooner
// than one refresh after the last is held back, and everything asked for meanwhile is shown together
// when the refresh has passed. What the widgets draw is not changed, only how often the result goes
// to the screen: a window redrawn for every frame of a fast playback does not spend its time showing
// pictures the screen never gets to display.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

class RepaintPacer : public QObject {
public:
    explicit RepaintPacer(QWidget *window);

    // The shortest time between two repaints of the window, in milliseconds.
    int intervalMs() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendHeldRepaint();

    QWidget *m_window;
    QElapsedTimer m_sinceRepaint;
    QTimer m_held;
    bool m_sending = false;
};
