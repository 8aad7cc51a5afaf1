/*
 * Records where the main window and two viewers are and moves them back later. A fixed table of
 * three places links each window to pointers to its own position fields and to its global view
 * switch. Each window is held through QPointer, so a window that has been destroyed reads as null
 * and is skipped. Save, Restore and Clear all walk that table.
 */
#include "settings/BkPos.h"

#include <QApplication>

#include "mainwindow/core/MainWindowLink.h"
#include "viewers/core/SpectrumGlobals.h"

namespace {

QWidget *TopLevelNamed(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

} // namespace

TBkPos::TBkPos()
    : TBkPos(dynamic_cast<QWidget *>(MainWindowLink()), TopLevelNamed(QStringLiteral("frmFFTViewer")),
             TopLevelNamed(QStringLiteral("frmXY")))
{}

// Slot 0 is the main window. It has neither a Shown field nor a view switch, so Save and Restore
// always handle it when it exists.
TBkPos::TBkPos(QWidget *mainWindow, QWidget *fftViewer, QWidget *xyViewer)
    : m_places{{{mainWindow, nullptr, &TBkPos::MainLeft, &TBkPos::MainTop, nullptr},
                {fftViewer, &TBkPos::FFTShown, &TBkPos::FFTLeft, &TBkPos::FFTTop, &g_FFTViewerOn},
                {xyViewer, &TBkPos::XYShown, &TBkPos::XYLeft, &TBkPos::XYTop, &g_XYViewerOn}}}
{}

void TBkPos::Clear()
{
    MainLeft = MainTop = FFTShown = FFTLeft = FFTTop = XYShown = XYLeft = XYTop = 0;
    if (auto *main = dynamic_cast<TMainWindowLink *>(m_places[0].Window.data()))
        main->SetStatusText(QString());
}

void TBkPos::Save()
{
    for (const TPlace &place : m_places) {
        if (place.Window == nullptr || (place.ViewOn != nullptr && *place.ViewOn != 1))
            continue;
        // Shown is only ever set here and reset by Clear, so a viewer kept by an earlier Save
        // stays marked until Clear.
        if (place.Shown != nullptr)
            this->*place.Shown = 1;
        this->*place.Left = place.Window->x();
        this->*place.Top = place.Window->y();
    }
}

void TBkPos::Restore()
{
    for (const TPlace &place : m_places)
        if (place.Window != nullptr && (place.Shown == nullptr || this->*place.Shown == 1))
            place.Window->move(this->*place.Left, this->*place.Top);
}
