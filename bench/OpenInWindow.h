#pragma once
// Opens a recording in a main window through File > Open, answering the dialog with `path`.
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"

#include <QFileDialog>

#include <cstdio>

inline bool OpenInWindow(TForm1 &form, const QString &path)
{
    TForm1::s_RunOpenDialog = [path](QFileDialog &dialog) {
        dialog.selectFile(path);
        return true;
    };
    form.menuFileOpenClick();
    if (!g_FileOpened)
        std::fprintf(stderr, "the recording did not open\n");
    return g_FileOpened;
}
