#pragma once
// The program directory: where "param.qzr", "ex_param.qzr" and the Lang folder lie.
#include <QString>

// The directory with a trailing separator: the executable's folder, unless tests set another.
QString ProgramDir();

// Tests give the program a folder of their own (empty: the executable's folder again).
void SetProgramDirForTests(const QString &dir);
