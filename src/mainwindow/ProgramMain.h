#pragma once
#include <QString>
#include <memory>

class InstanceLock;

// The program's main block: runs the analyzer and returns the process exit code.
int ProgramMain(int argc, char *argv[]);

// The lock file that lets one copy of the program run at a time: in the program's folder, beside the
// settings files.
QString InstanceLockPath();

// Takes the single-instance lock and returns it (held until it is destroyed). When a running copy
// holds it, shows "this program has already been started" (above every other window until it is
// answered) and returns null. A lock file that no running copy holds is taken, whatever it says.
// Where the program's folder takes no file, or what is at the lock's path is no regular file, the lock
// is the user's own in the temporary folder; where that cannot be kept either, the program runs
// without one.
std::unique_ptr<InstanceLock> AcquireSingleInstance();

// The name under which one copy of the program runs per user.
inline constexpr const char *kInstanceName = "VELTRASCAN Waveform Analyzer";
