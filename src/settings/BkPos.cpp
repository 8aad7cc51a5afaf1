#include "settings/BkPos.h"

#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"

void TBkPos::Clear()
{
    *this = TBkPos();
    if (Form1 != nullptr)
        Form1->SetStatusText(QString());
}

void TBkPos::Save()
{
    if (Form1 == nullptr)
        return;
    MainLeft = Form1->x();
    MainTop = Form1->y();
}

void TBkPos::Restore()
{
    if (Form1 == nullptr)
        return;
    Form1->move(MainLeft, MainTop);
}
