/*
 * Replaces the C library's flock, fchmod, fsync, close and rename with wrappers that check a
 * shared list of rules, then pass the call on to the next definition dlsym finds. Each guard
 * object arms one rule in its constructor and disarms it in its destructor. A rule is matched by
 * path, either against the file a descriptor is open on (read from /proc/self/fd) or against the
 * names given to rename. A matching rule can fail the call with a chosen error without running it,
 * turn a refused flock into EACCES, record the call, or run an action once just before it. A mutex
 * guards the list, and an atomic count lets the wrappers skip all of this while nothing is armed.
 */
#include "SystemCallFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

// One kind per guard class: Failure for FailingCall, ShareLocks for LocksRefusedAsOnAShare, Log
// for CallLog, Before for BeforeCall.
enum class Kind { Failure, ShareLocks, Log, Before };

// One armed rule; which fields matter depends on its kind, and the constructor's defaults fill the
// ones a kind ignores.
struct Rule {
    Rule(Kind kind, const QString &where, Reach reach = Reach::AtOrUnder, SystemCall call = SystemCall::Flock,
         int error = 0)
        : kind(kind), where(where), reach(reach), call(call), error(error)
    {}
    // Set by Arm from a counter that starts at 1, so 0 never names an armed rule.
    int id = 0;
    Kind kind;
    QString where;
    Reach reach;
    SystemCall call; // of a failure
    int error; // of a failure
    QStringList log; // of a log
    // Judge empties it when it takes it, which is what makes the action run only once.
    std::function<void()> action; // of a before, run once
};

// The mutex guards both the list and lastId; rules stay in arming order, which is also the order
// Judge checks them in.
struct Rules {
    std::mutex mutex;
    std::vector<Rule> list;
    int lastId = 0;
};

Rules &TheRules()
{
    // Built on first use, so a wrapped call made during another unit's static initialisation still
    // finds the rules ready.
    static Rules rules;
    return rules;
}

// How many rules are in force: none, and the calls go straight to the system.
std::atomic<int> g_armed{0};

QString Canonical(const QString &where)
{
    // canonicalFilePath resolves links but is empty for a path that does not exist; the cleaned
    // absolute path is used then, so a rule can name a place that is made later.
    const QString canonical = QFileInfo(where).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(where).absoluteFilePath()) : canonical;
}

int Arm(Rule rule)
{
    Rules &rules = TheRules();
    const std::lock_guard lock(rules.mutex);
    // Ids only grow and are never reused, so each destructor's Disarm removes only its own rule.
    rule.id = ++rules.lastId;
    rule.where = Canonical(rule.where);
    rules.list.push_back(std::move(rule));
    g_armed.fetch_add(1);
    return rules.lastId;
}

void Disarm(int id)
{
    Rules &rules = TheRules();
    const std::lock_guard lock(rules.mutex);
    std::erase_if(rules.list, [id](const Rule &rule) { return rule.id == id; });
    g_armed.fetch_sub(1);
}

bool Within(const QString &path, const Rule &rule)
{
    if (path == rule.where)
        return true;
    if (rule.reach == Reach::Exactly)
        return false;
    // The separator is added so that a rule on "/t/d" matches "/t/d/f" but not "/t/dx/f".
    return path.startsWith(rule.where.endsWith(QLatin1Char('/')) ? rule.where : rule.where + QLatin1Char('/'));
}

QString Relative(const QString &path, const Rule &rule)
{
    if (path == rule.where)
        return QStringLiteral(".");
    // For a rule on "/t/d", "/t/d/sub/f" gives "sub/f"; a path outside the rule comes back whole,
    // as for the far end of a rename.
    return Within(path, rule) ? QDir(rule.where).relativeFilePath(path) : path;
}

// The path of what `fd` is open on; a file without a name ("/folder/#123 (deleted)", or a removed
// file's old name) as "<folder>/(unnamed)".
QString DescriptorPath(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink does not end the text with a terminator, so length alone bounds it below.
    const ssize_t length = ::readlink(link, target, sizeof target);
    // A result that fills the whole buffer may have been cut short; the empty path then matches no
    // rule, so the call goes through unjudged.
    if (length <= 0 || length == ssize_t(sizeof target))
        return {};
    const QString path = QFile::decodeName(QByteArray(target, length));
    const QLatin1String removed(" (deleted)");
    if (!path.endsWith(removed))
        return path;
    // "/t/d/f (deleted)" becomes "/t/d/(unnamed)", which still falls within a rule on "/t/d".
    return QFileInfo(path).path() + QStringLiteral("/(unnamed)");
}

