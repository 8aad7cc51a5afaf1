#pragma once
// The text of a CSV export of the frame on screen: time, level and physical value of every sample
// for the displayed channel or channels, and, while the spectrum view is on, the frequency and
// level of the 512 spectrum bins on the first 512 sample lines. Built from a snapshot of the main
// window's state, so that the exact bytes can be checked without a window.
#include "recording/Header.h"

#include <QByteArray>
#include <QString>
#include <array>

// The channels written: those of the Waveform menu's checked item.
enum class CsvChannels { Ch1, Ch2, Both };

// Everything the export reads.
struct TCsvSnapshot {
    TFrame Frame{}; // the frame on screen (levels 0..255)
    int FileType = kFileTypeDL; // 0 "DL", any other value "PT"
    TDLHeader DL; // V/div, probe ratio, position, interval index
    TPTHeader PT; // the same for a "PT" recording, with the rate index
    qint32 Sensor = 0; // attached-sensor index 0..6
    CsvChannels Channels = CsvChannels::Both;
    bool SpectrumOn = false; // the spectrum view is on
    std::array<std::array<double, kFrameSamples>, 2> Spectrum{}; // level in dB per bin, CH1 / CH2
    double FreqStep = 0.0; // hertz per spectrum bin
    QString DecimalPoint = QStringLiteral("."); // the user's decimal separator
};

namespace csv {

// Sample lines that carry spectrum fields.
constexpr int kSpectrumLines = 512;

// "," between fields, or ";" when the decimal separator itself is ",".
QString FieldSeparator(const QString &decimalPoint);

// The frequency unit for a sample rate in samples per second: the larger unit only when half the
// rate exceeds one of it. lowerUnitMark is set when a rate of 1000 or more still gets the lower unit.
QString FreqUnitName(double sampleRate, bool &lowerUnitMark);
// "uSec", "mSec" or "Sec" for a sample interval in microseconds.
QString TimeUnitName(double intervalUs);
// Time of sample i (counted from the first sample of the frame) in the unit.
long double SampleTime(const QString &unitName, double intervalUs, int i);
// A sample rate in samples per second expressed in the frequency unit.
long double SampleRateInUnit(double sampleRate, const QString &freqUnit);
// Full scale of a channel (V or G over 8 divisions) for the sensor, stored in the FullScale field of
// the header record of the kind; true when it is below 1.0 (the channel is written in milli units).
bool CalcFullScale(int channel, qint32 sensor, int fileType, TDLHeader &dl, TPTHeader &pt);
// 0 both channels milli, 1 CH1 only, 2 CH2 only, 3 neither.
int UnitMode(bool ch1Milli, bool ch2Milli);

// The sample interval (microseconds) and sample rate (per second) of the recording in the snapshot.
double SampleIntervalUs(const TCsvSnapshot &snapshot);
double SampleRate(const TCsvSnapshot &snapshot);

// The whole file: every line ended by CR LF. Stores the channels' full scales in the snapshot's header
// record of its kind.
QByteArray BuildCsvText(TCsvSnapshot &snapshot);

} // namespace csv
