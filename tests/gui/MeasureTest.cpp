// Automatic measurements on the real main window against values computed here from the frame on
// screen: MAX, MIN, P-P, MEAN, the AVG ring, FPEAK and FFTMAX, and which label groups show.
#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/TrackBar.h"
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"
#include "viewers/core/SpectrumGlobals.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/LoopTurns.h"
#include "gui/MessageBoxRecorder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <cstring>

using namespace testsupport;

namespace {

// Builds the generator arguments for a CH1 held at one level, passed as --ch1-offset; tests join
// it with other lists using +, so later options can be added to the same recording.
QStringList constantCh1(int level)
{
    return {QStringLiteral("--ch1-signal"), QStringLiteral("constant"), QStringLiteral("--ch1-offset"),
            QString::number(level)};
}

// CH2: a square wave between levels 64 and 192 (zero line 128 by default).
const QStringList kSquareCh2 = {QStringLiteral("--ch2-signal"), QStringLiteral("square"),
                                QStringLiteral("--ch2-amp"),    QStringLiteral("64"),
                                QStringLiteral("--ch2-period"), QStringLiteral("300")};

} // namespace

// Each test opens a freshly generated recording through the open dialog, on the main window that
// the fixture creates in init and destroys in cleanup.
class MeasureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void amplitudesInTheUnitOfTheDivision_data();
    void amplitudesInTheUnitOfTheDivision();
    void meanGroupsThousandsWhereMaxDoesNot();
    void avgRingOverSteps();
    void meanOfTheFrameOnScreenExtremesOfTheBlockReadLast();
    void labelGroupsFollowTheMenus();
    void everyMenuStateFillsOrEmptiesEachGroup();
    void spectrumPeakFromTheSpectrumArrays();

private:
    void open(const QStringList &args);
    MainWindowFixture m_fixture;
    // Binds to the fixture's owner pointer rather than to a window, so it sees the window made by
    // each init. It must be declared after m_fixture, because members are initialised in
    // declaration order.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void MeasureTest::init()
{
    // The expected texts below use English separators, for example "1,250.00V" for a grouped MEAN.
    m_fixture.setUp({.englishNumbers = true});
}

void MeasureTest::cleanup()
{
    m_fixture.tearDown();
}

void MeasureTest::open(const QStringList &args)
{
    const QString path = makeRecordingFile(QStringLiteral("meas.dat"), args);
    QVERIFY(!path.isEmpty());
    // Collects any message box raised while the file opens, so the dialog step does not stop on
    // one.
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    // g_FileOpened is the program's own sign that the chosen file was loaded.
    QVERIFY(g_FileOpened);
}

// The vdiv index goes to both channels: 0 gives 10mV/div, 3 gives 100mV/div and 6 gives 1V/div.
// With the zero line at 128 and 32 levels per division, CH1 at 160 is one division, so it reads
// 10mV at 10mV/div. The square at 64..192 is ±2 divisions, so it reads ±20mV with a P-P of 40mV.
void MeasureTest::amplitudesInTheUnitOfTheDivision_data()
{
    QTest::addColumn<int>("vdiv");
    QTest::addColumn<QString>("div");
    QTest::addColumn<QStringList>("ch1"); // MAX, MIN, P-P of the constant CH1 at level 160
    QTest::addColumn<QStringList>("ch2"); // MAX, MIN, P-P of the square CH2, 64..192
    QTest::newRow("10mV/div") << 0 << "10mV/div" << QStringList{"10.00mV", "10.00mV", "0.00mV"}
                              << QStringList{"20.00mV", "-20.00mV", "40.00mV"};
    QTest::newRow("100mV/div") << 3 << "100mV/div" << QStringList{"100.00mV", "100.00mV", "0.00mV"}
                               << QStringList{"200.00mV", "-200.00mV", "400.00mV"};
    QTest::newRow("1V/div") << 6 << "1V/div" << QStringList{"1.00V", "1.00V", "0.00V"}
                            << QStringList{"2.00V", "-2.00V", "4.00V"};
}

