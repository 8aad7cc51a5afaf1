#pragma once
// System calls that fail as some file systems and shares make them fail, and a record of the calls a
// program makes on the files of a folder. This unit stands in for the C library's flock, fchmod, fsync,
// close and rename in every program it is linked into; while nothing is armed, each goes straight to
// the system.
//
// A descriptor is placed by its path as /proc/self/fd tells it; a file without a name (made unnamed or
// removed since) counts as a file in its folder. A place named here is taken as the system names it
// (links resolved) when it exists.
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

enum class SystemCall { Flock, Fchmod, Fsync, Close };

// Which descriptors a fault reaches: those of `where` and of everything under it, or of `where` alone
// (a folder, not its files).
enum class Reach { AtOrUnder, Exactly };

// While it lives, every call of `call` on a descriptor of a file or folder at or under `where` fails
// with `error` and does nothing, as a file system or share that refuses it. A close that fails still
// lets the descriptor go, as the system's does (an error that a network file system reports late).
class FailingCall {
public:
    FailingCall(SystemCall call, int error, const QString &where, Reach reach = Reach::AtOrUnder);
    ~FailingCall();
    FailingCall(const FailingCall &) = delete;
    FailingCall &operator=(const FailingCall &) = delete;

private:
    int m_id;
};

// While it lives, a flock refused because another open file holds the lock (EWOULDBLOCK) on a file at
// or under `where` answers EACCES instead, as the kernel's SMB client does.
class LocksRefusedAsOnAShare {
public:
    explicit LocksRefusedAsOnAShare(const QString &where);
    ~LocksRefusedAsOnAShare();
    LocksRefusedAsOnAShare(const LocksRefusedAsOnAShare &) = delete;
    LocksRefusedAsOnAShare &operator=(const LocksRefusedAsOnAShare &) = delete;

private:
    int m_id;
};

// While it lives, `action` runs once, just before the first call of `call` on a descriptor of a file
// at or under `where` is made: what another process might do at that very moment.
class BeforeCall {
public:
    BeforeCall(SystemCall call, const QString &where, std::function<void()> action);
    ~BeforeCall();
    BeforeCall(const BeforeCall &) = delete;
    BeforeCall &operator=(const BeforeCall &) = delete;

private:
    int m_id = 0;
};

// While it lives, records in order the calls made on files and folders at or under `where`, each with
// its paths relative to `where` ("." for `where` itself, "(unnamed)" for a file without a name):
// "flock <path>", "fchmod <path>", "fsync <path>", "rename <from> <to>" (a rename from or to a place
// outside `where` shows that path whole). Closes are not recorded.
class CallLog {
public:
    explicit CallLog(const QString &where);
    ~CallLog();
    CallLog(const CallLog &) = delete;
    CallLog &operator=(const CallLog &) = delete;
    QStringList calls() const;

private:
    int m_id;
};

} // namespace testsupport
