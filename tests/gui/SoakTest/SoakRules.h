#pragma once
// What must hold after every action of a soak run: the frame on screen is the recording's bytes at
// its position, and the controls are in the states that the window's state calls for.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TForm1;

namespace soak {

class SoakRules {
public:
    // Every rule that does not hold, as text; `inRun`: the check runs inside the playback loop.
    QStringList check(const TForm1 &form, bool inRun);
    long long assertions() const { return m_assertions; }

private:
    void expect(bool holds, const QString &what);
    void checkFrame(const TForm1 &form);
    void checkNoData(const TForm1 &form);
    void checkStopped(const TForm1 &form);
    void checkRunning(const TForm1 &form);
    void checkAlways(const TForm1 &form);

    QStringList m_failed;
    long long m_assertions = 0;
    QByteArray m_lastFrame; // the frame on screen at the previous check
};

// The 2048 bytes of the open recording at data position `pos` as the window must show them: the
// data part only, zero-filled past its end. Empty when the file no longer holds them.
QByteArray recordingFrameAt(int fd, qint64 headerSize, qint64 dataSize, qint64 pos);

} // namespace soak
