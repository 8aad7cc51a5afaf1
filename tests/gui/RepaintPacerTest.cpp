// The repaint pacer: repaints asked for faster than the screen refresh are merged, the last picture
// always reaches the screen, and a repaint after a quiet spell is not held back.
#include "platform/widgets/RepaintPacer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {

// Paints its current value and remembers what it painted and how often.
class CountingWidget : public QWidget {
public:
    int value = 0;
    int painted = -1;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgb(static_cast<QRgb>(value)));
        painted = value;
        ++paints;
    }
};

} // namespace

class RepaintPacerTest : public QObject {
    Q_OBJECT

    static void showAndSettle(CountingWidget &w)
    {
        w.resize(200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
    }

private slots:
    void fastUpdatesAreMergedAndTheLastIsShown()
    {
        CountingWidget w;
        auto *pacer = new RepaintPacer(&w);
        showAndSettle(w);
        const int before = w.paints;

        // Far more repaints asked for than a screen shows, however slowly a busy machine turns the loop.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 300 || w.value <= 1000) {
            ++w.value;
            w.update();
            QCoreApplication::processEvents();
        }
        const qint64 spent = timer.elapsed();
        const int paints = w.paints - before;
        QVERIFY2(paints >= 2, qPrintable(QString::number(paints)));
        QVERIFY2(paints <= 2 * spent / pacer->intervalMs() + 3,
                 qPrintable(QStringLiteral("%1 paints in %2 ms").arg(paints).arg(spent)));
        QTRY_COMPARE_WITH_TIMEOUT(w.painted, w.value, 2000);

        // A repaint still held when the window is hidden does not stop it from repainting later.
        ++w.value;
        w.update();
        QCoreApplication::processEvents();
        w.hide();
        QTest::qWait(50);
        ++w.value;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.update();
        QTRY_COMPARE_WITH_TIMEOUT(w.painted, w.value, 2000);
    }

    void aRepaintAfterAQuietSpellIsNotHeld()
    {
        CountingWidget w;
        auto *pacer = new RepaintPacer(&w);
        showAndSettle(w);
        QTest::qWait(2 * pacer->intervalMs());
        ++w.value;
        w.update();
        for (int turn = 0; turn < 5 && w.painted != w.value; ++turn) QCoreApplication::processEvents();
        QCOMPARE(w.painted, w.value);
    }
};

QTEST_MAIN(RepaintPacerTest)
#include "RepaintPacerTest.moc"
