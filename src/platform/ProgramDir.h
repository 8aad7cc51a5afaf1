#pragma once
// The program directory: where "param.qzr", "ex_param.qzr" and the Lang folder lie.
#include <QString>

// The directory with a trailing separator: the executable's folder, unless tests set another. Found
// once, from the executable as the system names it: its path where that is text that names it and
// every file in it, else "/proc/self/fd/<n>/" over a descriptor kept open on it (a folder whose name
// is no text in the system's encoding, or whose path leaves no room for the names inside). Empty
// where the folder cannot be named at all (its path longer than the system takes, or the folder
// gone).
QString ProgramDir();

// Tests give the program a folder of their own (empty: the executable's folder again).
void SetProgramDirForTests(const QString &dir);
