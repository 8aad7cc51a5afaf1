// Cursors and the trigger-level marker on the real main window: drags clamped at the graph's
// edges, one cursor set per channel, the cursor layer over the traces, and the readouts in the
// attached sensor's units.
#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "platform/Checked.h"
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

using namespace testsupport;

namespace {

// Builds a mouse event with the local position and its matching global one, and delivers it
// synchronously straight to the marker, without going through the window system. `button` is the
// button that caused the event and `held` is the set of buttons down while it happens.
void sendMouse(ImageBox *marker, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), marker->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(marker, &event);
}

// A press at the marker's centre, moves to `to` (marker coordinates, also far outside: the
// pressed marker keeps the mouse) and a release there.
void drag(ImageBox *marker, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    // The press lands at the marker's centre, so a drag moves the marker by `to` minus the centre.
    // For imgX1 the tests use x 6 as the centre: a move to x 300 shifts it 294 pixels.
    const QPoint centre(marker->width() / 2, marker->height() / 2);
    sendMouse(marker, QEvent::MouseButtonPress, centre, button, button);
    // A move carries NoButton as its own button and the pressed button in `held`, as Qt reports
    // moves.
    sendMouse(marker, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(marker, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

// The value the tests read as "no line" on the cursor layer.
const QRgb kBlack = qRgb(0, 0, 0);

} // namespace

class CursorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void markersStopAtTheGraphEdges_data();
    void markersStopAtTheGraphEdges();
    void onlyTheLeftButtonDrags();
    void dragRedrawsOnlyTheCursorLayer();
    void levelReadoutsPerSensor_data();
    void levelReadoutsPerSensor();
    void probeRatioScalesTheLevelReadouts();
    void timeAndFrequencyReadouts_data();
    void timeAndFrequencyReadouts();
    void triggerReadoutFollowsTheSearchBox();
    void eachChannelKeepsItsCursors();
    void withoutDataTheReadoutsShowDashes();

private:
    void open(const QStringList &args);
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void CursorTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
}

void CursorTest::cleanup()
{
    m_fixture.tearDown();
}

void CursorTest::open(const QStringList &args)
{
    const QString path = makeRecordingFile(QStringLiteral("cursor.dat"), args);
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

// An X marker's left edge is 34 + column - 6, so columns 0 and 1023 give 28 and 1051. Other
// markers' tops are 35 + 256 - row - 6, so rows 256 and 0 give 29 and 285. Far drags must stop on
// those limits.
void CursorTest::markersStopAtTheGraphEdges_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("place"); // Left of an X marker, Top of the others
    QTest::addColumn<int>("value"); // column or row
    QTest::newRow("X1 far left") << "imgX1" << QPoint(-2000, 12) << 28 << 0;
    QTest::newRow("X1 far right") << "imgX1" << QPoint(3000, 12) << 1051 << 1023;
    // X2 starts at column 600. A move to x 106 shifts it by 106 - 6 = 100 columns, to 700.
    QTest::newRow("X2 to column 700") << "imgX2" << QPoint(700 - 600 + 6, 40) << 728 << 700;
    QTest::newRow("Y1 far up") << "imgY1" << QPoint(3, -2000) << 29 << 256;
    QTest::newRow("Y2 far down") << "imgY2" << QPoint(3, 2000) << 285 << 0;
    QTest::newRow("trigger far up") << "imgTrig" << QPoint(3, -2000) << 29 << 256;
    QTest::newRow("trigger far down") << "imgTrig" << QPoint(3, 2000) << 285 << 0;
}

void CursorTest::markersStopAtTheGraphEdges()
{
    QFETCH(QString, marker);
    QFETCH(QPoint, to);
    QFETCH(int, place);
    QFETCH(int, value);
    open({});
    m_form->FCursors[0] = TCursorSet{300, 600, 100, 200, 128};
    m_form->PlaceCursorMarkers();
    m_form->PlaceTriggerMarker();
    // The trigger marker is hidden while the trigger search is off (see
    // triggerReadoutFollowsTheSearchBox), so it is switched on before dragging.
    if (marker == QLatin1String("imgTrig"))
        m_form->chkTrigSerch->setChecked(true);
    auto *box = m_form->findChild<ImageBox *>(marker);
    QVERIFY(box);
    drag(box, to);
    const bool isX = marker.startsWith(QLatin1String("imgX"));
    QCOMPARE(isX ? box->x() : box->y(), place);
    const TCursorSet &set = m_form->FCursors[0];
    const int stored = marker == QLatin1String("imgX1") ? set.X1
        : marker == QLatin1String("imgX2")              ? set.X2
        : marker == QLatin1String("imgY1")              ? set.Y1
        : marker == QLatin1String("imgY2")              ? set.Y2
                                                        : set.TrigLevel;
    QCOMPARE(stored, value);
    // The line lies on that column or row of the cursor layer.
    const QImage &layer = m_form->FLayerCursor;
    // The layer's row 0 stands for level 256, so level `value` lies on row 256 - value. An X line
    // is sampled on row 100, and a level line on column 300.
    QVERIFY(isX ? layer.pixel(value, 100) != kBlack : layer.pixel(300, 256 - value) != kBlack);
    // After the release neither drag flag may remain set.
    QVERIFY(!m_form->FCursorDrag && !m_form->FTrigDrag);
}

// A right-button drag must leave the marker where it was. The left button moves it by 300 - 6
// pixels, since the press is at the marker's centre.
void CursorTest::onlyTheLeftButtonDrags()
{
    open({});
    const int before = m_form->imgX1->x();
    drag(m_form->imgX1, QPoint(300, 12), Qt::RightButton);
    QCOMPARE(m_form->imgX1->x(), before);
    drag(m_form->imgX1, QPoint(300, 12), Qt::LeftButton);
    QCOMPARE(m_form->imgX1->x(), before + 300 - 6);
    // After the release further moves do nothing.
    sendMouse(m_form->imgX1, QEvent::MouseMove, QPoint(-50, 12), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_form->imgX1->x(), before + 300 - 6);
}

// Noise fills both raw trace layers. They must come through the drag unchanged, so only the cursor
// layer is redrawn.
void CursorTest::dragRedrawsOnlyTheCursorLayer()
{
    open({QStringLiteral("--ch1-signal"), QStringLiteral("noise"), QStringLiteral("--ch2-signal"),
          QStringLiteral("noise")});
    m_form->FCursors[0] = TCursorSet{300, 800, 50, 220, 128};
    m_form->PlaceCursorMarkers();
    const QImage raw1 = m_form->FLayerCh1Raw.copy();
    const QImage raw2 = m_form->FLayerCh2Raw.copy();
    const QImage graphBefore = m_form->ImageGraph->picture().copy();
    // Moves X1 from column 300 to 400.
    drag(m_form->imgX1, QPoint(6 + 100, 12)); // X1 100 columns to the right
    const int x = m_form->FCursors[0].X1;
    QCOMPARE(m_form->FLayerCh1Raw, raw1);
    QCOMPARE(m_form->FLayerCh2Raw, raw2);
    QCOMPARE(x, 400);
    // The new column is inverted over what was there, and the old one is back as it was without it.
    const QImage &graph = m_form->ImageGraph->picture();
    const QRgb orange = qRgb(255, 128, 0);
    // The cursor line combines with the graph by XOR. Column 400 gains the line: before ^ orange.
    // Column 300 loses the line it had before: XORing the same colour again gives before ^ orange
    // too. The 0xFFFFFF mask drops the alpha byte.
    for (int y : {10, 100, 200}) {
        QCOMPARE(graph.pixel(400, y) & 0xFFFFFF, (graphBefore.pixel(400, y) ^ orange) & 0xFFFFFF);
        QCOMPARE(graph.pixel(300, y) & 0xFFFFFF, (graphBefore.pixel(300, y) ^ orange) & 0xFFFFFF);
    }
}

void CursorTest::levelReadoutsPerSensor_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<double>("fullScale"); // range index 3 of the sensor's table
    QTest::newRow("probe") << 0 << 0.8;
    QTest::newRow("accelerometer 4G") << 1 << 0.8;
    QTest::newRow("accelerometer 12G") << 2 << 1.6;
    QTest::newRow("MIC Lo") << 3 << 3.2;
    QTest::newRow("MIC Hi") << 4 << 5.92593;
    QTest::newRow("sensor 5") << 5 << 0.8;
    QTest::newRow("sensor 6") << 6 << 0.8;
}

