// The program's pictures: every one decodes from the resources at its layout size, on the background
// colour of the place it is shown on, with its marker drawn where the program expects it.
#include "platform/widgets/Pictures.h"

#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT

    static bool near(QRgb a, QColor b, int tolerance = 24)
    {
        // Red, green and blue may each differ by at most tolerance, and alpha is not compared. At
        // 24, (20, 20, 20) is near black; at 16 it is not.
        return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
            qAbs(qBlue(a) - b.blue()) <= tolerance;
    }

private slots:
    void everyPictureDecodesAtItsSize_data()
    {
        // Each row gives a resource name, its expected size, and a pixel that must show the
        // background of the place the picture is drawn on.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("backgroundAt");
        QTest::addColumn<QColor>("background");
        const QColor black(0, 0, 0);
        // X markers are 13 wide and 25 high, while Y, trigger and channel markers are 25 by 13.
        // Each probe sits in a corner or edge away from the tip.
        QTest::newRow("x1") << "marker-x1" << QSize(13, 25) << QPoint(0, 0) << black;
        QTest::newRow("x2") << "marker-x2" << QSize(13, 25) << QPoint(12, 0) << black;
        QTest::newRow("centre") << "marker-centre" << QSize(13, 25) << QPoint(0, 0) << black;
        QTest::newRow("y1") << "marker-y1" << QSize(25, 13) << QPoint(0, 0) << black;
        QTest::newRow("y2") << "marker-y2" << QSize(25, 13) << QPoint(0, 12) << black;
        QTest::newRow("trig") << "marker-trig" << QSize(25, 13) << QPoint(0, 0) << black;
        QTest::newRow("ch1") << "marker-ch1" << QSize(25, 13) << QPoint(24, 0) << black;
        QTest::newRow("ch2") << "marker-ch2" << QSize(25, 13) << QPoint(24, 12) << black;
        // A glyph strip is 168 by 42, four 42-pixel squares side by side.
        QTest::newRow("run") << "glyph-run" << QSize(168, 42) << QPoint(0, 0) << QColor(30, 30, 30);
        QTest::newRow("pause") << "glyph-pause" << QSize(168, 42) << QPoint(167, 41) << QColor(30, 30, 30);
        QTest::newRow("stop") << "glyph-stop" << QSize(168, 42) << QPoint(84, 0) << QColor(30, 30, 30);
        QTest::newRow("idle") << "status-idle" << QSize(16, 16) << QPoint(0, 0) << QColor(240, 240, 240);
        QTest::newRow("active") << "status-active" << QSize(16, 16) << QPoint(15, 15) << QColor(240, 240, 240);
        QTest::newRow("ruler") << "time-ruler" << QSize(1041, 14) << QPoint(5, 12) << black;
        QTest::newRow("splash") << "splash" << QSize(532, 150) << QPoint(5, 140) << QColor(0, 147, 217);
        // The print preview pictures share this grey.
        const QColor previewGrey(0x4C, 0x4C, 0x4C);
        QTest::newRow("preview head") << "preview-head" << QSize(1024, 20) << QPoint(10, 10) << QColor(25, 90, 170);
        QTest::newRow("print") << "glyph-print" << QSize(32, 32) << QPoint(0, 0) << previewGrey;
        QTest::newRow("close") << "glyph-close" << QSize(32, 32) << QPoint(31, 16) << previewGrey;
        QTest::newRow("back") << "glyph-back" << QSize(32, 32) << QPoint(16, 1) << previewGrey;
        QTest::newRow("next") << "glyph-next" << QSize(32, 32) << QPoint(16, 30) << previewGrey;
    }
    void everyPictureDecodesAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QPoint, backgroundAt);
        QFETCH(QColor, background);
        // An unknown name gives a null image, so the null check comes first.
        const QImage img = Picture(name);
        QVERIFY2(!img.isNull(), qPrintable(name));
        QCOMPARE(img.size(), size);
        // RGB32 has no alpha, so the background colour is part of each picture.
        QCOMPARE(img.format(), QImage::Format_RGB32);
        QVERIFY2(near(img.pixel(backgroundAt), background), qPrintable(name));
    }

    void namesCoverTheResourcesAndUnknownNamesAreNull()
    {
        for (const QString &name : PictureNames()) QVERIFY2(!Picture(name).isNull(), qPrintable(name));
        QVERIFY(Picture("no-such-picture").isNull());
    }

    void markerTipsSitWhereThePlacementExpects()
    {
        // Tips: X markers at the top middle, Y/trigger markers at the left middle, channel markers at the
        // right middle, so each points at the graph on its own row or column.
        const QColor orange(255, 128, 0);
        // (6,0) is the top middle of a 13-wide X marker, (0,6) the left middle of a 13-high
        // marker, and (24,6) the right middle of a 25-wide one.
        QVERIFY(near(Picture("marker-x1").pixel(6, 0), orange, 40));
        QVERIFY(near(Picture("marker-y2").pixel(0, 6), orange, 40));
        QVERIFY(near(Picture("marker-trig").pixel(0, 6), QColor(0, 255, 0), 40));
        QVERIFY(near(Picture("marker-ch1").pixel(24, 6), QColor(255, 255, 0), 40));
        QVERIFY(near(Picture("marker-ch2").pixel(24, 6), QColor(0, 255, 255), 40));
        // Four rows above the tip, the right edge of the channel 1 marker is black background, so
        // the tip is narrow.
        QVERIFY(near(Picture("marker-ch1").pixel(24, 2), QColor(0, 0, 0), 40));
    }

    void glyphStripSplitsIntoFourSquares()
    {
        const QImage strip = Picture("glyph-run");
        for (int i = 0; i < 4; ++i) {
            // Square i starts at x = i * 42, so for i = 2 the pixel (20, 5) is the strip's (104,
            // 5).
            const QImage glyph = GlyphOf(strip, i);
            QCOMPARE(glyph.size(), QSize(42, 42));
            QCOMPARE(glyph.pixel(20, 5), strip.pixel(i * 42 + 20, 5));
        }
        // Any index outside 0..3 gives a null image.
        QVERIFY(GlyphOf(strip, 4).isNull());
        QVERIFY(GlyphOf(strip, -1).isNull());
        // The disabled glyph is dimmer than the normal one.
        const QRgb normal = GlyphOf(strip, 0).pixel(22, 21);
        const QRgb disabled = GlyphOf(strip, 1).pixel(22, 21);
        // Square 1 is the disabled glyph, and its green at the same point must be more than 60
        // lower.
        QVERIFY(qGreen(normal) > qGreen(disabled) + 60);
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
