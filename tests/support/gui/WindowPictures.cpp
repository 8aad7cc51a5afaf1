#include "gui/WindowPictures.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

namespace testsupport {

QImage errorBoxPicture(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {};
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage screenPictureOf(std::uint32_t window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace testsupport
