#pragma once
// The lock that lets one copy of the program run per program folder: locks that the system holds for
// this process and releases when the process ends, however it ends (a crash, a kill, a power loss).
// Only a running copy from the same program folder refuses another one; what a lock file holds, how
// old it is and whose it is never count.
//
// Two locks are taken, in this order:
// - the user's own lock for the program folder, in a folder of the user's own inside the temporary
//   folder that nobody else can make or hold anything in: every start of the user's from that program
//   folder with the same temporary folder (TMPDIR) meets there, whatever the program folder answers at
//   that moment; starts with different temporary folders have different own folders and meet only at
//   the lock beside the settings, so where the program folder keeps no lock file for the user (a
//   folder the user may not write, or a passing error at the first start), each takes its own lock
//   and both run;
// - the lock beside the settings, in the program folder itself: there other users of the folder, and
//   other machines where the folder is on a share, meet.
// Where one of them cannot be kept (no file can be made there, what stands at its path is no regular
// file, the file system keeps no locks, or what stands where the user's own folder goes is not the
// user's alone), the other does alone; where neither can, the program runs without a lock: a start is
// never refused for that.
//
// A file the lock did not make is locked as it is: it is never written, truncated, given another
// mode or removed. A lock file that this process made and locked is removed when the lock is released;
// one it made but found locked by another process stays.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

class InstanceLock {
public:
    // Where this start's lock is, or why it has none.
    enum class State {
        InProgramFolder, // held beside the settings (and in the user's own folder where that can be used)
        InPrivateFolder, // held only in the user's own folder: the program folder keeps no lock
        HeldElsewhere, // a running copy holds it: this start ends
        NoPlace, // no place can keep a lock: the start goes on without one
    };

    // Takes the locks of the program whose folder is `programFolder` and whose name is `name`. What
    // stands at a lock's path and is no regular file (a folder, a pipe, a device, a link, even to a
    // regular file) is neither followed nor opened for waiting. Never blocks.
    static InstanceLock Acquire(const QString &programFolder, const QString &name);

    // The lock file's name beside the settings: "<name>.lock".
    static QString FileName(const QString &name) { return name + QStringLiteral(".lock"); }
    // The user's own folder: "<name>-<user id>" in the folder that TMPDIR names (an absolute path of a
    // folder), else in /tmp.
    static QString PrivateFolder(const QString &name);
    // The name of the user's own lock for `programFolder` in that folder: "<name>-<device>-<inode>.lock"
    // of the program folder (the same however the folder is reached), empty where it cannot be looked at.
    static QString PrivateFileName(const QString &programFolder, const QString &name);

    InstanceLock(InstanceLock &&other) noexcept;
    InstanceLock &operator=(InstanceLock &&) = delete;
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;
    ~InstanceLock();

    State state() const { return m_state; }
    bool Holds() const { return m_state == State::InProgramFolder || m_state == State::InPrivateFolder; }

    // One locked file: its folder, the file, what it was when it was locked (its device and inode tell
    // it from a file put in its place) and whether this process made it.
    struct LockedFile {
        int folder = -1;
        int file = -1;
        QByteArray name;
        struct stat locked = {};
        bool made = false;
    };

private:
    explicit InstanceLock(State state) : m_state(state) {}

    State m_state;
    LockedFile m_beside; // in the program folder
    LockedFile m_own; // in the user's own folder
};
