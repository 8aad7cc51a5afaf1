// The track bar: range and clamping, the change signal for code and user moves, keys, wheel, mouse,
// the hidden thumb and the selection band.
#include "platform/widgets/TrackBar.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

// Each slot builds its own bar with setUpBar, so no position, selection or spy count carries over
// from one test to the next.
class TrackBarTest : public QObject {
    Q_OBJECT

    // A bar the size the main window uses, range as the program sets it at start-up.
    static void setUpBar(TrackBar &bar)
    {
        // The size comes before the range because the position-to-pixel mapping used below depends
        // on the bar's width.
        bar.resize(1058, 22);
        bar.setMin(0);
        bar.setMax(1058);
        bar.setPosition(0);
    }

    // Scans row y from x0 to x1 inclusive and compares RGB only, ignoring alpha, so a grabbed
    // image's alpha byte cannot hide a match; an empty span (x0 > x1) gives false.
    static bool hasColour(const QImage &img, int y, int x0, int x1, QRgb colour)
    {
        for (int x = x0; x <= x1; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        return false;
    }

private slots:
    void codeSetPositionNotifiesOnlyOnRealChange()
    {
        TrackBar bar;
        setUpBar(bar);
        // The spy is attached after setUpBar, so the set-up moves are not counted.
        QSignalSpy spy(&bar, &TrackBar::changed);
        bar.setPosition(100);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(bar.position(), 100);
        bar.setPosition(100);
        QCOMPARE(spy.count(), 1);
        // Out of range values clamp; a clamp that lands on the current value stays silent.
        bar.setPosition(5000);
        QCOMPARE(bar.position(), 1058);
        QCOMPARE(spy.count(), 2);
        bar.setPosition(9999);
        QCOMPARE(spy.count(), 2);
        bar.setPosition(-7);
        QCOMPARE(bar.position(), 0);
        QCOMPARE(spy.count(), 3);
    }

    void rangeChangeClampsPositionAndSelection()
    {
        TrackBar bar;
        setUpBar(bar);
        bar.setPosition(900);
        bar.setSelStart(100);
        bar.setSelEnd(1000);
        QSignalSpy spy(&bar, &TrackBar::changed);
        // Lowering the max pulls the position from 900 to 500 with one signal and selEnd from 1000
        // to 500; selStart 100 is already inside and stays.
        bar.setMax(500);
        QCOMPARE(bar.position(), 500);
        QCOMPARE(bar.selEnd(), 500);
        QCOMPARE(bar.selStart(), 100);
        QCOMPARE(spy.count(), 1);
        bar.setSelEnd(-3);
        QCOMPARE(bar.selEnd(), 0);
    }

    void keysMoveLikeAStandardBar_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // The rows imply a line step of 1 and a page step of 2; Right and Down raise the position,
        // Left and Up lower it.
        QTest::newRow("right") << 10 << int(Qt::Key_Right) << 11;
        QTest::newRow("down") << 10 << int(Qt::Key_Down) << 11;
        QTest::newRow("left") << 10 << int(Qt::Key_Left) << 9;
        QTest::newRow("up") << 10 << int(Qt::Key_Up) << 9;
        QTest::newRow("page down") << 10 << int(Qt::Key_PageDown) << 12;
        QTest::newRow("page up") << 10 << int(Qt::Key_PageUp) << 8;
        QTest::newRow("home") << 10 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 10 << int(Qt::Key_End) << 1058;
        QTest::newRow("left at min") << 0 << int(Qt::Key_Left) << 0;
        // 1057 + 2 = 1059 is past the max, so PageDown stops at 1058.
        QTest::newRow("page down near max") << 1057 << int(Qt::Key_PageDown) << 1058;
    }
    void keysMoveLikeAStandardBar()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        TrackBar bar;
        setUpBar(bar);
        bar.setPosition(start);
        QSignalSpy spy(&bar, &TrackBar::changed);
        QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(bar.position(), expected);
        // A key that leaves the position where it was, such as Left at 0, must send no signal.
        QCOMPARE(spy.count(), expected == start ? 0 : 1);
    }

    void wheelStepsOneLinePerNotch()
    {
        TrackBar bar;
        setUpBar(bar);
        bar.setPosition(50);
        auto wheel = [&](int delta) {
            // One notch is a delta of 120: +120 moves up one line (50 to 49), -240 moves down two
            // (49 to 51), and two -60 halves together make one line (51 to 52).
            QWheelEvent ev(QPointF(500, 10), QPointF(500, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&bar, &ev);
        };
        wheel(120);
        QCOMPARE(bar.position(), 49);
        wheel(-240);
        QCOMPARE(bar.position(), 51);
        // Half notches add up before they move the bar.
        wheel(-60);
        QCOMPARE(bar.position(), 51);
        wheel(-60);
        QCOMPARE(bar.position(), 52);
    }

    void positionAndPixelsAgreeOverTheChannel()
    {
        TrackBar bar;
        setUpBar(bar);
        // The end positions sit on the insets, so the channel is narrower than the bar; the round
        // trip must still return each sample position exactly, and x outside the widget clamps to
        // min or max.
        QCOMPARE(bar.positionToX(0), TrackBar::kLeftInset);
        QCOMPARE(bar.positionToX(1058), 1058 - TrackBar::kRightInset);
        for (int p : {0, 1, 333, 529, 1057, 1058}) QCOMPARE(bar.xToPosition(bar.positionToX(p)), p);
        QCOMPARE(bar.xToPosition(-100), 0);
        QCOMPARE(bar.xToPosition(5000), 1058);
    }

    void dragOfTheThumbMovesAndNotifies()
    {
        TrackBar bar;
        setUpBar(bar);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy spy(&bar, &TrackBar::changed);
        // The press lands on the thumb's centre to grab it; the move event carries LeftButton in
        // its buttons so that the bar sees a drag.
        const QPoint thumb = bar.thumbRect().center();
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, thumb);
        QMouseEvent move(QEvent::MouseMove, QPointF(bar.positionToX(600), thumb.y()),
                         bar.mapToGlobal(QPointF(bar.positionToX(600), thumb.y())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.positionToX(600), thumb.y()));
        // A tolerance of one position allows for rounding, because the inset channel has fewer
        // pixels than positions.
        QVERIFY(qAbs(bar.position() - 600) <= 1);
        QVERIFY(spy.count() >= 1);
    }

    void clickOnTheChannelPagesTowardTheClick()
    {
        TrackBar bar;
        setUpBar(bar);
        bar.setPosition(500);
        // A click beside the thumb moves it by one page toward the click rather than to it: 500 to
        // 502, then back to 500.
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.positionToX(900), 11));
        QCOMPARE(bar.position(), 502);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.positionToX(100), 11));
        QCOMPARE(bar.position(), 500);
    }

    void hiddenThumbIsNotDrawnAndCannotBeDragged()
    {
        TrackBar bar;
        setUpBar(bar);
        bar.setPosition(529);
        bar.setSliderVisible(false);
        const QPoint centre(bar.positionToX(529), 11);
        QImage img = bar.grab().toImage();
        // The thumb's colour is looked for within three pixels of its centre on the middle row.
        QVERIFY(!hasColour(img, 11, centre.x() - 3, centre.x() + 3, qRgb(0, 120, 215)));
        // Pressing where the thumb would be pages instead of grabbing it.
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.positionToX(800), 11));
        // With no thumb to grab, the release over position 800 does not drag the bar there.
        QCOMPARE(bar.position(), 529);
        bar.setSliderVisible(true);
        img = bar.grab().toImage();
        QVERIFY(hasColour(img, 11, centre.x() - 3, centre.x() + 3, qRgb(0, 120, 215)));
    }

    void selectionBandCoversSelStartToSelEnd()
    {
        TrackBar bar;
        setUpBar(bar);
        // The thumb is hidden so that its pixels cannot cover the band on the row checked.
        bar.setSliderVisible(false);
        const QRgb band = qRgb(0x33, 0x99, 0xFF);
        const int row = bar.channelRect().center().y();
        QImage img = bar.grab().toImage();
        QVERIFY(!hasColour(img, row, 0, 1057, band));
        bar.setSelStart(0);
        bar.setSelEnd(529);
        img = bar.grab().toImage();
        QCOMPARE(img.pixel(bar.positionToX(0), row) & 0xFFFFFF, band & 0xFFFFFF);
        QCOMPARE(img.pixel(bar.positionToX(529), row) & 0xFFFFFF, band & 0xFFFFFF);
        // The band ends at position 529; two pixels past its end, no band colour appears.
        QVERIFY(!hasColour(img, row, bar.positionToX(529) + 2, 1057, band));
    }
};

QTEST_MAIN(TrackBarTest)
#include "TrackBarTest.moc"
