#pragma once
// The lock that lets one copy of the program run per program folder: a lock that the system holds
// for this process and releases when the process ends, however it ends (a crash, a kill, a power
// loss). Only a running process refuses another one; what a lock file holds, how old it is and whose
// it is never count.
//
// The lock is kept beside the settings, in the program's folder. Where that folder keeps no lock (no
// file can be made there, or what stands at the lock's path is no regular file), it is kept in the
// user's own folder inside the temporary folder, which nobody else can make or hold anything in.
// Where neither can be used, the program runs without a lock: a start is never refused for that.
//
// A file the lock did not make is locked as it is: it is never written, truncated, given another
// mode or removed. The file the lock made is removed when the lock is released.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

class InstanceLock {
public:
    // Where this start's lock is, or why it has none.
    enum class State {
        InProgramFolder, // held, beside the settings
        InPrivateFolder, // held, in the user's own folder inside the temporary folder
        HeldElsewhere, // a running copy holds it: this start ends
        NoPlace, // no place can keep a lock: the start goes on without one
    };

    // Takes the lock of the program whose folder is `programFolder`: the file "<name>.lock" there, or
    // in PrivateFolder(name). What stands at a lock's path and is no regular file (a folder, a pipe, a
    // device, a link, even to a regular file) is neither followed nor opened for waiting. Never
    // blocks.
    static InstanceLock Acquire(const QString &programFolder, const QString &name);

    // The user's own folder for the lock where the program's folder keeps none: "<name>-<user id>" in
    // the folder that TMPDIR names (an absolute path of a folder), else in /tmp.
    static QString PrivateFolder(const QString &name);

    // The lock file's name in either place.
    static QString FileName(const QString &name) { return name + QStringLiteral(".lock"); }

    InstanceLock(InstanceLock &&other) noexcept;
    InstanceLock &operator=(InstanceLock &&) = delete;
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;
    // Removes the lock file when this process made it and it is still the one locked, then releases
    // the lock.
    ~InstanceLock();

    State state() const { return m_state; }
    bool Holds() const { return m_state == State::InProgramFolder || m_state == State::InPrivateFolder; }

private:
    explicit InstanceLock(State state) : m_state(state) {}
    // The lock in `folder` (a descriptor this takes over; -1: none), held as `place`.
    static InstanceLock TakeIn(State place, int folder, const QByteArray &fileName);

    State m_state;
    int m_folder = -1; // the folder the lock file is in
    int m_file = -1; // the locked file
    QByteArray m_fileName;
    struct stat m_locked = {}; // what was locked: its device and inode tell it from a file put in its place
    bool m_made = false; // this process made the file
};
