#pragma once
#include <QString>
#include <memory>

class QLockFile;

// The program's main block: runs the analyzer and returns the process exit code.
int ProgramMain(int argc, char *argv[]);

// The lock file that lets one copy of the program run at a time: in the program's folder, beside the
// settings files.
QString InstanceLockPath();

// Takes the single-instance lock and returns it (held until it is destroyed). When another copy
// holds it, shows "this program has already been started" and returns null. A lock left behind by a
// copy that ended without releasing it is taken over. Where the program's folder takes no file, the
// lock is the user's own in the temporary folder.
std::unique_ptr<QLockFile> AcquireSingleInstance();

// The name under which one copy of the program runs per user.
inline constexpr const char *kInstanceName = "VELTRASCAN Waveform Analyzer";
