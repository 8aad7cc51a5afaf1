#pragma once
// The actions of a soak run: each is what a user can do with one control of the main window or a
// viewer, offered only while that control is enabled (and shown), or a change to a recording on disk.
#include "SoakFiles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <random>
#include <vector>

class TForm1;

namespace soak {

struct SoakWorld {
    TForm1 *form = nullptr;
    SoakFiles files;
    std::mt19937_64 rng;
    bool inRun = false; // the action runs inside the playback loop
    QString dialogAnswer; // what the next open or save dialog answers (empty: cancelled)
    QList<QStringList> expectedBoxes; // the messages the current action must show, in order (one
        // of several outcomes; none given: no message)
    qint64 openDataEnd = 0; // header + data bytes of the recording opened last
    int csvCount = 0;
    QStringList problems; // what an action found wrong in its own result
    std::function<void()> startRun; // clicks Run with the playback loop driven by the soak

    int pick(int count) { return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(rng)); }
    bool chance(int percent) { return pick(100) < percent; }
};

struct SoakAction {
    QString name;
    int weight = 1;
    std::function<bool(SoakWorld &)> enabled;
    std::function<QString(SoakWorld &)> run; // returns the details for the action log
};

std::vector<SoakAction> soakActions();

} // namespace soak
