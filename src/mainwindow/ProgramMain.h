#pragma once
// The program's main block: runs the analyzer and returns the process exit code.
int ProgramMain(int argc, char *argv[]);

// The name under which one copy of the program runs per user.
inline constexpr const char *kInstanceName = "VELTRASCAN Waveform Analyzer";
