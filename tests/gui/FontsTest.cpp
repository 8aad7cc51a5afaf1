// The windows' faces: Tahoma is the metric twin that Debian's fonts-wine ships, not a substitute, and
// the designed captions that a wider face cuts fit their labels: the X-Y window's caption, the lines of
// the language dialog, and the time labels with their units.
#include "mainwindow/Form1.h"
#include "platform/widgets/Fonts.h"
#include "settings/DialogLANG.h"
#include "viewers/XYViewer.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"

#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QStyle>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kWineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
const QString kWineTahomaBold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");

// Where a label draws its text (its font's width and height, placed by its alignment), in its own
// coordinates.
QRect TextRect(const QLabel &label)
{
    const QFontMetrics metrics(label.font());
    const QSize size(metrics.horizontalAdvance(label.text()), metrics.height());
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, label.contentsRect());
}

// The label's text lies inside the label and inside every parent up to its window: nothing of it is cut.
void VerifyTextShownWhole(const QLabel &label)
{
    const QRect text = TextRect(label);
    QVERIFY2(label.contentsRect().contains(text),
             qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, the label has %4")
                            .arg(label.objectName(), label.text())
                            .arg(text.width())
                            .arg(label.contentsRect().width())));
    const QWidget *child = &label;
    QRect inParent = text;
    for (const QWidget *parent = label.parentWidget(); parent != nullptr && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        inParent.translate(child->pos());
        QVERIFY2(parent->rect().contains(inParent),
                 qPrintable(QStringLiteral("%1: \"%2\" spans x %3..%4, %5 is %6 wide")
                                .arg(label.objectName(), label.text())
                                .arg(inParent.left())
                                .arg(inParent.right())
                                .arg(parent->objectName())
                                .arg(parent->width())));
    }
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void tahomaIsTheFaceOfFontsWine_data();
    void tahomaIsTheFaceOfFontsWine();
    void xyCaptionFitsItsLabel();
    void languageDialogLinesFitTheDialog();
    void lastTimeLabelShowsTimeAndUnit_data();
    void lastTimeLabelShowsTimeAndUnit();
};

void FontsTest::tahomaIsTheFaceOfFontsWine_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("file");
    QTest::newRow("regular") << false << kWineTahoma;
    QTest::newRow("bold") << true << kWineTahomaBold;
}

void FontsTest::tahomaIsTheFaceOfFontsWine()
{
    QFETCH(bool, bold);
    QFETCH(QString, file);
    const QRawFont wine(file, 13);
    QVERIFY2(wine.isValid(), qPrintable(file + QStringLiteral(" is missing (package fonts-wine)")));

    // The windows' sans-serif face, and the family by its name as the print preview and the printed
    // comments ask for it once the windows exist.
    QFont named(QStringLiteral("Tahoma"));
    named.setPixelSize(13);
    named.setBold(bold);
    for (const QFont &font : {SansFont(13, bold), named}) {
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
        const QRawFont resolved = QRawFont::fromFont(font);
        QVERIFY(resolved.isValid());
        // The header and the naming table (version, dates, names) are those of the fonts-wine file.
        QCOMPARE(resolved.fontTable("head"), wine.fontTable("head"));
        QCOMPARE(resolved.fontTable("name"), wine.fontTable("name"));
    }
}

void FontsTest::xyCaptionFitsItsLabel()
{
    MainWindowFixture form({.show = false});
    TfrmXY window;
    QCOMPARE(window.Label1->text(), QStringLiteral(" X:CH1 Y:CH2"));
    QCOMPARE(window.Label1->size(), QSize(79, 16));
    VerifyTextShownWhole(*window.Label1);
}

void FontsTest::languageDialogLinesFitTheDialog()
{
    TDialogLANG dialog;
    QCOMPARE(dialog.size(), QSize(272, 137));
    for (const QLabel *label : {dialog.ProductName, dialog.Label1}) VerifyTextShownWhole(*label);
    QCOMPARE(dialog.Label1->text(), QStringLiteral("application from the choices below"));
}

void FontsTest::lastTimeLabelShowsTimeAndUnit_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("endTime");
    QTest::newRow("DL measured 3 s") << QStringList{QStringLiteral("--index"),     QStringLiteral("2"),
                                                    QStringLiteral("--meas-time"), QStringLiteral("3"),
                                                    QStringLiteral("--time-unit"), QStringLiteral("1")}
                                     << QStringLiteral("3.00 Sec");
    QTest::newRow("DL 100 ms from its size")
        << QStringList{QStringLiteral("--index"), QStringLiteral("0"),         QStringLiteral("--status"),
                       QStringLiteral("TR"),      QStringLiteral("--samples"), QStringLiteral("10000")}
        << QStringLiteral("100.00 mSec");
    QTest::newRow("DL 22.5 h from its size")
        << QStringList{QStringLiteral("--index"), QStringLiteral("17"),        QStringLiteral("--status"),
                       QStringLiteral("TR"),      QStringLiteral("--samples"), QStringLiteral("16200")}
        << QStringLiteral("22.50 Hour");
    QTest::newRow("PT 1024 samples at 2 MSa/s")
        << QStringList{QStringLiteral("--kind"), QStringLiteral("PT"),      QStringLiteral("--index"),
                       QStringLiteral("5"),      QStringLiteral("--count"), QStringLiteral("1024")}
        << QStringLiteral("256.00 uSec");
}

void FontsTest::lastTimeLabelShowsTimeAndUnit()
{
    QFETCH(QStringList, args);
    QFETCH(QString, endTime);
    MainWindowFixture form({.show = true});
    QVERIFY(!openNewRecording(*form, QStringLiteral("axis.dat"), args).isEmpty());
    QCOMPARE(form->lblTime9->text(), endTime);
    for (const QLabel *label : form->lblTime) VerifyTextShownWhole(*label);
}

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