// Each readout is fullScale / 256 × (level - 128), formatted for the sensor. For the probe: 0.8 /
// 256 × 62 = 0.19375 V, shown "193.75 mV"; 0.8 / 256 × (-64) = -0.2 V, shown "-200.00 mV"; their
// difference is 393.75 mV.
void CursorTest::levelReadoutsPerSensor()
{
    QFETCH(int, sensor);
    QFETCH(double, fullScale);
    // Range index 3 on both channels, zero line at level 128.
    open({});
    m_form->FCursors[0].Y1 = 190;
    m_form->FCursors[0].Y2 = 64;
    // Indices up to 4 go through the combo box and its handler; 5 and 6 are set with
    // SetSensorIndex.
    if (sensor <= 4) {
        m_form->cmbAttachedSensor->setCurrentIndex(sensor);
        m_form->cmbAttachedSensorSelect();
    } else {
        m_form->SetSensorIndex(sensor);
    }
    QCOMPARE(m_form->FSensor, sensor);
    m_form->PlaceCursorMarkers();
    const double y1 = fullScale / 256 * (190 - 128);
    const double y2 = fullScale / 256 * (64 - 128);
    QCOMPARE(m_form->lblY1->text(), FormatSensorValue(sensor, y1));
    QCOMPARE(m_form->lblY2->text(), FormatSensorValue(sensor, y2));
    QCOMPARE(m_form->lblDY1->text(), FormatSensorValue(sensor, y1 - y2));
    if (sensor == 0) {
        QCOMPARE(m_form->lblY1->text(), QStringLiteral("193.75 mV"));
        QCOMPARE(m_form->lblY2->text(), QStringLiteral("-200.00 mV"));
        QCOMPARE(m_form->lblDY1->text(), QStringLiteral("393.75 mV"));
    }
    if (sensor == 1)
        QCOMPARE(m_form->lblY2->text(), QStringLiteral("-200.00 mG"));
    // The zero row reads 0.
    m_form->FCursors[0].Y1 = 128;
    m_form->PlaceCursorMarkers();
    QCOMPARE(m_form->lblY1->text(), FormatSensorValue(sensor, 0.0));
}

