// The exact bytes of CSV exports: header forms, time and value units, the spectrum columns with
// their frequency units and formats, CR LF line ends and the ";" form under a "," decimal separator.
#include "output/core/CsvText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

namespace {

// Levels in steps of 8 around the zero level 128, so that every value is exact at three decimals.
TCsvSnapshot Snapshot(int fileType, int index, CsvChannels channels)
{
    // Position 127 puts zero at level 128. CH2 is offset by 64 levels. The spectrum values move in
    // steps of 0.25 and 0.125, so they also print exactly with three decimals.
    TCsvSnapshot s;
    s.FileType = fileType;
    s.DL.IntervalIdx = index;
    s.PT.RateIdx = index;
    // Both headers are filled, so either file type finds the same settings.
    s.DL.Pos = s.PT.Pos = {127, 127}; // zero at level 128
    s.Channels = channels;
    for (int i = 0; i < kFrameSamples; ++i) {
        s.Frame[static_cast<size_t>(i)].CH1 = static_cast<quint8>((8 * i) % 256);
        s.Frame[static_cast<size_t>(i)].CH2 = static_cast<quint8>((8 * i + 64) % 256);
        s.Spectrum[0][static_cast<size_t>(i)] = -20.5 - 0.25 * i;
        s.Spectrum[1][static_cast<size_t>(i)] = -90.0 + 0.125 * i;
    }
    return s;
}

void SetRanges(TCsvSnapshot &s, int vdiv1, int att1, int vdiv2, int att2)
{
    // The ranges are written into both kinds' headers, so the result does not depend on which one
    // BuildCsvText reads.
    s.DL.Vdiv = s.PT.Vdiv = {vdiv1, vdiv2};
    s.DL.ProbeAtt = s.PT.ProbeAtt = {att1, att2};
}

QStringList Lines(const QByteArray &bytes)
{
    // Splitting on CR LF leaves an empty last element only if the final line was ended. Removing
    // that element makes list index i match sample line i, with index 0 as the header.
    const QString text = QString::fromUtf8(bytes);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString()) << "the last line ends with CR LF";
    lines.removeLast();
    return lines;
}

std::string Line(const QStringList &lines, int i)
{
    // value() returns an empty string past the end, so a short output fails the comparison instead
    // of crashing the test.
    return lines.value(i).toStdString();
}

} // namespace

TEST(CsvText, OneChannelFileWholeBytes)
{
    // DL at 10 us, probe 1:1 at the first range (0.08 V over 8 divisions): CH1 in mV, 0.3125 mV a level.
    TCsvSnapshot s = Snapshot(0, 0, CsvChannels::Ch1);
    // Level size is 0.08 V / 256 = 0.3125 mV. Sample 1 is level 8: (8 - 128) * 0.3125 = -37.5 mV
    // at 10 us.
    QByteArray expected = "Time[uSec],CH1[coordinate value],CH1[mV]\r\n";
    for (int i = 0; i < kFrameSamples; ++i) {
        const int level = (8 * i) % 256;
        expected += QString::asprintf("%.3f,%d,%.3f\r\n", 10.0 * i, level, (level - 128) * 0.3125).toUtf8();
    }
    const QByteArray bytes = csv::BuildCsvText(s);
    EXPECT_EQ(bytes.toStdString(), expected.toStdString());
    EXPECT_TRUE(
        bytes.startsWith("Time[uSec],CH1[coordinate value],CH1[mV]\r\n0.000,0,-40.000\r\n10.000,8,-37.500\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n10230.000,248,37.500\r\n"));
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("\n"))) << "no empty lines";
}

