/*
 * Defines the fixed tables that MyTables.h declares. Most of them are parallel arrays that share
 * an index, such as a name beside its numeric value, so the nth entries of a group describe the
 * same setting and the group's arrays must keep the same length and order. The numbers use the
 * units the header gives: samples per second, microseconds, mV or mG, V or G, and dB. The
 * component-name tables are matched to language-file section keys by position, so the order of
 * their entries is part of their meaning.
 */
#include "common/MyTables.h"

// Entry i pairs with PTSampleRates[i] and the other PT tables at i; for example, index 7 is "500
// KSa/s" beside 500000.
const std::array<QString, 23> PTSampleRateNames = {
    "100 MSa/s", "50 MSa/s",  "20 MSa/s", "10 MSa/s", "5 MSa/s",  "2 MSa/s", "1 MSa/s", "500 KSa/s",
    "200 KSa/s", "100 KSa/s", "50 KSa/s", "20 KSa/s", "10 KSa/s", "5 KSa/s", "2 KSa/s", "1 KSa/s",
    "500 Sa/s",  "200 Sa/s",  "100 Sa/s", "50 Sa/s",  "20 Sa/s",  "10 Sa/s", "5 Sa/s"};
// Each rate times the matching entry of PTSampleIntervalsUs is one million microseconds: 100000000
// × 0.01 at index 0, down to 5 × 200000 at index 22.
const std::array<double, 23> PTSampleRates = {
    100000000, 50000000, 20000000, 10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000,
    10000,     5000,     2000,     1000,     500,     200,     100,     50,     20,     10,     5};
const std::array<double, 23> PTSampleIntervalsUs = {0.01, 0.02, 0.05,  0.1,   0.2,   0.5,    1,     2,
                                                    5,    10,   20,    50,    100,   200,    500,   1000,
                                                    2000, 5000, 10000, 20000, 50000, 100000, 200000};
const std::array<QString, 23> PTSampleIntervalNames = {
    "10ns",  "20ns",  "50ns",  "100ns", "200ns", "500ns", "1us",  "2us",  "5us",  "10us",  "20us", "50us",
    "100us", "200us", "500us", "1ms",   "2ms",   "5ms",   "10ms", "20ms", "50ms", "100ms", "200ms"};
// Each time/div equals 50 of the matching sample intervals: index 0 is 500 ns/div with a 10 ns
// interval, and index 22 is 10 s/div with a 200 ms interval.
const std::array<QString, 23> PTTimeDivNames = {
    "500ns/div", "1us/div",   "2.5us/div", "5us/div",   "10us/div", "25us/div", "50us/div", "100us/div",
    "250us/div", "500us/div", "1ms/div",   "2.5ms/div", "5ms/div",  "10ms/div", "25ms/div", "50ms/div",
    "100ms/div", "250ms/div", "500ms/div", "1s/div",    "2.5s/div", "5s/div",   "10s/div"};

// The DL group keeps the same pairing as the PT group: rate × interval is 1,000,000 us (0.2 Sa/s
// with 5000000 us), and each time/div is 50 intervals (250 s/div with 5 s).
const std::array<QString, 18> DLSampleRateNames = {
    "100 KSa/s", "50 KSa/s", "20 KSa/s", "10 KSa/s", "5 KSa/s", "2 KSa/s", "1 KSa/s", "500 Sa/s", "200 Sa/s",
    "100 Sa/s",  "50 Sa/s",  "20 Sa/s",  "10 Sa/s",  "5 Sa/s",  "2 Sa/s",  "1 Sa/s",  "0.5 Sa/s", "0.2 Sa/s"};
const std::array<double, 18> DLSampleRates = {100000, 50000, 20000, 10000, 5000, 2000, 1000, 500, 200,
                                              100,    50,    20,    10,    5,    2,    1,    0.5, 0.2};
const std::array<double, 18> DLSampleIntervalsUs = {10,     20,     50,     100,     200,     500,
                                                    1000,   2000,   5000,   10000,   20000,   50000,
                                                    100000, 200000, 500000, 1000000, 2000000, 5000000};
const std::array<QString, 18> DLSampleIntervalNames = {"10us",  "20us",  "50us",  "100us", "200us", "500us",
                                                       "1ms",   "2ms",   "5ms",   "10ms",  "20ms",  "50ms",
                                                       "100ms", "200ms", "500ms", "1s",    "2s",    "5s"};
const std::array<QString, 18> DLTimeDivNames = {
    "500us/div", "1ms/div", "2.5ms/div", "5ms/div", "10ms/div", "25ms/div", "50ms/div", "100ms/div", "250ms/div",
    "500ms/div", "1s/div",  "2.5s/div",  "5s/div",  "10s/div",  "25s/div",  "50s/div",  "100s/div",  "250s/div"};

