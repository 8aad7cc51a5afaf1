#pragma once
// Plays the recording open in the window at its speed from where the last run paused, for a given time.
#include "TurnCounter.h"
#include "mainwindow/Form1.h"

#include <QElapsedTimer>

struct PlayResult {
    long long steps = 0;
    double seconds = 0.0;
    double rate() const { return steps / seconds; }
};

// Runs until `seconds` have passed since the first step, then pauses; counts one step per event-loop turn.
inline PlayResult PlayFor(TForm1 &form, double seconds)
{
    PlayResult result;
    QElapsedTimer timer;
    TurnCounter turns;
    turns.onTurn = [&] {
        if (result.steps == 0)
            timer.start();
        ++result.steps;
        if (timer.elapsed() >= seconds * 1000 && !form.FStopRequested)
            form.btnRunStopClick(); // Pause
    };
    turns.start();
    form.btnRunStopClick();
    turns.active = false;
    result.seconds = timer.elapsed() / 1000.0;
    return result;
}
