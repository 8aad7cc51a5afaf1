#pragma once
// Program-wide state shared by the main window, the viewers and the export code.
#include <QtGlobal>

class QFile;
class TForm1;

// The windows (each created once at start-up and kept until the process ends).
extern TForm1 *Form1;

extern bool g_StartupOK; // start-up succeeded; the program quits when false
extern int g_WinVersion; // platform generation, read by the window capture
extern bool g_FileOpened; // a recording is open (set at the start of every load)
extern bool g_ShortDataWarned; // the short-data message was shown for this file
extern QFile *g_DataStream; // the open recording (read-only, locked), or null
extern qint64 g_HeaderSize; // file offset of the first sample pair (72 DL, 26 PT)
extern int &g_MainLeft; // main window position kept in "ex_param.qzr" (a field of g_ExPrmSettings)
extern int &g_MainTop;

// What "ex_param.qzr" holds and whether it was read are in settings/core/WindowPositions.h; the
// spectrum and X-Y views' switches in viewers/core/SpectrumGlobals.h.
