#pragma once
// Fixed lookup tables shared by the whole program, and the records of the message catalogue.
// Every table is zero-based and read-only; read them through At() (platform/Checked.h) where the
// index comes from data.
#include <QString>
#include <QtGlobal>
#include <array>

// Pre-trigger ("PT") recordings, indexed by the header's rate index 0..22.
extern const std::array<QString, 23> PTSampleRateNames;
extern const std::array<double, 23> PTSampleRates; // samples per second
extern const std::array<double, 23> PTSampleIntervalsUs; // microseconds
extern const std::array<QString, 23> PTSampleIntervalNames;
extern const std::array<QString, 23> PTTimeDivNames;

// Data-logger ("DL") recordings, indexed by the header's interval index 0..17.
extern const std::array<QString, 18> DLSampleRateNames;
extern const std::array<double, 18> DLSampleRates; // samples per second
extern const std::array<double, 18> DLSampleIntervalsUs; // microseconds
extern const std::array<QString, 18> DLSampleIntervalNames;
extern const std::array<QString, 18> DLTimeDivNames;

// Units, indexed by the sensor index 0..6.
extern const std::array<QString, 7> SmallUnitNames;
extern const std::array<QString, 7> BigUnitNames;
extern const std::array<QString, 7> BlankLevelTexts;
extern const std::array<QString, 7> DbUnitNames;

// Spectrum level ranges, indexed by the item index of the upper / lower limit combo.
extern const std::array<QString, 7> VoltDbMaxNames;
extern const std::array<qint32, 7> VoltDbMaxValues;
extern const std::array<QString, 7> VoltDbMinNames;
extern const std::array<qint32, 7> VoltDbMinValues;
extern const std::array<QString, 7> SensorDbMaxNames;
extern const std::array<qint32, 7> SensorDbMaxValues;
extern const std::array<QString, 7> SensorDbMinNames;
extern const std::array<qint32, 7> SensorDbMinValues;

// Vertical ranges per division and the full scale of 8 divisions in mV / mG.
// The probe tables are indexed by range index + 3 x probe-ratio index.
extern const std::array<QString, 14> ProbeDivNames;
extern const std::array<quint32, 14> ProbeFullScalesMilli;
extern const std::array<QString, 8> Sensor1DivNames;
extern const std::array<quint32, 8> Sensor1FullScalesMilli;
extern const std::array<QString, 8> Sensor2DivNames;
extern const std::array<quint32, 8> Sensor2FullScalesMilli;
extern const std::array<QString, 8> Sensor3DivNames;
extern const std::array<quint32, 8> Sensor3FullScalesMilli;
extern const std::array<QString, 8> Sensor4DivNames;
extern const std::array<double, 8> Sensor4FullScalesMilli;

// Full scale of 8 divisions in V (probe at 1:1) or G, indexed by the range index 0..7.
extern const std::array<double, 8> ProbeFullScales;
extern const std::array<double, 8> Sensor1FullScales;
extern const std::array<double, 8> Sensor2FullScales;
extern const std::array<double, 8> Sensor3FullScales;
extern const std::array<double, 8> Sensor4FullScales;

// Header codes.
extern const std::array<QString, 2> CouplingNames;
extern const std::array<QString, 3> ProbeAttNames;
extern const std::array<qint32, 3> ProbeAttFactors;
extern const std::array<QString, 4> TrigSettingIds; // message ids
extern const std::array<QString, 4> TrigChannelIds; // message ids
extern const std::array<QString, 3> TrigEdgeIds; // message ids
extern const std::array<QString, 11> MeasStatusCodes;

// Section names of the extended parameter file, in the order they are written.
extern const std::array<QString, 3> ExPrmSectionNames;

// Component names that language-file sections are applied to by key position.
// Some differ from the component names in letter case: look components up ignoring case.
extern const std::array<QString, 14> MeasLabelNames;
extern const std::array<QString, 21> MenuNames;
extern const std::array<QString, 3> TabNames;
extern const std::array<QString, 12> MeasTabNames;
extern const std::array<QString, 8> MarkerTabNames;
extern const std::array<QString, 12> InfoTabNames;
extern const std::array<QString, 14> CtrlPanelNames;
extern const std::array<QString, 3> FFTFormNames;
extern const std::array<QString, 6> PrtPreviewNames;

// One slot of the message catalogue.
struct TLangMsg {
    QString Id;
    QString Text;
    qint32 Flag = -1; // -1 while the id has no text, 0 once a text was set
};

// One entry of the catalogue's compact lookup table.
struct TFastMsg {
    QString Id;
    QString Text;
};

// What the language loader found.
struct TParamFiles {
    QString FileName; // full path of the language file read; empty for built-in English
    bool Loaded = false; // a language file was read
    QString Name; // the language name, "English" when none
};