TEST(CsvText, TimeUnitsFromTheSampleInterval)
{
    struct Case {
        int fileType, index;
        const char *header, *line1, *line2, *last;
    };
    // The header unit follows the sample interval, and times are written in that unit. CH2's
    // values stay the same in every case because the ranges do not change.
    const std::vector<Case> cases = {
        {0, 0, "Time[uSec],CH2[coordinate value],CH2[mV]", "0.000,64,-20.000", "10.000,72,-17.500",
         "10230.000,56,-22.500"},
        {0, 6, "Time[mSec],CH2[coordinate value],CH2[mV]", "0.000,64,-20.000", "1.000,72,-17.500",
         "1023.000,56,-22.500"},
        {0, 15, "Time[Sec],CH2[coordinate value],CH2[mV]", "0.000,64,-20.000", "1.000,72,-17.500",
         "1023.000,56,-22.500"},
        {0, 17, "Time[Sec],CH2[coordinate value],CH2[mV]", "0.000,64,-20.000", "5.000,72,-17.500",
         "5115.000,56,-22.500"},
        {1, 0, "Time[uSec],CH2[coordinate value],CH2[mV]", "0.000,64,-20.000", "0.010,72,-17.500", "10.230,56,-22.500"},
        {1, 15, "Time[mSec],CH2[coordinate value],CH2[mV]", "0.000,64,-20.000", "1.000,72,-17.500",
         "1023.000,56,-22.500"},
    };
    for (const Case &c : cases) {
        TCsvSnapshot s = Snapshot(c.fileType, c.index, CsvChannels::Ch2);
        const QStringList lines = Lines(csv::BuildCsvText(s));
        // A header followed by one line per sample; the last sample sits at index 1024.
        ASSERT_EQ(lines.size(), 1025);
        EXPECT_EQ(Line(lines, 0), c.header) << c.fileType << "/" << c.index;
        EXPECT_EQ(Line(lines, 1), c.line1) << c.fileType << "/" << c.index;
        EXPECT_EQ(Line(lines, 2), c.line2) << c.fileType << "/" << c.index;
        EXPECT_EQ(Line(lines, 1024), c.last) << c.fileType << "/" << c.index;
    }
}

TEST(CsvText, ValueUnitPerChannelFromItsFullScale)
{
    struct Case {
        int sensor, vdiv1, att1, vdiv2, att2;
        CsvChannels channels;
        const char *header, *line2;
        long double fs1, fs2;
    };
    // In these cases full scales of 0.8 and below print in the milli unit, and 1.6 and above print
    // plain. CH1 at 8 V: (8 - 128) * 8 / 256 = -3.75 V.
    const std::vector<Case> cases = {
        // Probe 1:1 at the first range: 0.08 V, milli; 100:1: 8 V, plain volts.
        {0, 0, 0, 0, 0, CsvChannels::Ch1, "Time[uSec],CH1[coordinate value],CH1[mV]", "10.000,8,-37.500", 0.08L, 0.08L},
        {0, 0, 2, 0, 0, CsvChannels::Ch1, "Time[uSec],CH1[coordinate value],CH1[V]", "10.000,8,-3.750", 8.0L, 0.08L},
        // Each channel on its own: CH1 8 V in V, CH2 0.08 V in mV.
        {0, 0, 2, 0, 0, CsvChannels::Both, "Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[V],CH2[mV]",
         "10.000,8,72,-3.750,-17.500", 8.0L, 0.08L},
        {0, 3, 0, 4, 0, CsvChannels::Both, "Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[mV],CH2[V]",
         "10.000,8,72,-375.000,-0.350", 0.8L, 1.6L},
        {0, 0, 0, 0, 0, CsvChannels::Both, "Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[mV],CH2[mV]",
         "10.000,8,72,-37.500,-17.500", 0.08L, 0.08L},
        // The G sensors: 1.6 G plain, 0.16 G in mG.
        {2, 3, 0, 0, 0, CsvChannels::Both, "Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[G],CH2[mG]",
         "10.000,8,72,-0.750,-35.000", 1.6L, 0.16L},
        // Sensor 5 ignores the probe ratio: 0.16 V stays milli where the probe at 10:1 gives 1.6 V.
        {5, 1, 1, 1, 1, CsvChannels::Ch1, "Time[uSec],CH1[coordinate value],CH1[mV]", "10.000,8,-75.000", 0.16L, 0.16L},
        {0, 1, 1, 1, 1, CsvChannels::Ch1, "Time[uSec],CH1[coordinate value],CH1[V]", "10.000,8,-0.750", 1.6L, 1.6L},
    };
    for (const Case &c : cases) {
        TCsvSnapshot s = Snapshot(0, 0, c.channels);
        s.Sensor = c.sensor;
        SetRanges(s, c.vdiv1, c.att1, c.vdiv2, c.att2);
        const QStringList lines = Lines(csv::BuildCsvText(s));
        EXPECT_EQ(Line(lines, 0), c.header) << c.sensor << " " << c.vdiv1 << " " << c.att1;
        EXPECT_EQ(Line(lines, 2), c.line2) << c.sensor << " " << c.vdiv1 << " " << c.att1;
        // BuildCsvText writes the full scale it used back into the snapshot's DL record.
        EXPECT_DOUBLE_EQ(static_cast<double>(s.DL.FullScale[0]), static_cast<double>(c.fs1)) << "stored full scale";
        EXPECT_DOUBLE_EQ(static_cast<double>(s.DL.FullScale[1]), static_cast<double>(c.fs2)) << "stored full scale";
    }
}