void MeasureTest::amplitudesInTheUnitOfTheDivision()
{
    QFETCH(int, vdiv);
    QFETCH(QString, div);
    QFETCH(QStringList, ch1);
    QFETCH(QStringList, ch2);
    open(constantCh1(160) + kSquareCh2 +
         QStringList{QStringLiteral("--ch1-vdiv"), QString::number(vdiv), QStringLiteral("--ch2-vdiv"),
                     QString::number(vdiv)});
    // Confirms that the vdiv option took effect before any value is compared.
    QCOMPARE(m_form->lblCh1Div->text(), div);
    // Switches measurement on for both channels; the labels are filled when the frame is shown
    // again.
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    QCOMPARE((QStringList{m_form->lblCH1Max->text(), m_form->lblCH1Min->text(), m_form->lblCH1PP->text()}), ch1);
    QCOMPARE((QStringList{m_form->lblCH2Max->text(), m_form->lblCH2Min->text(), m_form->lblCH2PP->text()}), ch2);
    // CH1 is constant, so its MEAN equals its MAX text.
    QCOMPARE(m_form->lblCH1Mean->text(), ch1[0]);
}

// Worked example: 200V/div over 8 divisions is 1600V across 256 levels, or 6.25V per level. With
// the zero line at level 0, level 200 gives 200 × 6.25 = 1250V.
void MeasureTest::meanGroupsThousandsWhereMaxDoesNot()
{
    // Probe 100:1 at 2V/div shows 200V/div: 1600 V full scale. Position 267: the zero line is level 0.
    open(constantCh1(200) +
         QStringList{QStringLiteral("--ch1-probe"), QStringLiteral("2"), QStringLiteral("--ch1-vdiv"),
                     QStringLiteral("7"), QStringLiteral("--ch1-pos"), QStringLiteral("267")});
    QCOMPARE(m_form->lblCh1Div->text(), QStringLiteral("200V/div"));
    m_form->mnuAMxxClick(m_form->mnuAMCh1);
    // MAX is written without thousands grouping, while MEAN below has it.
    QCOMPARE(m_form->lblCH1Max->text(), QStringLiteral("1250.00V"));
    QCOMPARE(m_form->lblCH1Mean->text(), QStringLiteral("1,250.00V"));
    // Swapping the global locale and calling UpdateMeasurements redraws the labels with the German
    // comma and dot, without reopening the file.
    g_FormatSettings = QLocale(QLocale::German, QLocale::Germany);
    m_form->UpdateMeasurements(m_form->FSensor);
    QCOMPARE(m_form->lblCH1Max->text(), QStringLiteral("1250,00V"));
    QCOMPARE(m_form->lblCH1Mean->text(), QStringLiteral("1.250,00V"));
}

