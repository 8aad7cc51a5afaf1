#pragma once
// Lets a test that runs as root see file modes the way an ordinary user does: while an object of this
// class lives, the calling thread gives up its right to override read and write permissions, so a
// read-only file cannot be opened for writing. Nothing changes for a test that runs as a user.
namespace testsupport {

class FileModesRespected {
public:
    FileModesRespected();
    ~FileModesRespected();
    FileModesRespected(const FileModesRespected &) = delete;
    FileModesRespected &operator=(const FileModesRespected &) = delete;
    // False when the modes could not be made binding (a test should then skip).
    bool active() const { return m_active; }

private:
    bool m_dropped = false;
    bool m_active = false;
};

} // namespace testsupport
