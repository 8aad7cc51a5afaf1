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

TBkPos::TBkPos(QWidget *mainWindow, QWidget *fftViewer, QWidget *xyViewer)
    : m_main(mainWindow), m_fft(fftViewer), m_xy(xyViewer)
{}

void TBkPos::Clear()
{
    MainLeft = MainTop = FFTShown = FFTLeft = FFTTop = XYShown = XYLeft = XYTop = 0;
    if (auto *main = dynamic_cast<TMainWindowLink *>(m_main.data()))
        main->SetStatusText(QString());
}

void TBkPos::Save()
{
    if (m_main) {
        MainLeft = m_main->x();
        MainTop = m_main->y();
    }
    if (g_FFTViewerOn == 1 && m_fft) {
        FFTShown = 1;
        FFTLeft = m_fft->x();
        FFTTop = m_fft->y();
    }
    if (g_XYViewerOn == 1 && m_xy) {
        XYShown = 1;
        XYLeft = m_xy->x();
        XYTop = m_xy->y();
    }
}

void TBkPos::Restore()
{
    if (m_main)
        m_main->move(MainLeft, MainTop);
    if (FFTShown == 1 && m_fft)
        m_fft->move(FFTLeft, FFTTop);
    if (XYShown == 1 && m_xy)
        m_xy->move(XYLeft, XYTop);
}