// A 10:1 probe makes CH1's full scale 8 V. Level 190 then reads 8 / 256 × 62 = 1.9375 V, shown
// "1.94 V", and level 128 reads 0.
void CursorTest::probeRatioScalesTheLevelReadouts()
{
    open({QStringLiteral("--ch1-probe"), QStringLiteral("1")});
    QCOMPARE(m_form->FSensor, 0);
    m_form->FCursors[0].Y1 = 190;
    m_form->FCursors[0].Y2 = 128;
    m_form->PlaceCursorMarkers();
    QCOMPARE(m_form->lblY1->text(), QStringLiteral("1.94 V"));
    QCOMPARE(m_form->lblY2->text(), QStringLiteral("0.00 V"));
}

// Column 512 is time zero. For DL at 10 us: column 0 is -5.12 ms, column 1023 is 5.11 ms, and
// their gap of 10.23 ms gives 1 / 10.23 ms = 97.752 Hz. Columns 512 and 562 are 500 us apart,
// giving 2.00 kHz. Equal columns give a zero gap, and the frequency shows 0.000 Hz. For PT, 40
// samples of 10 ns make 0.4 us, shown "0 uSec", yet 1 / 0.4 us = 2.50 MHz.
void CursorTest::timeAndFrequencyReadouts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("dt");
    QTest::addColumn<QString>("freq");
    // DL interval 0: 10 us per sample.
    QTest::newRow("DL edges") << QStringList{} << 0 << 1023 << "-5.12 mSec"
                              << "5.11 mSec"
                              << "10.23 mSec"
                              << "97.752 Hz";
    QTest::newRow("DL centre") << QStringList{} << 512 << 562 << "0.00 Sec"
                               << "500 uSec"
                               << "500 uSec"
                               << "2.00 KHz";
    QTest::newRow("equal") << QStringList{} << 300 << 300 << "-2.12 mSec"
                           << "-2.12 mSec"
                           << "0.00 Sec"
                           << "0.000 Hz";
    // PT rate 0: 10 ns per sample; 40 samples are 0.4 us apart, which still has a frequency.
    QTest::newRow("PT below a microsecond")
        << QStringList{QStringLiteral("--kind"), QStringLiteral("PT")} << 512 << 552 << "0.00 Sec"
        << "0 uSec"
        << "0 uSec"
        << "2.50 MHz";
}

void CursorTest::timeAndFrequencyReadouts()
{
    QFETCH(QStringList, args);
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, dt);
    QFETCH(QString, freq);
    open(args);
    m_form->FCursors[0].X1 = x1;
    m_form->FCursors[0].X2 = x2;
    m_form->PlaceCursorMarkers();
    QCOMPARE(m_form->lblX1->text(), t1);
    QCOMPARE(m_form->lblX2->text(), t2);
    QCOMPARE(m_form->lblDX1->text(), dt);
    QCOMPARE(m_form->lblFreqVal->text(), freq);
    // The graph starts at x 34 and the marker's centre is 6 pixels in, so the marker's left edge
    // is 34 + column - 6.
    QCOMPARE(m_form->imgX1->x(), 34 + x1 - 6);
    QCOMPARE(m_form->imgX2->x(), 34 + x2 - 6);
}

