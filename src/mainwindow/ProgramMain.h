#pragma once
#include "platform/InstanceLock.h"

// The program's main block: runs the analyzer and returns the process exit code.
int ProgramMain(int argc, char *argv[]);

// Takes the locks that let one copy of the program run per program folder (the user's own for the
// folder, and the one beside the settings) and returns them, held until they are destroyed.
// When a running copy holds it, shows "this program has already been started" (above every other
// window until it is answered) and returns it as HeldElsewhere: the start ends. A lock file that no
// running copy holds is taken, whatever it says; where no lock can be kept, the program runs without
// one.
InstanceLock AcquireSingleInstance();

// The name of the lock and of its files.
inline constexpr const char *kInstanceName = "VELTRASCAN Waveform Analyzer";
