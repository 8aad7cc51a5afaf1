// Drawing, showing and closing the X-Y window from the main window. Without that window (a main
// window made on its own) there is nothing to draw or show.
#include "mainwindow/Form1.h"
#include "viewers/XYViewer.h"

void TForm1::DrawXY()
{
    if (frmXY != nullptr)
        frmXY->DrawXY();
}

bool TForm1::IsXYViewerShowing()
{
    return frmXY != nullptr && frmXY->isVisible();
}

void TForm1::ShowXYViewer()
{
    if (frmXY != nullptr)
        frmXY->show();
}

void TForm1::CloseXYViewer()
{
    if (frmXY != nullptr)
        frmXY->close();
}
