/*
 * Forks a child that unshares its mount table, marks every mount private so nothing propagates
 * back to the parent, mounts a fresh tmpfs over the folder and exits with body's result.
 */
#include "MountNamespace.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {
// The exit code the child uses when any namespace setup step fails.
constexpr int kNoNamespaceExit = 125;
}

int childWithFolderReplaced(const char *folder, const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", folder, "tmpfs", 0, "mode=1777") != 0)
            ::_exit(kNoNamespaceExit);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status) == kNoNamespaceExit ? kNoMountNamespace : WEXITSTATUS(status);
}

} // namespace testsupport