// A place named in a call: its folder as the system names it, then its own name.
QString PlacePath(const char *name)
{
    const QFileInfo info(QFile::decodeName(name));
    // Only the folder is resolved, so a link being renamed keeps its own name and a destination
    // that does not exist yet still gets a path; when the folder itself is missing, the cleaned
    // absolute path is used.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

const char *CallName(SystemCall call)
{
    switch (call) {
    case SystemCall::Flock:
        return "flock";
    case SystemCall::Fchmod:
        return "fchmod";
    case SystemCall::Fsync:
        return "fsync";
    case SystemCall::Close:
        return "close";
    }
    return "?";
}

// What a call on a descriptor is to do.
struct Verdict {
    int error = 0; // fail with this error and do nothing
    bool locksAsOnAShare = false;
};

Verdict Judge(SystemCall call, int fd)
{
    // Read without the lock, so with nothing armed a call pays for neither /proc nor the mutex.
    if (g_armed.load() == 0)
        return {};
    // The path lookups and Qt calls below may change errno, and the wrapper's caller must see it
    // unchanged; it is restored even after an action has run.
    const int savedErrno = errno;
    const QString path = DescriptorPath(fd);
    Verdict verdict;
    std::function<void()> before;
    if (!path.isEmpty()) {
        Rules &rules = TheRules();
        const std::lock_guard lock(rules.mutex);
        for (Rule &rule : rules.list) {
            if (!Within(path, rule))
                continue;
            switch (rule.kind) {
            case Kind::Failure:
                // The earliest armed matching failure wins; a later rule cannot replace its error.
                if (rule.call == call && verdict.error == 0)
                    verdict.error = rule.error;
                break;
            case Kind::ShareLocks:
                verdict.locksAsOnAShare = verdict.locksAsOnAShare || call == SystemCall::Flock;
                break;
            case Kind::Log:
                // Closes are left out of every log.
                if (call != SystemCall::Close)
                    rule.log << QLatin1String(CallName(call)) + QLatin1Char(' ') + Relative(path, rule);
                break;
            case Kind::Before:
                if (rule.call == call && rule.action && !before)
                    before = std::exchange(rule.action, nullptr);
                break;
            }
        }
    }
    // What happens just before the call runs as another process would run it: without the rules' lock.
    if (before)
        before();
    errno = savedErrno;
    return verdict;
}

void LogRename(const char *from, const char *to)
{
    if (g_armed.load() == 0)
        return;
    const int savedErrno = errno;
    const QString source = PlacePath(from);
    const QString destination = PlacePath(to);
    Rules &rules = TheRules();
    const std::lock_guard lock(rules.mutex);
    for (Rule &rule : rules.list) {
        // Every log rule that holds either end records the rename, with each end made relative to
        // that rule.
        if (rule.kind == Kind::Log && (Within(source, rule) || Within(destination, rule)))
            rule.log << QStringLiteral("rename ") + Relative(source, rule) + QLatin1Char(' ') +
                    Relative(destination, rule);
    }
    errno = savedErrno;
}

template <typename Function>
Function Real(const char *name)
{
    // RTLD_NEXT finds the next definition of the name after this one in lookup order, so a wrapper
    // reaches the C library's call and not itself.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FailingCall::FailingCall(SystemCall call, int error, const QString &where, Reach reach)
    : m_id(Arm(Rule(Kind::Failure, where, reach, call, error)))
{}

FailingCall::~FailingCall()
{
    Disarm(m_id);
}

LocksRefusedAsOnAShare::LocksRefusedAsOnAShare(const QString &where) : m_id(Arm(Rule(Kind::ShareLocks, where))) {}

LocksRefusedAsOnAShare::~LocksRefusedAsOnAShare()
{
    Disarm(m_id);
}

BeforeCall::BeforeCall(SystemCall call, const QString &where, std::function<void()> action)
{
    Rule rule(Kind::Before, where, Reach::AtOrUnder, call);
    rule.action = std::move(action);
    m_id = Arm(std::move(rule));
}

BeforeCall::~BeforeCall()
{
    Disarm(m_id);
}

CallLog::CallLog(const QString &where) : m_id(Arm(Rule(Kind::Log, where))) {}

CallLog::~CallLog()
{
    Disarm(m_id);
}

// Returns a copy taken under the lock, so the wrappers can keep logging while a test reads it; the
// result is empty once the rule is gone.
QStringList CallLog::calls() const
{
    Rules &rules = TheRules();
    const std::lock_guard lock(rules.mutex);
    for (const Rule &rule : rules.list) {
        if (rule.id == m_id)
            return rule.log;
    }
    return {};
}

} // namespace testsupport

// The C library's calls, as this program's own: each is judged, then made by the system.

extern "C" int flock(int fd, int operation) noexcept
{
    using testsupport::Verdict;
    // Judged first: an injected error returns without making the real call.
    const Verdict verdict = testsupport::Judge(testsupport::SystemCall::Flock, fd);
    if (verdict.error != 0) {
        errno = verdict.error;
        return -1;
    }
    // Looked up once per wrapper and kept in a function-local static.
    static const auto real = testsupport::Real<int (*)(int, int)>("flock");
    const int result = real(fd, operation);
    // Only a real refusal is translated, since an injected error has already returned above.
    if (result != 0 && errno == EWOULDBLOCK && verdict.locksAsOnAShare)
        errno = EACCES;
    return result;
}

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    const testsupport::Verdict verdict = testsupport::Judge(testsupport::SystemCall::Fchmod, fd);
    if (verdict.error != 0) {
        errno = verdict.error;
        return -1;
    }
    static const auto real = testsupport::Real<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

extern "C" int fsync(int fd)
{
    const testsupport::Verdict verdict = testsupport::Judge(testsupport::SystemCall::Fsync, fd);
    if (verdict.error != 0) {
        errno = verdict.error;
        return -1;
    }
    static const auto real = testsupport::Real<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int close(int fd)
{
    // Judged before the real close, while /proc/self/fd still names the file.
    const testsupport::Verdict verdict = testsupport::Judge(testsupport::SystemCall::Close, fd);
    static const auto real = testsupport::Real<int (*)(int)>("close");
    // The descriptor is always released; an injected error is reported only afterwards, like a
    // late error from a network file system.
    const int result = real(fd);
    if (verdict.error != 0) {
        errno = verdict.error;
        return -1;
    }
    return result;
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    // Logged before the real call, so a rename that fails is still recorded.
    testsupport::LogRename(from, to);
    static const auto real = testsupport::Real<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}
