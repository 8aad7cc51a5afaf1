#pragma once
#include "platform/InstanceLock.h"

// The program's main block: runs the analyzer and returns the process exit code.
int ProgramMain(int argc, char *argv[]);

// Takes the lock that lets one copy of the program run per program folder (beside the settings, or
// the user's own where the program's folder keeps none) and returns it, held until it is destroyed.
// When a running copy holds it, shows "this program has already been started" (above every other
// window until it is answered) and returns it as HeldElsewhere: the start ends. A lock file that no
// running copy holds is taken, whatever it says; where no lock can be kept, the program runs without
// one.
InstanceLock AcquireSingleInstance();

// The name of the lock and of its files.
inline constexpr const char *kInstanceName = "VELTRASCAN Waveform Analyzer";
