// The scope display, time axis and header display on the real main window, with recordings made by
// make-recording: the graticule and first frame by pixel, channel switches, a cursor line over a trace,
// the end-of-file mark, the nine time labels, the Info tab, the settings line and the channel markers.
#include "common/Locale.h"
#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "platform/widgets/ImageBox.h"
#include "mainwindow/core/CursorLayer.h"
#include "platform/widgets/Fonts.h"
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QLabel>
#include <QRadioButton>
#include <QtTest>

using namespace testsupport;

namespace {

// Reads the nine axis labels lblTime1 to lblTime9, in the order of their numbers.
QStringList timeLabels(const TForm1 &form)
{
    QStringList texts;
    for (int i = 1; i <= 9; ++i) texts << form.findChild<QLabel *>(QStringLiteral("lblTime%1").arg(i))->text();
    return texts;
}

// Drops the alpha byte so pixels compare with 0xRRGGBB literals.
QRgb graphPixel(TForm1 &form, int x, int y)
{
    return form.ImageGraph->picture().pixel(x, y) & 0xFFFFFF;
}

// The bounds are inclusive, since QRect::right() is left + width - 1. QRect(1000, 4, 24, 14)
// covers x 1000..1023 and y 4..17.
bool anyPixel(TForm1 &form, QRect area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (graphPixel(form, x, y) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Selects a wave kind without its handler (which keeps RAW while the spectrum filter is off).
void selectKindQuietly(TForm1 &form, QRadioButton *radio)
{
    const QSignalBlocker raw(form.rdbRawW), ifft(form.rdbIFFTW), both(form.rdbBothW);
    radio->setChecked(true);
    form.FWaveKind = radio == form.rdbRawW ? scope::WaveKind::Raw
        : radio == form.rdbIFFTW           ? scope::WaveKind::Ifft
                                           : scope::WaveKind::Both;
}

// Turns Latin-1 literals into the QStringList that makeRecordingFile takes.
QStringList args(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *a : list) out << QString::fromLatin1(a);
    return out;
}

} // namespace

class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    // The C locale is set after setup, so numbers in the texts compared below use "." as the
    // decimal mark.
    void init()
    {
        m_fixture.setUp();
        g_FormatSettings = QLocale::c();
    }
    void cleanup() { m_fixture.tearDown(); }

    // Before any file is opened, the graph is 1024 × 257: rows 0..256 for levels 256..0. The axis
    // labels stay hidden and the measured-time label shows "--".
    void startUpShowsTheGraticuleWithoutTimeLabels()
    {
        for (QLabel *label : m_form->lblTime) QVERIFY(!label->isVisible());
        QCOMPARE(m_form->ImageGraph->picture().size(), QSize(1024, 257));
        QCOMPARE(m_form->FLayerBackground.size(), QSize(1024, 257));
        QCOMPARE(graphPixel(*m_form, 1023, 0), 0x808080u);
        QCOMPARE(graphPixel(*m_form, 12, 5), 0x808080u);
        QCOMPARE(graphPixel(*m_form, 300, 128), 0x454545u);
        QCOMPARE(graphPixel(*m_form, 600, 200), 0x000000u);
        QCOMPARE(m_form->lblHdrMesTime->text(), QStringLiteral("--"));
        // Without data nothing remains to be read, so the end-of-file mark stands at the right edge.
        QVERIFY(anyPixel(*m_form, QRect(1000, 4, 24, 14), qRgb(255, 255, 255)));
        QVERIFY(!anyPixel(*m_form, QRect(0, 4, 800, 14), qRgb(255, 255, 255)));
    }

