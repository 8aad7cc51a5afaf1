/*
 * Checks the lookup tables of common/MyTables.h against each other and against their own texts,
 * not against full fixed lists. For the PT and DL kinds, the rates, intervals, rate names and
 * time/div names are parsed and multiplied against each other. Probe and sensor full scales are
 * compared in base units, in thousandths and against their per-division texts. Unit, blank-level
 * and dB tables are checked for each sensor index from 0 to 6, and a few header codes and widget
 * names are spot-checked at fixed indices.
 */
#include "common/MyTables.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

// Each time/div text is 50 sample intervals and each rate the inverse of its interval.
TEST(MyTables, RateTablesAgreeWithEachOther)
{
    // One row per recording kind, holding pointers into its four parallel tables; their shared
    // length is taken from the rate table.
    struct Kind {
        const char *name;
        const double *rates;
        const double *intervals;
        const QString *rateNames;
        const QString *divNames;
        size_t size;
    };
    const Kind kinds[] = {
        {"PT", PTSampleRates.data(), PTSampleIntervalsUs.data(), PTSampleRateNames.data(), PTTimeDivNames.data(),
         PTSampleRates.size()},
        {"DL", DLSampleRates.data(), DLSampleIntervalsUs.data(), DLSampleRateNames.data(), DLTimeDivNames.data(),
         DLSampleRates.size()},
    };
    // A time/div text is a number and a time unit, such as "5ms/div". A rate text is a number, a
    // space and an optional M or K prefix before "Sa/s".
    const QRegularExpression div(R"(^([0-9.]+)(ns|us|ms|s)/div$)");
    const QRegularExpression rate(R"(^([0-9.]+) (M|K|)Sa/s$)");
    for (const Kind &k : kinds) {
        for (size_t i = 0; i < k.size; ++i) {
            SCOPED_TRACE(std::string(k.name) + " index " + std::to_string(i));
            // Intervals are in microseconds, so rate times interval is 1e6: 100000 Sa/s pairs with
            // a 10 us interval.
            EXPECT_NEAR(k.rates[i] * k.intervals[i], 1e6, 1e-6);
            const auto d = div.match(k.divNames[i]);
            ASSERT_TRUE(d.hasMatch());
            // Converts the div text's unit to microseconds, e.g. "ms" multiplies by 1000.
            const double scale = d.captured(2) == "ns" ? 1e-3
                : d.captured(2) == "us"                ? 1.0
                : d.captured(2) == "ms"                ? 1e3
                                                       : 1e6;
            // One division spans 50 sample intervals, so a 10 us interval needs "500us/div".
            EXPECT_NEAR(d.captured(1).toDouble() * scale, 50 * k.intervals[i], 1e-9);
            const auto r = rate.match(k.rateNames[i]);
            ASSERT_TRUE(r.hasMatch());
            const double factor = r.captured(2) == "M" ? 1e6 : r.captured(2) == "K" ? 1e3 : 1.0;
            EXPECT_DOUBLE_EQ(r.captured(1).toDouble() * factor, k.rates[i]);
        }
    }
    EXPECT_EQ(PTSampleIntervalNames[0], "10ns");
    EXPECT_EQ(PTSampleIntervalNames[22], "200ms");
    EXPECT_EQ(DLSampleIntervalNames[17], "5s");
    EXPECT_EQ(DLSampleRateNames[16], "0.5 Sa/s");
}

TEST(MyTables, ProbeRangesStepByTenEveryThreeEntries)
{
    // Index 13 reads 200 V per division; eight divisions make 1600 V, which is 1600000 in
    // thousandths.
    EXPECT_EQ(ProbeDivNames[7 + 3 * 2], "200V/div");
    EXPECT_EQ(ProbeFullScalesMilli[7 + 3 * 2], 1600000u);
    EXPECT_EQ(ProbeDivNames[0 + 3 * 1], "100mV/div");
    // The loop stops three short of the end so that i + 3 stays in range.
    for (size_t i = 0; i + 3 < ProbeFullScalesMilli.size(); ++i)
        EXPECT_EQ(ProbeFullScalesMilli[i + 3], 10 * ProbeFullScalesMilli[i]) << i;
}