// The expected AVG texts match the ring's sum divided by 128. One entry of 100mV reads 0.78mV, and
// five entries read 3.91mV.
void MeasureTest::avgRingOverSteps()
{
    // 100000 samples leave enough recording for the five run steps below.
    open(constantCh1(160) + kSquareCh2 + QStringList{QStringLiteral("--samples"), QStringLiteral("100000")});
    // Choosing the measurement shows the frame again: slot 0 while the ring is empty.
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    QCOMPARE(m_form->lblCH1Mean->text(), QStringLiteral("100.00mV"));
    QCOMPARE(m_form->lblCh1Avg->text(), QStringLiteral("0.78mV")); // 100 / 128
    QCOMPARE(m_form->FMeanHistIndex, 0);

    // Five steps enter five frames (slot 0 again among them).
    LoopTurns turns([&](int turn) {
        if (turn == 5)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    // Five frames have been entered, with slot 0 written again, so the index is 5 and the sum is 5
    // × 100 = 500mV.
    QCOMPARE(m_form->FMeanHistIndex, 5);
    QCOMPARE(m_form->lblCh1Avg->text(), QStringLiteral("3.91mV")); // 500 / 128

    // Showing the same frame again through the menus does not enter it again.
    for (QAction *item : {m_form->mnuDispBoth, m_form->mnuDispBoth, m_form->mnuDispBoth}) m_form->mnuDispxxClick(item);
    QCOMPARE(m_form->lblCh1Avg->text(), QStringLiteral("3.91mV"));
    QCOMPARE(m_form->FMeanHistIndex, 5);

    // Another sensor: a fresh history in the new unit, never a mix.
    m_form->cmbAttachedSensor->setCurrentIndex(1);
    m_form->cmbAttachedSensorSelect();
    QCOMPARE(m_form->lblCH1Mean->text(), QStringLiteral("100.00mG"));
    QCOMPARE(m_form->lblCh1Avg->text(), QStringLiteral("0.78mG"));
    QCOMPARE(m_form->FMeanHistIndex, 1);
}

void MeasureTest::meanOfTheFrameOnScreenExtremesOfTheBlockReadLast()
{
    // A noisy CH1 makes the frame on screen and the next block read differ, so the MEAN source and
    // the MAX/MIN source can be told apart.
    open({QStringLiteral("--ch1-signal"), QStringLiteral("noise"), QStringLiteral("--ch1-amp"), QStringLiteral("100"),
          QStringLiteral("--samples"), QStringLiteral("50000")});
    LoopTurns turns([&](int turn) {
        if (turn == 7)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    // The run's closing re-read put the next frame into the read buffer, not on screen.
    QVERIFY(std::memcmp(m_form->FReadBuf.data(), m_form->FFrame.data(), 2048) != 0);

    // MEAN describes the frame on screen; MAX, MIN and P-P the block read last.
    m_form->mnuAMxxClick(m_form->mnuAMCh1);
    long double sum = 0;
    for (const TSamplePair &pair : m_form->FFrame) sum += 800.0L / 256 * pair.CH1 - 800.0L / 256 * 128;
    // Starting at the opposite ends of the 0..255 range lets the first sample set both extremes.
    int low = 255, high = 0;
    for (const TSamplePair &pair : m_form->FReadBuf) {
        low = std::min<int>(low, pair.CH1);
        high = std::max<int>(high, pair.CH1);
    }
    // MEAN is expected in NumberText's grouped form, while MAX, MIN and P-P use plain printf
    // formatting.
    QCOMPARE(m_form->lblCH1Mean->text(), NumberText(sum / 1024, 2) + QStringLiteral("mV"));
    QCOMPARE(m_form->lblCH1Max->text(), QString::asprintf("%.2fmV", 800.0 / 256 * (high - 128)));
    QCOMPARE(m_form->lblCH1Min->text(), QString::asprintf("%.2fmV", 800.0 / 256 * (low - 128)));
    QCOMPARE(m_form->lblCH1PP->text(), QString::asprintf("%.2fmV", 800.0 / 256 * (high - low)));

    // A read block unlike the frame on screen (here all at 200) decides MAX and MIN alone.
    const QString mean = m_form->lblCH1Mean->text();
    // Level 200 is 72 levels above 128, and 72 × 800/256 = 225mV. FFrame is untouched, so MEAN
    // must keep its earlier text.
    for (TSamplePair &pair : m_form->FReadBuf) pair.CH1 = 200;
    m_form->UpdateFrameStatistics(m_form->FSensor);
    QCOMPARE(m_form->lblCH1Max->text(), QStringLiteral("225.00mV"));
    QCOMPARE(m_form->lblCH1Min->text(), QStringLiteral("225.00mV"));
    QCOMPARE(m_form->lblCH1PP->text(), QStringLiteral("0.00mV"));
    QCOMPARE(m_form->lblCH1Mean->text(), mean);
}

void MeasureTest::labelGroupsFollowTheMenus()
{
    open(constantCh1(160) + kSquareCh2);
    // Counts the labels that are not hidden and whose object name matches any entry of
    // MeasLabelNames, ignoring case.
    auto visible = [&] {
        int n = 0;
        for (const QString &name : MeasLabelNames) {
            const auto labels = m_form->findChildren<QLabel *>();
            for (QLabel *label : labels)
                if (label->objectName().compare(name, Qt::CaseInsensitive) == 0 && !label->isHidden())
                    ++n;
        }
        return n;
    };
    QCOMPARE(visible(), 0);
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    // Ten labels are visible: MAX, MIN, P-P, MEAN and AVG for each of the two channels.
    QCOMPARE(visible(), 10);
    QVERIFY(m_form->mnuAMBoth->isChecked());
    QVERIFY(!m_form->mnuAMNone->isChecked());
    m_form->mnuFFT1Click();
    QVERIFY(m_form->mnuFFT1->isChecked());
    // FFT adds FPEAK and FFTMAX for each channel, giving 14.
    QCOMPARE(visible(), 14);
    m_form->mnuFFT1Click();
    QCOMPARE(visible(), 10);

    // CH2 measured while only CH1 is displayed: the CH2 groups are emptied.
    m_form->mnuDispxxClick(m_form->mnuDispCh1);
    m_form->mnuAMxxClick(m_form->mnuAMCh2);
    // Only CH2's five amplitude labels count as visible, yet their texts are empty because CH2 is
    // not displayed.
    QCOMPARE(visible(), 5);
    QCOMPARE(m_form->lblCH2Max->text(), QString());
    QCOMPARE(m_form->lblCH2Mean->text(), QString());
    QCOMPARE(m_form->lblCh2Avg->text(), QString());

    // None hides everything; the next frame empties the texts.
    m_form->mnuDispxxClick(m_form->mnuDispBoth);
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    QVERIFY(!m_form->lblCH1Max->text().isEmpty());
    m_form->mnuAMxxClick(m_form->mnuAMNone);
    QCOMPARE(visible(), 0);
    // Moving the track bar shows another frame, and that frame is what empties the hidden labels'
    // texts.
    m_form->TrackBar1->setPosition(3);
    for (QLabel *label : {m_form->lblCH1Max, m_form->lblCH1Mean, m_form->lblCh1Avg, m_form->lblCH2PP})
        QCOMPARE(label->text(), QString());
}

// Walks all 32 combinations: four menu modes × CH1 shown × CH2 shown × FFT. Every label is first
// set to "?", so each one must be either filled or emptied by UpdateMeasurements.
void MeasureTest::everyMenuStateFillsOrEmptiesEachGroup()
{
    open(constantCh1(160) + kSquareCh2);
    TForm1 &f = *m_form;
    const std::array<std::array<QLabel *, 5>, 2> amplitude = {
        {{f.lblCH1Max, f.lblCH1Min, f.lblCH1PP, f.lblCH1Mean, f.lblCh1Avg},
         {f.lblCH2Max, f.lblCH2Min, f.lblCH2PP, f.lblCH2Mean, f.lblCh2Avg}}};
    const std::array<std::array<QLabel *, 2>, 2> spectrum = {
        {{f.lblCH1Fpeak, f.lblCH1FMax}, {f.lblCH2Fpeak, f.lblCH2FMax}}};
    for (const TAutoMeasure mode : {TAutoMeasure::None, TAutoMeasure::Ch1, TAutoMeasure::Ch2, TAutoMeasure::Both})
        for (const bool show1 : {false, true})
            for (const bool show2 : {false, true})
                for (const bool fft : {false, true}) {
                    // Identifies the failing combination in messages, for example "menu 2, shown
                    // 01, FFT 1".
                    const QString state = QStringLiteral("menu %1, shown %2%3, FFT %4")
                                              .arg(int(mode))
                                              .arg(int(show1))
                                              .arg(int(show2))
                                              .arg(int(fft));
                    for (QLabel *label : f.findChildren<QLabel *>()) label->setText(QStringLiteral("?"));
                    f.FAutoMeasure = mode;
                    f.FShowCh1 = show1;
                    f.FShowCh2 = show2;
                    f.FCalcFFT = fft;
                    f.UpdateMeasurements(f.FSensor);
                    for (int ch = 0; ch < 2; ++ch) {
                        // A group is filled only when its channel is measured and also displayed.
                        const bool filled = MeasuresChannel(mode, ch) && (ch == 0 ? show1 : show2);
                        // Measuring CH2 alone writes both MEANs after CH1's group was emptied.
                        const bool meanWritten = filled || (mode == TAutoMeasure::Ch2 && ch == 0 && show2);
                        for (QLabel *label : amplitude[size_t(ch)]) {
                            // Index 3 of each row is the MEAN label, which follows meanWritten
                            // instead of filled.
                            const bool expected = label == amplitude[size_t(ch)][3] ? meanWritten : filled;
                            QVERIFY2(label->text() != QStringLiteral("?"), qPrintable(state));
                            QVERIFY2(label->text().isEmpty() != expected,
                                     qPrintable(state + QStringLiteral(": ") + label->objectName()));
                        }
                        for (QLabel *label : spectrum[size_t(ch)])
                            QVERIFY2(label->text().isEmpty() != (filled && fft),
                                     qPrintable(state + QStringLiteral(": ") + label->objectName()));
                    }
                }
}

void MeasureTest::spectrumPeakFromTheSpectrumArrays()
{
    open(constantCh1(160) + kSquareCh2);
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    QCOMPARE(m_form->lblCH1Fpeak->text(), QString());
    m_form->mnuFFT1Click(); // computes the spectrum of the frame; the arrays are then set by hand
    // Every bin is set to -120 so that only the bins set below can win.
    for (auto &ch : g_FFTValues) ch.fill(-120.0);
    g_FFTValues[0][0] = 50.0; // bin 0 is never the peak
    g_FFTValues[0][10] = -3.5; // shared maximum: the lower bin wins
    g_FFTValues[0][20] = -3.5;
    g_FFTValues[1][511] = -7.25;
    g_FFTValues[1][512] = 0.0; // beyond the bins searched
    g_FreqStep = 100.0;
    m_form->UpdateMeasurements(m_form->FSensor);
    // The peak is the lower tied bin, 10. With a step of 100Hz that is 1000Hz, shown as "1.00KHz".
    // FFTMAX has three decimals in dBV.
    QCOMPARE(m_form->lblCH1Fpeak->text(), QStringLiteral("1.00KHz"));
    QCOMPARE(m_form->lblCH1FMax->text(), QStringLiteral("-3.500dBV"));
    // Bin 511 is the last bin searched: 511 × 100 = 51100Hz, shown as "51.10KHz".
    QCOMPARE(m_form->lblCH2Fpeak->text(), QStringLiteral("51.10KHz"));
    QCOMPARE(m_form->lblCH2FMax->text(), QStringLiteral("-7.250dBV"));
    QCOMPARE(g_FreqUnit, QStringLiteral("KHz"));

    // 10 × 99.999 = 999.99Hz stays below 1000, so the unit stays Hz.
    g_FreqStep = 99.999;
    m_form->UpdateMeasurements(m_form->FSensor);
    QCOMPARE(m_form->lblCH1Fpeak->text(), QStringLiteral("999.99Hz"));
    // Off again: the spectrum labels are hidden at once and emptied with the next frame.
    m_form->mnuFFT1Click();
    QVERIFY(m_form->lblCH1Fpeak->isHidden());
    m_form->UpdateMeasurements(m_form->FSensor);
    QCOMPARE(m_form->lblCH1Fpeak->text(), QString());
    QCOMPARE(m_form->lblCH2FMax->text(), QString());
}

QTEST_MAIN(MeasureTest)
#include "MeasureTest.moc"
