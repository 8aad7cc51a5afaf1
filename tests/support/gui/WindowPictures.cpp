/*
 * Compares what a started program shows on screen with a message box drawn by this test process.
 * answerStartErrorBox waits for the program's single window and checks its caption and stay-on-top
 * state. It then retries a screen grab until it equals a locally built critical box with the same
 * caption and text, presses Return, and expects a normal exit.
 */
#include "gui/WindowPictures.h"

#include "gui/ClientWindows.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace testsupport {

QImage errorBoxPicture(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // Plain text, so the expected picture does not depend on whether `text` would be taken for
    // markup.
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

void answerStartErrorBox(QProcess &started, const QString &text, int timeoutMs)
{
    constexpr std::uint32_t kKeysymReturn = 0xff0d;
    const QString caption = QStringLiteral("VELTRASCAN");
    QTRY_VERIFY_WITH_TIMEOUT(!ShownWindowsOf(started.processId()).isEmpty(), timeoutMs);
    const QList<ClientWindow> windows = ShownWindowsOf(started.processId());
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first().title, caption);
    QVERIFY(KeptAboveOthers(windows.first().id));
    const QImage expected = errorBoxPicture(caption, text);
    QVERIFY(!expected.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(screenPictureOf(windows.first().id), expected, timeoutMs);
    SendKey(windows.first().id, kKeysymReturn);
    QVERIFY(started.waitForFinished(timeoutMs));
    QCOMPARE(started.exitStatus(), QProcess::NormalExit);
}

} // namespace testsupport
