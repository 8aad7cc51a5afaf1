/*
 * Defines the shared state declared in Globals.h; MainWindowLink hands out the main window through
 * its link type, and is null until the main window is made.
 */
#include "mainwindow/Globals.h"
#include "mainwindow/Form1.h"
#include "settings/core/WindowPositions.h"

#include <QFile>

TForm1 *Form1 = nullptr;

TMainWindowLink *MainWindowLink()
{
    return Form1;
}

bool g_StartupOK = false;
int g_WinVersion = 0;
bool g_FileOpened = false;
bool g_ShortDataWarned = false;
QFile *g_DataStream = nullptr;
qint64 g_HeaderSize = 0;
// These are references into g_ExPrmSettings, so writing them writes the kept settings fields.
int &g_MainLeft = g_ExPrmSettings.Positions.MainLeft;
int &g_MainTop = g_ExPrmSettings.Positions.MainTop;