TEST(CsvText, FullScaleIsStoredInTheRecordOfTheKind)
{
    TDLHeader dl;
    TPTHeader pt;
    pt.Vdiv = {7, 0};
    pt.ProbeAtt = {0, 2};
    // The arguments are channel, sensor and file type (1, PT). They return true only where the
    // full scale, 0.59 G, is below one, and false for 16, 8 and 118.5.
    EXPECT_FALSE(csv::CalcFullScale(0, 0, 1, dl, pt));
    EXPECT_FALSE(csv::CalcFullScale(1, 0, 1, dl, pt));
    // PT CH1 at range 7 with probe 1:1 gives 16 V. CH2 at range 0 with probe 100:1 gives 0.08 *
    // 100 = 8 V.
    EXPECT_DOUBLE_EQ(static_cast<double>(pt.FullScale[0]), 16.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(pt.FullScale[1]), 8.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(dl.FullScale[0]), 0.001) << "the other kind's record stays";
    EXPECT_FALSE(csv::CalcFullScale(0, 4, 1, dl, pt)); // sensor 4 at range 7: 118.5 G
    EXPECT_TRUE(csv::CalcFullScale(1, 4, 1, dl, pt)); // sensor 4 at range 0: 0.59 G
    // UnitMode turns the two flags into 0..3: a false first flag adds 2 and a false second flag
    // adds 1.
    EXPECT_EQ(csv::UnitMode(true, true), 0);
    EXPECT_EQ(csv::UnitMode(true, false), 1);
    EXPECT_EQ(csv::UnitMode(false, true), 2);
    EXPECT_EQ(csv::UnitMode(false, false), 3);
}

TEST(CsvText, SpectrumColumnsOnTheFirst512SampleLines)
{
    TCsvSnapshot s = Snapshot(0, 0, CsvChannels::Both); // 100 kSa/s
    s.SpectrumOn = true;
    // The step is about 97.66 Hz and prints in KHz with two decimals: bin 1 gives 0.10 and bin 511
    // gives 49.90.
    s.FreqStep = 100000.0 / 1024;
    const QStringList lines = Lines(csv::BuildCsvText(s));
    ASSERT_EQ(lines.size(), 1025);
    EXPECT_EQ(Line(lines, 0),
              "Time[uSec],CH1[coordinate value],CH2[coordinate value],CH1[mV],CH2[mV],FREQ[KHz],CH1[dBV],CH2[dBV]");
    EXPECT_EQ(Line(lines, 1), "0.000,0,64,-40.000,-20.000,0.00,-20.500,-90.000");
    EXPECT_EQ(Line(lines, 2), "10.000,8,72,-37.500,-17.500,0.10,-20.750,-89.875");
    EXPECT_EQ(Line(lines, 3), "20.000,16,80,-35.000,-15.000,0.20,-21.000,-89.750");
    EXPECT_EQ(Line(lines, 512), "5110.000,248,56,37.500,-22.500,49.90,-148.250,-26.125");
    // File lines 514..1025 (samples 512..1023) have no spectrum fields and no empty ones.
    EXPECT_EQ(Line(lines, 513), "5120.000,0,64,-40.000,-20.000");
    EXPECT_EQ(Line(lines, 1024), "10230.000,248,56,37.500,-22.500");
    // Four commas means exactly the five time-domain fields.
    for (int i = 513; i < 1025; ++i) ASSERT_EQ(lines[i].count(QLatin1Char(',')), 4) << "line " << i + 1;
}

