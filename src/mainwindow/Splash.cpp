/*
 * Builds the frameless, always-on-top splash window: a fixed 532x150 picture with "Data Analyzer"
 * over it and the version painted into it. The program's main calls FadeIn, which blocks until the
 * window is opaque. Main then sets MainForm and starts Timer1. After 1300 ms, Timer1Timer appends
 * the version suffix to the main window's caption and closes the splash, which then deletes
 * itself.
 */
#include "mainwindow/Splash.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include "common/Utils.h"
#include "mainwindow/Form1.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/Pictures.h"

namespace {
// The colour is given in BGR order; ColorFromBgr converts it both for the background and for the
// fallback picture.
constexpr quint32 kSplashColour = 0xD99300;
constexpr int kSplashWidth = 532;
constexpr int kSplashHeight = 150;
} // namespace

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Because of this attribute, close() in Timer1Timer frees the window, so no one may touch or
    // delete the splash after its timer fires.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSplashWidth, kSplashHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromBgr(kSplashColour));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kSplashWidth, kSplashHeight);
    QImage picture = Picture(QStringLiteral("splash"));
    // When no "splash" picture is found, a plain picture of the window's size in the window colour
    // is used instead, so FormCreate always has something to paint the version on.
    if (picture.isNull()) {
        picture = QImage(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
        picture.fill(ColorFromBgr(kSplashColour));
    }
    Image1->setPicture(picture.convertToFormat(QImage::Format_RGB32));

    lblMsg = new QLabel(QStringLiteral("Data Analyzer"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(15);
    lblMsg->setFont(font);
    QPalette labelPal = lblMsg->palette();
    labelPal.setColor(QPalette::WindowText, Qt::white);
    lblMsg->setPalette(labelPal);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->move(64, 108);
    lblMsg->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1300);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);

    // Must run after Image1 is made, because FormCreate paints into its picture.
    FormCreate();
}

void TfrmSplash::FormCreate()
{
    const QString s = QStringLiteral("Version ") + GetProductVersionString();
    FVersionSuffix = QStringLiteral(" - ") + s;
    // The version is painted straight into the image box's picture, so it becomes part of the
    // image rather than a separate label.
    QPainter painter(&Image1->picture());
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text's top-left corner at (64, 80).
    painter.drawText(QRect(64, 80, kSplashWidth - 64, kSplashHeight - 80), Qt::AlignLeft | Qt::AlignTop, s);
}

void TfrmSplash::FadeIn(int milliseconds)
{
    CenterFormOnScreen(this);
    setWindowOpacity(0.0);
    show();
    // The start-up waits for the fade: the splash is fully shown before the main window is made.
    QPropertyAnimation fade(this, "windowOpacity");
    fade.setDuration(milliseconds);
    fade.setStartValue(0.0);
    fade.setEndValue(1.0);
    QEventLoop wait;
    connect(&fade, &QAbstractAnimation::finished, &wait, &QEventLoop::quit);
    fade.start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // Leaves the window fully opaque, whatever value the animation's last step set.
    setWindowOpacity(1.0);
}

void TfrmSplash::Timer1Timer()
{
    Timer1->stop();
    // With no MainForm set, the splash just closes.
    if (MainForm) {
        MainForm->FVersionSuffix = FVersionSuffix;
        MainForm->setWindowTitle(MainForm->windowTitle() + MainForm->FVersionSuffix);
    }
    close(); // deletes the window
}
