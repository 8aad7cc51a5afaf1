// The program's main block: the single-instance guard, the splash and the main window.
#include "mainwindow/ProgramMain.h"

int main(int argc, char *argv[])
{
    return ProgramMain(argc, argv);
}