    void fileEndMarkIsElevenPointsOnANinetySixDpiScreen()
    {
        // 11 points at 96 dpi are 15 pixels: the mark's opaque white box is as wide as the text in a
        // 15-pixel font (a 14-pixel one is 5 pixels narrower), starts on row 4 and ends at the right
        // edge when nothing remains.
        const QFontMetrics metrics(SansFont(15));
        const QRgb white = qRgb(255, 255, 255);
        int left = 1024, top = 257, bottom = -1;
        // Collects the leftmost, top and bottom white pixels in the upper right corner. With no
        // file open, nothing but the mark's box is white there.
        for (int y = 0; y < 60; ++y)
            for (int x = 800; x < 1024; ++x)
                if (graphPixel(*m_form, x, y) == (white & 0xFFFFFF)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QCOMPARE(top, 4);
        QVERIFY(bottom - top + 1 >= metrics.ascent() && bottom - top + 1 <= metrics.height());
        // The box's right end is flush with x 1024, so its left edge is 1024 minus the text's
        // advance.
        QCOMPARE(left, 1024 - metrics.horizontalAdvance(QStringLiteral(" File End =>")));
    }

    // 100 ms over the nine labels gives eight steps of 12.5 ms.
    void dlDurationAxisFromTheDataSize()
    {
        // 10000 pairs = 20000 bytes at 10 us per sample: 100 ms.
        const QString path =
            makeRecordingFile(QStringLiteral("tr.dat"), args({"--status", "TR", "--index", "0", "--samples", "10000"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(timeLabels(*m_form),
                 QStringList({"0.00 mSec", "12.50 mSec", "25.00 mSec", "37.50 mSec", "50.00 mSec", "62.50 mSec",
                              "75.00 mSec", "87.50 mSec", "100.00 mSec"}));
        for (QLabel *label : m_form->lblTime) {
            QVERIFY(label->isVisible());
            // The label grew to its text.
            QVERIFY(label->width() >= label->sizeHint().width());
        }
        // The measured-time label repeats the axis's last label.
        QCOMPARE(m_form->lblHdrMesTime->text(), QStringLiteral("100.00 mSec"));
        QCOMPARE(m_form->lblHdrMeasStat->text(), GetMsg(QStringLiteral("MSGI0701")));
        QCOMPARE(m_form->FDLHeader.TimeUnitText, QStringLiteral(" mSec"));
    }

    void dlMeasuredTimeAxisAndStatusTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("statusId");
        QTest::newRow("OK") << "OK"
                            << "MSGI0700";
        QTest::newRow("TE") << "TE"
                            << "MSGI0704";
        QTest::newRow("IR") << "IR"
                            << "MSGI0702";
        QTest::newRow("OF") << "OF"
                            << "MSGI0703";
    }
    // For OK, the axis follows the 8 Sec measured time, and the labels are compared with
    // FormatTime of 0, 4e6 and 8e6. For the other statuses the axis follows the data length: 8192
    // pairs × 10 us = 81.92 ms.
    void dlMeasuredTimeAxisAndStatusTexts()
    {
        QFETCH(QString, status);
        QFETCH(QString, statusId);
        // 8 Sec measured; the data part lasts 8192 pairs x 10 us = 81.92 ms.
        const QString path = makeRecordingFile(
            QStringLiteral("st.dat"), {"--status", status, "--meas-time", "8", "--time-unit", "1", "--index", "0"});
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(m_form->lblHdrMeasStat->text(), GetMsg(statusId));
        const QStringList labels = timeLabels(*m_form);
        if (status == QLatin1String("OK")) {
            QCOMPARE(labels.first(), FormatTime(0.0));
            QCOMPARE(labels[4], FormatTime(4e6));
            QCOMPARE(labels.last(), FormatTime(8e6));
        } else {
            QCOMPARE(labels.first(), QStringLiteral("0.00 mSec"));
            QCOMPARE(labels.last(), QStringLiteral("81.92 mSec"));
        }
        QCOMPARE(m_form->lblHdrMesTime->text(), labels.last());
    }

    // A file with status OV is refused with MSGE0700. The axis labels are hidden but keep the
    // texts of the previous file.
    void dlStatusWithoutAxisKeepsTheLabels()
    {
        const QString good = makeRecordingFile(QStringLiteral("good.dat"),
                                               args({"--status", "TR", "--index", "0", "--samples", "10000"}));
        const QString bad = makeRecordingFile(QStringLiteral("bad.dat"), args({"--status", "OV"}));
        QVERIFY(!good.isEmpty() && !bad.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, good);
        const QStringList before = timeLabels(*m_form);
        chooseInOpenDialog(*m_form, bad);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0700")));
        QCOMPARE(timeLabels(*m_form), before);
        for (QLabel *label : m_form->lblTime) QVERIFY(!label->isVisible());
    }

    // 1024 samples × 10 ns make 10.24 us, centred on the trigger. That gives -5.12 to 5.12 us in
    // eight steps of 1.28 us, and the right end is also the measured-time text.
    void ptAxisCentresTheTrigger()
    {
        // 1024 samples at 10 ns across the screen: 10.24 us.
        const QString path =
            makeRecordingFile(QStringLiteral("pt.dat"), args({"--kind", "PT", "--index", "0", "--count", "1024"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(timeLabels(*m_form),
                 QStringList({"-5.12 uSec", "-3.84 uSec", "-2.56 uSec", "-1.28 uSec", "0.00 uSec", "1.28 uSec",
                              "2.56 uSec", "3.84 uSec", "5.12 uSec"}));
        QCOMPARE(m_form->FDLHeader.TimeUnitText, QStringLiteral(" uSec"));
        QCOMPARE(m_form->lblHdrMesTime->text(), QStringLiteral("5.12 uSec"));
        QCOMPARE(m_form->lblHdrSampleTime->text(), PTSampleIntervalNames[0] + " (" + PTSampleRateNames[0] + ")");
        QCOMPARE(m_form->lblTimeDiv->text(), PTTimeDivNames[0]);
        QCOMPARE(m_form->lblSample->text(), PTSampleIntervalNames[0]);
    }

    void dlHeaderOnTheInfoTabAndSettingsLine()
    {
        const QString path = makeRecordingFile(
            QStringLiteral("hdr.dat"),
            args({"--index",   "3",   "--ch1-vdiv", "0",   "--ch1-probe",    "1",     "--ch2-vdiv",     "2",
                  "--ch1-pos", "139", "--ch2-pos",  "138", "--ch2-coupling", "1",     "--trig-setting", "2",
                  "--end-ch",  "1",   "--end-edge", "2",   "--end-level",    "1.5mV", "--start-level",  "2V"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(m_form->FSensor, 0);
        const TForm1 &f = *m_form;
        QCOMPARE(f.lblHdrCh1Pos->text(), FormatSensorValue(0, 0.0));
        // One level above the centre at 50 mV/div (0.4 V full scale).
        QCOMPARE(f.lblHdrCh2Pos->text(), FormatSensorValue(0, 0.4 / 256));
        QCOMPARE(f.lblHdrSampleTime->text(), DLSampleIntervalNames[3] + " (" + DLSampleRateNames[3] + ")");
        QCOMPARE(f.lblHdrTrigSetting->text(), GetMsg(QStringLiteral("MHIS0003")));
        for (QLabel *label : {f.lblHdrStartCh, f.lblHdrStartEdge, f.lblHdrStartLevel})
            QCOMPARE(label->text(), QStringLiteral("--"));
        QCOMPARE(f.lblHdrEndCh->text(), GetMsg(QStringLiteral("MHIC0002")));
        QCOMPARE(f.lblHdrEndEdge->text(), GetMsg(QStringLiteral("MHIE0003")));
        // The header's end level text is shown padded with spaces to 20 characters.
        QCOMPARE(f.lblHdrEndLevel->text(), QStringLiteral("1.5mV").leftJustified(20));
        QCOMPARE(f.lblTimeDiv->text(), DLTimeDivNames[3]);
        QCOMPARE(f.lblSample->text(), DLSampleIntervalNames[3]);
        // A 10:1 probe moves CH1's text three entries up.
        QCOMPARE(f.lblCh1Div->text(), QStringLiteral("100mV/div"));
        QCOMPARE(f.lblCh1Att->text(), QStringLiteral("10:1"));
        QCOMPARE(f.lblCh2Div->text(), QStringLiteral("50mV/div"));
        QCOMPARE(f.lblCh2Att->text(), QStringLiteral("1:1"));
        QCOMPARE(f.lblCh1Cpl->text(), CouplingNames[0]);
        QCOMPARE(f.lblCh2Cpl->text(), CouplingNames[1]);

        // The same header for another sensor: its own division names, no probe ratio, levels in G.
        m_form->FSensor = 2;
        // Redraws the header for sensor 2 without reopening the file.
        m_form->ShowHeaderInfo(2);
        QCOMPARE(f.lblCh1Div->text(), Sensor2DivNames[0]);
        QCOMPARE(f.lblCh1Att->text(), QStringLiteral("1:1"));
        QCOMPARE(f.lblHdrEndLevel->text(), QStringLiteral("3.00mG"));
    }

    void channelMarkersSitOnTheZeroRows()
    {
        const QString path = makeRecordingFile(QStringLiteral("mk.dat"), args({"--ch1-pos", "139", "--ch2-pos", "0"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        TForm1 &f = *m_form;
        QCOMPARE(f.imgCh1->x(), f.ImageGraph->x() - 25);
        // Stored 127: middle row 6 of the marker on graph row 128.
        QCOMPARE(f.imgCh1->y() + 6, f.ImageGraph->y() + 128);
        // Stored -12: the middle lies 11 rows above the graph's top.
        QCOMPARE(f.imgCh2->y() + 6, f.ImageGraph->y() - 11);
        QCOMPARE(f.imgCh1->isVisible(), f.FShowCh1);
        QCOMPARE(f.imgCh2->isVisible(), f.FShowCh2);

        // Hiding CH2 hides its marker, but the marker keeps its position.
        f.FShowCh2 = false;
        f.ShowHeaderInfo(f.FSensor);
        QVERIFY(!f.imgCh2->isVisible());
        QCOMPARE(f.imgCh2->y() + 6, f.ImageGraph->y() - 11);
    }

    // A PT file opened after a DL file must set every trigger and status label back to "--". The
    // position labels are still filled.
    void ptAfterDlClearsTheInfoLabels()
    {
        const QString dl = makeRecordingFile(QStringLiteral("dl.dat"),
                                             args({"--trig-setting", "3", "--start-level", "2V", "--end-level", "1V"}));
        const QString pt = makeRecordingFile(QStringLiteral("pt2.dat"), args({"--kind", "PT"}));
        QVERIFY(!dl.isEmpty() && !pt.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, dl);
        QVERIFY(m_form->lblHdrStartLevel->text() != QStringLiteral("--"));
        // The catalogue's doubled ampersand is one on the label.
        QCOMPARE(m_form->lblHdrTrigSetting->text(), QStringLiteral("Start & end trigger"));
        chooseInOpenDialog(*m_form, pt);
        QVERIFY(boxes.boxes().isEmpty());
        const TForm1 &f = *m_form;
        for (QLabel *label : {f.lblHdrTrigSetting, f.lblHdrStartCh, f.lblHdrStartEdge, f.lblHdrStartLevel,
                              f.lblHdrEndCh, f.lblHdrEndEdge, f.lblHdrEndLevel, f.lblHdrMeasStat})
            QCOMPARE(label->text(), QStringLiteral("--"));
        QVERIFY(f.lblHdrCh1Pos->text() != QStringLiteral("--"));
    }

    // Constant CH1 at level 100 lies on row 256 - 100 = 156; CH2 at 200 lies on row 56. CH1 is
    // drawn yellow and CH2 cyan. Hiding a channel leaves black where its trace was.
    void firstFrameOnTheGraphAndChannelSwitches()
    {
        // CH1 flat at level 100 (row 156), CH2 flat at level 200 (row 56).
        const QString path = makeRecordingFile(QStringLiteral("flat.dat"),
                                               args({"--ch1-signal", "constant", "--ch1-offset", "100", "--ch2-signal",
                                                     "constant", "--ch2-offset", "200"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        TForm1 &f = *m_form;
        QVERIFY(f.rdbRawW->isChecked());
        // Cursor lines away from the traces, the frame and the graticule's dotted lines.
        const TCursorSet c{301, 703, 130, 170, 0};
        f.FCursors[f.FCursorCh] = c;
        cursorlayer::DrawCursorLayer(f.FLayerCursor, c, false, 0);
        const int x = 100;
        f.FShowCh1 = true;
        f.FShowCh2 = true;
        f.ComposeGraph();
        QCOMPARE(graphPixel(f, x, 156), 0xFFFF00u);
        QCOMPARE(graphPixel(f, x, 56), 0x00FFFFu);
        QCOMPARE(graphPixel(f, 1023, 156), 0x808080u); // the frame: the last sample's point is not drawn

        f.FShowCh1 = false;
        f.ComposeGraph();
        QCOMPARE(graphPixel(f, x, 156), 0x000000u);
        QCOMPARE(graphPixel(f, x, 56), 0x00FFFFu);
        f.FShowCh2 = false;
        f.ComposeGraph();
        QCOMPARE(graphPixel(f, x, 56), 0x000000u);
        QCOMPARE(graphPixel(f, 12, 5), 0x808080u);

        // A cursor line over the yellow trace shows the XOR of the two colours.
        f.FShowCh1 = true;
        f.ComposeGraph();
        QVERIFY(256 - c.Y1 != 156 && 256 - c.Y2 != 156);
        // Yellow XOR orange is 0xFFFF00 ^ 0xFF8000 = 0x007F00 where the X1 line crosses the CH1
        // trace. On row 200 there is no trace, so the line shows plain orange.
        QCOMPARE(graphPixel(f, c.X1, 156), 0xFFFF00u ^ 0xFF8000u);
        QCOMPARE(graphPixel(f, c.X1, 200), 0xFF8000u);
    }

    // Three distinct flat frames show which one each refresh draws. The screen frame is at 10/20,
    // the buffer just read at 30/40, and the filtered frame at 50/60; each lies on its own rows,
    // 256 - level.
    void refreshTakesTheFrameUnlessItIsKeptAndDrawsTheChosenKind()
    {
        const QString path = makeRecordingFile(QStringLiteral("refresh.dat"), args({"--samples", "4096"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        TForm1 &f = *m_form;
        f.FShowCh1 = f.FShowCh2 = true;
        f.FCursors[f.FCursorCh] = TCursorSet{301, 703, 130, 170, 0};
        cursorlayer::DrawCursorLayer(f.FLayerCursor, f.FCursors[f.FCursorCh], false, 0);
        const auto flat = [](quint8 ch1, quint8 ch2) {
            std::array<TSamplePair, 1024> frame;
            frame.fill(TSamplePair{ch1, ch2});
            return frame;
        };
        // Frame on screen: levels 10/20; block just read: 30/40; filtered frame: 50/60.
        f.FFrame = flat(10, 20);
        f.FReadBuf = flat(30, 40);
        f.FFrameIfft = flat(50, 60);
        f.FFrameHasTrigger = true;

        // A kept frame is redrawn, not replaced.
        selectKindQuietly(f, f.rdbRawW);
        f.FKeepFrame = true;
        f.RefreshWaveform(true);
        f.FKeepFrame = false;
        QCOMPARE(f.FFrame[0].CH1, quint8(10));
        QVERIFY(!f.FFrameHasTrigger);
        QCOMPARE(graphPixel(f, 100, 256 - 10), 0xFFFF00u);
        QCOMPARE(graphPixel(f, 100, 256 - 50), 0x000000u);

        // The filtered kind draws and shows only the filtered layers; the raw ones keep the old frame.
        selectKindQuietly(f, f.rdbIFFTW);
        f.RefreshWaveform(true);
        QCOMPARE(f.FFrame[0].CH1, quint8(30));
        QCOMPARE(graphPixel(f, 100, 256 - 50), 0xFFFFC0u); // $C0FFFF
        QCOMPARE(graphPixel(f, 100, 256 - 60), 0xFF00FFu);
        QCOMPARE(graphPixel(f, 100, 256 - 30), 0x000000u);
        QCOMPARE(f.FLayerCh1Raw.pixel(100, 256 - 10) & 0xFFFFFF, 0xFFFF00u);
        QCOMPARE(graphPixel(f, 100, 256 - 10), 0x000000u); // that raw layer is not shown

        // Both: raw traces of the new frame and the filtered ones.
        selectKindQuietly(f, f.rdbBothW);
        f.RefreshWaveform(false);
        QCOMPARE(graphPixel(f, 100, 256 - 30), 0xFFFF00u);
        QCOMPARE(graphPixel(f, 100, 256 - 40), 0x00FFFFu);
        QCOMPARE(graphPixel(f, 100, 256 - 50), 0xFFFFC0u);
        QCOMPARE(graphPixel(f, 100, 256 - 10), 0x000000u);

        // Clearing leaves the graticule and the cursor lines.
        f.ClearWaveLayers();
        QCOMPARE(graphPixel(f, 100, 256 - 30), 0x000000u);
        QCOMPARE(graphPixel(f, 301, 100), 0xFF8000u);
        QCOMPARE(graphPixel(f, 12, 5), 0x808080u);
        // Puts the window back in the raw kind, again without running the handler.
        selectKindQuietly(f, f.rdbRawW);
    }

    // The mark's right end lies at half the bytes left to read. With 1000 bytes left it ends at x
    // 500, so white and black appear in 440..499 and no white from 500 on. With 2049 bytes left it
    // would end at 1024.5, past the 1024-pixel width, and no white shows. With a million bytes
    // left nothing shows either.
    void endOfFileMarkEndsAtHalfTheRemainingBytes()
    {
        const QString path = makeRecordingFile(QStringLiteral("end.dat"), args({"--samples", "1024"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        TForm1 &f = *m_form;
        const QRect top(0, 4, 1024, 14);
        // One frame of data: the mark's right end touches the right edge.
        QVERIFY(anyPixel(f, QRect(1000, 4, 24, 14), qRgb(255, 255, 255)));

        f.FDataSize = 1'000'000;
        f.FReadPos = 0;
        f.ComposeGraph();
        QVERIFY(!anyPixel(f, top, qRgb(255, 255, 255)));

        f.FReadPos = f.FDataSize - 1000;
        f.ComposeGraph();
        QVERIFY(anyPixel(f, QRect(440, 4, 60, 14), qRgb(255, 255, 255)));
        QVERIFY(anyPixel(f, QRect(440, 4, 60, 14), qRgb(0, 0, 0)));
        QVERIFY(!anyPixel(f, QRect(500, 4, 524, 14), qRgb(255, 255, 255)));

        f.FReadPos = f.FDataSize - 2049;
        f.ComposeGraph();
        QVERIFY(!anyPixel(f, top, qRgb(255, 255, 255)));
    }

    // When the screenshot environment variable names a path, the whole window is grabbed and saved
    // there. Otherwise only the graph's visibility is checked.
    void screenshotWithARecordingOpen()
    {
        const QString path =
            makeRecordingFile(QStringLiteral("shot.dat"),
                              args({"--ch1-signal", "sine", "--ch2-signal", "square", "--ch2-period", "300"}));
        QVERIFY(!path.isEmpty());
        MessageBoxRecorder boxes;
        chooseInOpenDialog(*m_form, path);
        const QString out = qEnvironmentVariable("VELTRA_SCREENSHOT");
        if (!out.isEmpty())
            QVERIFY(m_form->grab().save(out));
        QVERIFY(m_form->ImageGraph->isVisible());
    }

private:
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

QTEST_MAIN(DisplayTest)
#include "DisplayTest.moc"