// Sensor indexes 0, 5 and 6 read in volts and 1 to 4 in gauss; all four unit tables must agree at
// each index.
const std::array<QString, 7> SmallUnitNames = {"mV", "mG", "mG", "mG", "mG", "mV", "mV"};
const std::array<QString, 7> BigUnitNames = {"V", "G", "G", "G", "G", "V", "V"};
const std::array<QString, 7> BlankLevelTexts = {"--V", "--G", "--G", "--G", "--G", "--V", "--V"};
// Only sensor index 0 uses dBV; every other index uses plain dB.
const std::array<QString, 7> DbUnitNames = {"dBV", "dB", "dB", "dB", "dB", "dB", "dB"};

// Each name shares its index with the value array that follows it; the limits step by 10 dB across
// the seven combo items.
const std::array<QString, 7> VoltDbMaxNames = {"-20 dB", "-10 dB", "0 dB", "10 dB", "20 dB", "30 dB", "40 dB"};
const std::array<qint32, 7> VoltDbMaxValues = {-20, -10, 0, 10, 20, 30, 40};
const std::array<QString, 7> VoltDbMinNames = {"-120 dB", "-110 dB", "-100 dB", "-90 dB", "-80 dB", "-70 dB", "-60 dB"};
const std::array<qint32, 7> VoltDbMinValues = {-120, -110, -100, -90, -80, -70, -60};
const std::array<QString, 7> SensorDbMaxNames = {"100 dB", "110 dB", "120 dB", "130 dB", "140 dB", "150 dB", "160 dB"};
const std::array<qint32, 7> SensorDbMaxValues = {100, 110, 120, 130, 140, 150, 160};
const std::array<QString, 7> SensorDbMinNames = {"0 dB", "10 dB", "20 dB", "30 dB", "40 dB", "50 dB", "60 dB"};
const std::array<qint32, 7> SensorDbMinValues = {0, 10, 20, 30, 40, 50, 60};

// The entry is range index + 3 × probe-ratio index. Range 0 at the second ratio is entry 3
// (100mV/div, ten times 10mV), and range 7 at the third ratio is entry 13 (200V/div, a hundred
// times 2V/div).
const std::array<QString, 14> ProbeDivNames = {"10mV/div",  "20mV/div", "50mV/div", "100mV/div", "200mV/div",
                                               "500mV/div", "1V/div",   "2V/div",   "5V/div",    "10V/div",
                                               "20V/div",   "50V/div",  "100V/div", "200V/div"};
// Each full scale is eight divisions in mV: 10mV/div gives 80, and 200V/div gives 1600000.
const std::array<quint32, 14> ProbeFullScalesMilli = {80,    160,   400,   800,    1600,   4000,   8000,
                                                      16000, 40000, 80000, 160000, 400000, 800000, 1600000};
const std::array<QString, 8> Sensor1DivNames = {"10mG/div",  "20mG/div",  "50mG/div", "100mG/div",
                                                "200mG/div", "500mG/div", "1G/div",   "2G/div"};
const std::array<quint32, 8> Sensor1FullScalesMilli = {80, 160, 400, 800, 1600, 4000, 8000, 16000};
// Each sensor's milli full scale is eight times its per-division name: 20mG/div gives 160, and
// 4G/div gives 32000.
const std::array<QString, 8> Sensor2DivNames = {"20mG/div",  "40mG/div", "100mG/div", "200mG/div",
                                                "400mG/div", "1G/div",   "2G/div",    "4G/div"};
const std::array<quint32, 8> Sensor2FullScalesMilli = {160, 320, 800, 1600, 3200, 8000, 16000, 32000};
const std::array<QString, 8> Sensor3DivNames = {"40mG/div",  "80mG/div", "200mG/div", "400mG/div",
                                                "800mG/div", "2G/div",   "4G/div",    "8G/div"};
const std::array<quint32, 8> Sensor3FullScalesMilli = {320, 640, 1600, 3200, 6400, 16000, 32000, 64000};
const std::array<QString, 8> Sensor4DivNames = {"74.07mG/div", "148.2mG/div", "370.4mG/div", "740.7mG/div",
                                                "1.481G/div",  "3.704G/div",  "7.407G/div",  "14.81G/div"};
// These are doubles because the scales are not whole milligauss: 74.07mG/div × 8 is about 592.59.
const std::array<double, 8> Sensor4FullScalesMilli = {592.59,   1185.19,  2962.96,  5925.93,
                                                      11851.85, 29629.63, 59259.26, 118518.51};