TEST(CsvText, FrequencyUnitAndFormatFromTheRate)
{
    struct Case {
        int fileType, index;
        const char *header, *bin1, *bin511;
    };
    // At 2 MSa/s the step is 1953.125 Hz, which prints as 1.953 KHz; bin 511 gives 998.047.
    const std::vector<Case> cases = {
        {1, 0, "FREQ[MHz]", "0.10", "49.90"}, // 100 MSa/s
        {1, 5, "FREQ[KHz]", "1.953", "998.047"}, // 2 MSa/s: 1 MHz is not above one MHz, "%.3f"
        {1, 6, "FREQ[KHz]", "0.977", "499.023"}, // 1 MSa/s
        {0, 0, "FREQ[KHz]", "0.10", "49.90"}, // 100 kSa/s
        {0, 5, "FREQ[Hz]", "1.953", "998.047"}, // 2 kSa/s: the lower unit, "%.3f"
        {0, 6, "FREQ[Hz]", "0.977", "499.023"}, // 1 kSa/s
        {0, 7, "FREQ[Hz]", "0.49", "249.51"}, // 500 Sa/s: below 1000, no mark, "%.2f"
        {0, 13, "FREQ[Hz]", "0.005", "2.495"}, // 5 Sa/s: "%.3f"
        {0, 16, "FREQ[Hz]", "0.0005", "0.2495"}, // 0.5 Sa/s: "%.4f"
    };
    for (const Case &c : cases) {
        TCsvSnapshot s = Snapshot(c.fileType, c.index, CsvChannels::Ch1);
        s.SpectrumOn = true;
        // SampleRate works out the rate from the snapshot's file type and rate index.
        s.FreqStep = csv::SampleRate(s) / 1024;
        const QStringList lines = Lines(csv::BuildCsvText(s));
        const QStringList header = lines.value(0).split(QLatin1Char(','));
        // With one channel the fields are time, coordinate, value and then FREQ, so FREQ is at
        // index 3.
        EXPECT_EQ(header.value(3).toStdString(), c.header) << c.fileType << "/" << c.index;
        EXPECT_EQ(lines.value(2).split(QLatin1Char(',')).value(3).toStdString(), c.bin1)
            << c.fileType << "/" << c.index;
        EXPECT_EQ(lines.value(512).split(QLatin1Char(',')).value(3).toStdString(), c.bin511)
            << c.fileType << "/" << c.index;
    }
}

TEST(CsvText, LevelUnitOfTheSensor)
{
    // Only sensor 0 labels the spectrum in dBV; sensors 1 to 6 use dB.
    for (int sensor = 0; sensor <= 6; ++sensor) {
        TCsvSnapshot s = Snapshot(0, 0, CsvChannels::Ch2);
        s.Sensor = sensor;
        s.SpectrumOn = true;
        s.FreqStep = 100000.0 / 1024;
        const QString header = Lines(csv::BuildCsvText(s)).value(0);
        EXPECT_TRUE(
            header.endsWith(sensor == 0 ? QStringLiteral(",FREQ[KHz],CH2[dBV]") : QStringLiteral(",FREQ[KHz],CH2[dB]")))
            << header.toStdString();
    }
}

TEST(CsvText, CommaDecimalSeparatorSeparatesFieldsWithSemicolons)
{
    TCsvSnapshot s = Snapshot(1, 0, CsvChannels::Both); // PT 10 ns
    // A "," decimal point switches the field separator to ";" so that the fields stay apart.
    s.DecimalPoint = QStringLiteral(",");
    s.SpectrumOn = true;
    s.FreqStep = csv::SampleRate(s) / 1024;
    const QByteArray bytes = csv::BuildCsvText(s);
    EXPECT_TRUE(bytes.startsWith("Time[uSec];CH1[coordinate value];CH2[coordinate value];CH1[mV];CH2[mV];FREQ[MHz];"
                                 "CH1[dBV];CH2[dBV]\r\n"
                                 "0,000;0;64;-40,000;-20,000;0,00;-20,500;-90,000\r\n"
                                 "0,010;8;72;-37,500;-17,500;0,10;-20,750;-89,875\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n10,230;248;56;37,500;-22,500\r\n"));
    // Large numbers carry no thousands separator in either form.
    TCsvSnapshot slow = Snapshot(0, 17, CsvChannels::Ch1); // 5 s
    slow.DecimalPoint = QStringLiteral(",");
    EXPECT_TRUE(csv::BuildCsvText(slow).endsWith("\r\n5115,000;248;37,500\r\n"));
    slow.DecimalPoint = QStringLiteral(".");
    EXPECT_TRUE(csv::BuildCsvText(slow).endsWith("\r\n5115.000,248,37.500\r\n"));
}