// The base-unit full scales are the thousandths tables divided by 1000 (sensor 4 to five digits).
TEST(MyTables, FullScalesMatchTheirThousandths)
{
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(ProbeFullScales[i] * 1000, ProbeFullScalesMilli[i]);
        EXPECT_DOUBLE_EQ(Sensor1FullScales[i] * 1000, Sensor1FullScalesMilli[i]);
        EXPECT_DOUBLE_EQ(Sensor2FullScales[i] * 1000, Sensor2FullScalesMilli[i]);
        EXPECT_DOUBLE_EQ(Sensor3FullScales[i] * 1000, Sensor3FullScalesMilli[i]);
        // Sensor 4 values carry five digits, so multiplying by 1000 only comes near its
        // thousandths value.
        EXPECT_NEAR(Sensor4FullScales[i] * 1000, Sensor4FullScalesMilli[i], 1e-6);
        // Each per-division text times 8 divisions is the full scale (sensor 4's texts are rounded).
        const QString *names[] = {&ProbeDivNames[i], &Sensor1DivNames[i], &Sensor2DivNames[i], &Sensor3DivNames[i],
                                  &Sensor4DivNames[i]};
        const double milli[] = {double(ProbeFullScalesMilli[i]), double(Sensor1FullScalesMilli[i]),
                                double(Sensor2FullScalesMilli[i]), double(Sensor3FullScalesMilli[i]),
                                Sensor4FullScalesMilli[i]};
        for (int t = 0; t < 5; ++t) {
            QString text = *names[t];
            text.chop(4); // "/div"
            const bool small = text.endsWith("mV") || text.endsWith("mG");
            // The unit is stripped before parsing. "74.07mG/div" becomes 74.07 thousandths per
            // division, and times 8 that is 592.56, within 0.05 percent (0.296) of 592.59.
            // "200V/div" becomes 200 times 1000.
            text.chop(small ? 2 : 1);
            const double perDiv = text.toDouble() * (small ? 1 : 1000);
            EXPECT_NEAR(perDiv * 8, milli[t], milli[t] * 0.0005) << names[t]->toStdString();
        }
    }
    EXPECT_DOUBLE_EQ(Sensor4FullScales[0], 0.59259);
    EXPECT_DOUBLE_EQ(Sensor4FullScalesMilli[0], 592.59);
}

TEST(MyTables, SensorUnitsAndDbRanges)
{
    // Sensors 0, 5 and 6 use volts and the rest use G; only sensor 0 has the "dBV" dB unit.
    const char *small[] = {"mV", "mG", "mG", "mG", "mG", "mV", "mV"};
    const char *big[] = {"V", "G", "G", "G", "G", "V", "V"};
    const char *blank[] = {"--V", "--G", "--G", "--G", "--G", "--V", "--V"};
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(SmallUnitNames[s], small[s]) << s;
        EXPECT_EQ(BigUnitNames[s], big[s]) << s;
        EXPECT_EQ(BlankLevelTexts[s], blank[s]) << s;
        EXPECT_EQ(DbUnitNames[s], s == 0 ? "dBV" : "dB") << s;
    }
    const std::array<QString, 7> *names[] = {&VoltDbMaxNames, &VoltDbMinNames, &SensorDbMaxNames, &SensorDbMinNames};
    const std::array<qint32, 7> *values[] = {&VoltDbMaxValues, &VoltDbMinValues, &SensorDbMaxValues,
                                             &SensorDbMinValues};
    // Each dB table starts at its value here and steps by 10 per index, and each name is the value
    // followed by " dB". For example, index 2 of the volt minimum table is -100, named "-100 dB".
    const qint32 first[] = {-20, -120, 100, 0};
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ((*values[t])[i], first[t] + 10 * i) << t << " " << i;
            EXPECT_EQ((*names[t])[i], QString("%1 dB").arg((*values[t])[i])) << t << " " << i;
        }
}

TEST(MyTables, HeaderCodesAndNameLists)
{
    // Spot-checks single entries of the header code, probe, coupling, status and widget name lists
    // at fixed indices.
    EXPECT_EQ(TrigChannelIds[3], "MHIC0004");
    EXPECT_EQ(TrigSettingIds[3], "MHIS0004");
    EXPECT_EQ(TrigEdgeIds[2], "MHIE0003");
    EXPECT_EQ(ProbeAttFactors, (std::array<qint32, 3>{1, 10, 100}));
    EXPECT_EQ(ProbeAttNames[2], "100:1");
    EXPECT_EQ(CouplingNames[1], "AC");
    EXPECT_EQ(MeasStatusCodes[0], "OK");
    EXPECT_EQ(MeasStatusCodes[10], "CR");
    EXPECT_EQ(ExPrmSectionNames[1], "Attached device");
    EXPECT_EQ(MenuNames[13], "mnuAMCH1");
    EXPECT_EQ(MenuNames[20], "mnuLang");
    EXPECT_EQ(InfoTabNames[11], "label35");
    EXPECT_EQ(MeasLabelNames[4], "lblCH1Avg");
    EXPECT_EQ(MeasLabelNames[7], "lblCH2Max");
    EXPECT_EQ(CtrlPanelNames[2], "chkTrigSerch");
    EXPECT_EQ(MarkerTabNames[7], "cmbCursor");
    EXPECT_EQ(FFTFormNames[0], "frmFFTViewer");
    EXPECT_EQ(PrtPreviewNames[5], "lblComment");
}