// These are the milli full scales divided by 1000. ProbeFullScales matches ProbeFullScalesMilli
// entries 0..7, the 1:1 ranges.
const std::array<double, 8> ProbeFullScales = {0.08, 0.16, 0.4, 0.8, 1.6, 4, 8, 16};
const std::array<double, 8> Sensor1FullScales = {0.08, 0.16, 0.4, 0.8, 1.6, 4, 8, 16};
const std::array<double, 8> Sensor2FullScales = {0.16, 0.32, 0.8, 1.6, 3.2, 8, 16, 32};
const std::array<double, 8> Sensor3FullScales = {0.32, 0.64, 1.6, 3.2, 6.4, 16, 32, 64};
const std::array<double, 8> Sensor4FullScales = {0.59259,  1.18519,  2.96296,  5.92593,
                                                 11.85185, 29.62963, 59.25926, 118.51851};

const std::array<QString, 2> CouplingNames = {"DC", "AC"};
// ProbeAttNames[i] names ProbeAttFactors[i]; the three ratios are in the same order as the
// probe-range offsets of 0, 3 and 6.
const std::array<QString, 3> ProbeAttNames = {"1:1", "10:1", "100:1"};
const std::array<qint32, 3> ProbeAttFactors = {1, 10, 100};
// These ids belong to the MHIS, MHIC and MHIE catalogue families, which have ten slots each in
// Locale.cpp. GetMsg returns their current texts, or an empty string for an id that has no text.
const std::array<QString, 4> TrigSettingIds = {"MHIS0001", "MHIS0002", "MHIS0003", "MHIS0004"};
const std::array<QString, 4> TrigChannelIds = {"MHIC0001", "MHIC0002", "MHIC0003", "MHIC0004"};
const std::array<QString, 3> TrigEdgeIds = {"MHIE0001", "MHIE0002", "MHIE0003"};
const std::array<QString, 11> MeasStatusCodes = {"OK", "TR", "TE", "IR", "OV", "OS", "OF", "CO", "CP", "CQ", "CR"};

const std::array<QString, 3> ExPrmSectionNames = {"Window state", "Attached device", "FFT viewer"};

// Entries are matched to section keys by position, so inserting or reordering one shifts every
// later caption. The seven CH1 labels come before the seven CH2 labels, in the same measurement
// order.
const std::array<QString, 14> MeasLabelNames = {"lblCH1Max",   "lblCH1Min",  "lblCH1PP",    "lblCH1Mean", "lblCH1Avg",
                                                "lblCH1Fpeak", "lblCH1FMax", "lblCH2Max",   "lblCH2Min",  "lblCH2PP",
                                                "lblCH2Mean",  "lblCH2Avg",  "lblCH2Fpeak", "lblCH2FMax"};
const std::array<QString, 21> MenuNames = {
    "menuDataFile", "menuFileOpen", "mnuPrint",    "mnuExit",     "mnuPrtNormal",    "mnuPrtInverse", "mnuCSV",
    "menuWavDisp",  "mnuDispCh1",   "mnuDispCh2",  "mnuDispBoth", "menuAutoMeasure", "mnuAMNone",     "mnuAMCH1",
    "mnuAMCH2",     "mnuAMBoth",    "menuWavCalc", "mnuWCNone",   "mnuFFT1",         "mnuXY1",        "mnuLang"};
const std::array<QString, 3> TabNames = {"TabMeasurement", "TabMarkers", "TabInfo"};
const std::array<QString, 12> MeasTabNames = {"Label28", "Label29", "Label22", "Label31", "Label32", "Label30",
                                              "Label21", "Label23", "Label24", "Label25", "Label26", "Label27"};
const std::array<QString, 8> MarkerTabNames = {"lblL1", "lblL2", "lblDX", "lblFreq",
                                               "lblL3", "lblL4", "lblDY", "cmbCursor"};
// "label35" is the lower-case entry here; it still matches because components are looked up
// ignoring case.
const std::array<QString, 12> InfoTabNames = {"Label19", "Label20", "Label10", "Label2",  "Label33", "Label15",
                                              "Label13", "Label14", "Label16", "Label17", "Label18", "label35"};
const std::array<QString, 14> CtrlPanelNames = {"Label1",  "CheckBox1", "chkTrigSerch", "chkTrigDisp", "Label3",
                                                "Label7",  "Label8",    "Label9",       "Label12",     "Label11",
                                                "Button2", "cmbTrig",   "cmbTrigEdge",  "cmbTrigMode"};
const std::array<QString, 3> FFTFormNames = {"frmFFTViewer", "Label1", "chkFilOn"};
const std::array<QString, 6> PrtPreviewNames = {"GroupBox1", "btnPrint", "btnCancel",
                                                "btnBack",   "btnNext",  "lblComment"};