// Level 160 places the marker top at 35 + 256 - 160 - 6 = 125. While the search is off, the marker
// is hidden, the layer has no line, and the label shows the sensor's blank text. Switched on, the
// readout is 0.8 / 256 × 32 = 100 mV and a green line appears.
void CursorTest::triggerReadoutFollowsTheSearchBox()
{
    open({});
    m_form->FCursors[0].TrigLevel = 160;
    m_form->PlaceTriggerMarker();
    QCOMPARE(m_form->imgTrig->y(), 35 + 256 - 160 - 6);
    QVERIFY(!m_form->imgTrig->isVisible());
    QCOMPARE(m_form->lblTrigVal->text(), At(BlankLevelTexts, 0));
    QCOMPARE(m_form->FLayerCursor.pixel(500, 256 - 160), kBlack);

    m_form->chkTrigSerch->setChecked(true);
    QVERIFY(m_form->imgTrig->isVisible());
    QCOMPARE(m_form->lblTrigVal->text(), QStringLiteral("100.00 mV")); // 0.8 / 256 x 32
    QCOMPARE(m_form->FLayerCursor.pixel(500, 256 - 160), qRgb(0, 255, 0));

    m_form->cmbAttachedSensor->setCurrentIndex(1);
    m_form->cmbAttachedSensorSelect();
    QCOMPARE(m_form->lblTrigVal->text(), QStringLiteral("100.00 mG"));
    m_form->chkTrigSerch->setChecked(false);
    // Switching the search off puts "--V" in the label. Only a later full readout update replaces
    // it with the blank text for sensor 1.
    QCOMPARE(m_form->lblTrigVal->text(), QStringLiteral("--V")); // the search switch-off text
    m_form->UpdateCursorReadouts(m_form->FSensor);
    QCOMPARE(m_form->lblTrigVal->text(), At(BlankLevelTexts, 1));
    QVERIFY(!m_form->imgTrig->isVisible());
}

// CH1 and CH2 each keep their own cursor set; the combo box picks the one shown. For CH2 at 8 V
// full scale, level 192 reads 8 / 256 × 64 = 2.00 V. The readout colour tells the channels apart.
void CursorTest::eachChannelKeepsItsCursors()
{
    // CH2 at 1V/div (range 6): 8 V full scale.
    open({QStringLiteral("--ch2-vdiv"), QStringLiteral("6")});
    m_form->FCursors[0] = TCursorSet{100, 200, 160, 96, 0};
    m_form->FCursors[1] = TCursorSet{700, 900, 192, 128, 0};
    m_form->PlaceCursorMarkers();
    QCOMPARE(m_form->lblY1->text(), QStringLiteral("100.00 mV"));

    m_form->cmbCursor->setCurrentIndex(1);
    m_form->cmbCursorSelect();
    QCOMPARE(m_form->FCursorCh, 1);
    QCOMPARE(m_form->imgX1->x(), 34 + 700 - 6);
    QCOMPARE(m_form->imgY1->y(), 35 + 256 - 192 - 6);
    QCOMPARE(m_form->lblY1->text(), QStringLiteral("2.00 V")); // 8 / 256 x 64
    QCOMPARE(m_form->lblY2->text(), QStringLiteral("0.00 V"));
    QCOMPARE(m_form->lblX1->palette().color(QPalette::WindowText), QColor(166, 202, 240));

    // Dragging CH2's X1 leaves CH1's set alone.
    drag(m_form->imgX1, QPoint(6 - 50, 12));
    QCOMPARE(m_form->FCursors[1].X1, 650);
    QCOMPARE(m_form->FCursors[0].X1, 100);

    m_form->cmbCursor->setCurrentIndex(0);
    m_form->cmbCursorSelect();
    QCOMPARE(m_form->imgX1->x(), 34 + 100 - 6);
    QCOMPARE(m_form->lblY1->text(), QStringLiteral("100.00 mV"));
    QCOMPARE(m_form->lblX1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

// No file is opened, so the window stays in its no-data state.
void CursorTest::withoutDataTheReadoutsShowDashes()
{
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    for (QLabel *label : {m_form->lblX1, m_form->lblX2, m_form->lblDX1, m_form->lblFreqVal, m_form->lblY1,
                          m_form->lblY2, m_form->lblDY1})
        QCOMPARE(label->text(), QStringLiteral("--"));
    // The markers still drag and the lines still move.
    drag(m_form->imgY1, QPoint(3, 6 - 40));
    const int row = m_form->FCursors[0].Y1;
    // The same non-black colour at columns 10 and 1000 on the dragged row shows a horizontal line
    // across the layer, even though the readouts stay "--".
    QCOMPARE(m_form->FLayerCursor.pixel(10, 256 - row), m_form->FLayerCursor.pixel(1000, 256 - row));
    QVERIFY(m_form->FLayerCursor.pixel(10, 256 - row) != kBlack);
    QCOMPARE(m_form->lblY1->text(), QStringLiteral("--"));
}

QTEST_MAIN(CursorTest)
#include "CursorTest.moc"
