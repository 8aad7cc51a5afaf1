#pragma once
// A child process that sees a folder of the system replaced by an empty one, as a container would
// (no /proc, a /tmp of its own), while the rest of the machine keeps it.
#include <functional>

namespace testsupport {

// What childWithFolderReplaced returns where no mount namespace can be made (a test should then skip).
constexpr int kNoMountNamespace = -1;

// Runs `body` in a child process with a mount namespace of its own in which an empty file system, open
// to everyone, is mounted over `folder`, and returns the child's exit code (what `body` returned), or
// kNoMountNamespace, or -2 when the child ended otherwise (a signal).
int childWithFolderReplaced(const char *folder, const std::function<int()> &body);

} // namespace testsupport
