/*
 * Builds the CSV export from a snapshot: the recording's interval and rate tables pick the time
 * and frequency units, each channel's full scale decides whether its values are written in milli
 * units, and a header line plus one line per frame sample are joined with the locale-dependent
 * separator. Table lookups go through At, so an out-of-range index throws RangeError.
 */
#include "output/core/CsvText.h"

#include "common/MyTables.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"
#include "recording/ValueFormat.h"

#include <QStringList>

namespace csv {

namespace {

constexpr double kMega = 1000000.0;
constexpr double kKilo = 1000.0;
const QString kCoordinate = QStringLiteral("[coordinate value]");

QString ChannelName(int channel)
{
    return channel == 0 ? QStringLiteral("CH1") : QStringLiteral("CH2");
}

// Digits after the decimal separator of the bin frequencies.
int FrequencyDecimals(bool lowerUnitMark, long double ru)
{
    if (lowerUnitMark)
        return 3;
    if (ru >= 10.0L)
        return 2;
    if (ru >= 1.0L)
        return 3;
    return 4;
}

} // namespace

QString FieldSeparator(const QString &decimalPoint)
{
    return decimalPoint == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

QString FreqUnitName(double sampleRate, bool &lowerUnitMark)
{
    const double half = sampleRate / 2.0;
    // lowerUnitMark is only ever set, never cleared, so the caller must start it false. E.g.
    // 1,000,000 has half 500,000, not above a million, so it gets "KHz" and the mark; 5,000,000
    // gets "MHz".
    if (sampleRate >= kMega) {
        if (half > kMega)
            return QStringLiteral("MHz");
        lowerUnitMark = true;
        return QStringLiteral("KHz");
    }
    if (sampleRate >= kKilo) {
        if (half > kKilo)
            return QStringLiteral("KHz");
        lowerUnitMark = true;
        return QStringLiteral("Hz");
    }
    return QStringLiteral("Hz");
}

QString TimeUnitName(double intervalUs)
{
    if (intervalUs < kKilo)
        return QStringLiteral("uSec");
    if (intervalUs < kMega)
        return QStringLiteral("mSec");
    return QStringLiteral("Sec");
}

long double SampleTime(const QString &unitName, double intervalUs, int i)
{
    const long double t = static_cast<long double>(i) * static_cast<long double>(intervalUs);
    // E.g. an interval of 2000 us (unit mSec) at i = 3 gives 6000 * 0.001 = 6.
    if (unitName == QLatin1String("mSec"))
        return t * 0.001L;
    if (unitName == QLatin1String("Sec"))
        return t * 0.000001L;
    return t;
}

long double SampleRateInUnit(double sampleRate, const QString &freqUnit)
{
    const long double rate = sampleRate;
    if (freqUnit == QLatin1String("MHz"))
        return rate / 1000000.0L;
    if (freqUnit == QLatin1String("KHz"))
        return rate / 1000.0L;
    return rate;
}

bool CalcFullScale(int channel, qint32 sensor, int fileType, TDLHeader &dl, TPTHeader &pt)
{
    const bool isDL = fileType == kFileTypeDL;
    const qint32 v = isDL ? At(dl.Vdiv, channel) : At(pt.Vdiv, channel);
    const qint32 a = isDL ? At(dl.ProbeAtt, channel) : At(pt.ProbeAtt, channel);
    long double fs;
    switch (sensor) {
    // Sensor 0 is the probe: its full scale times the attenuation factor; sensors 1..4 have their
    // own tables, and any other index falls back to the unattenuated probe scale.
    case 0:
        fs = static_cast<long double>(At(ProbeAttFactors, a)) * At(ProbeFullScales, v);
        break;
    case 1:
        fs = At(Sensor1FullScales, v);
        break;
    case 2:
        fs = At(Sensor2FullScales, v);
        break;
    case 3:
        fs = At(Sensor3FullScales, v);
        break;
    case 4:
        fs = At(Sensor4FullScales, v);
        break;
    default:
        fs = At(ProbeFullScales, v);
        break;
    }
    (isDL ? At(dl.FullScale, channel) : At(pt.FullScale, channel)) = fs;
    return fs < 1.0L;
}

int UnitMode(bool ch1Milli, bool ch2Milli)
{
    if (ch1Milli)
        return ch2Milli ? 0 : 1;
    return ch2Milli ? 2 : 3;
}

double SampleIntervalUs(const TCsvSnapshot &s)
{
    return s.FileType == kFileTypeDL ? At(DLSampleIntervalsUs, s.DL.IntervalIdx)
                                     : At(PTSampleIntervalsUs, s.PT.RateIdx);
}

double SampleRate(const TCsvSnapshot &s)
{
    return s.FileType == kFileTypeDL ? At(DLSampleRates, s.DL.IntervalIdx) : At(PTSampleRates, s.PT.RateIdx);
}

QByteArray BuildCsvText(TCsvSnapshot &s)
{
    const QString sep = FieldSeparator(s.DecimalPoint);
    bool lowerUnitMark = false;
    const QString freqUnit = FreqUnitName(s.FreqStep * kFrameSamples, lowerUnitMark);
    const double intervalUs = SampleIntervalUs(s);
    const QString timeUnit = TimeUnitName(intervalUs);

    // Plain values (V or G, the probe ratio applied for the probe).
    TWaveValues values{};
    FrameToValues(s.Frame, s.FileType == kFileTypeDL ? kFileTypeDL : kFileTypePT, s.DL, s.PT, s.Sensor, true,
                  kGraphHeight, values);

    // Both channels' full scales are computed and stored even when only one channel is exported.
    const int mode = UnitMode(CalcFullScale(0, s.Sensor, s.FileType, s.DL, s.PT),
                              CalcFullScale(1, s.Sensor, s.FileType, s.DL, s.PT));
    // Decodes the mode back into per-channel flags, e.g. mode 1 gives {true, false}: CH1 values
    // are multiplied by 1000 and labelled with the sensor's small unit.
    const std::array<bool, 2> milli = {mode == 0 || mode == 1, mode == 0 || mode == 2};
    auto unitOf = [&](int c) {
        return milli[static_cast<size_t>(c)] ? At(SmallUnitNames, s.Sensor) : At(BigUnitNames, s.Sensor);
    };

    QList<int> channels;
    // Both gives channel 0 then 1; Ch1 or Ch2 gives just that one, which fixes the column order in
    // the header and in every row.
    if (s.Channels != CsvChannels::Ch2)
        channels << 0;
    if (s.Channels != CsvChannels::Ch1)
        channels << 1;

    // Column order: time, raw levels per channel, physical values per channel, then, with the
    // spectrum on, the frequency and dB per channel.
    QStringList header{QStringLiteral("Time[%1]").arg(timeUnit)};
    for (int c : channels) header << ChannelName(c) + kCoordinate;
    for (int c : channels) header << QStringLiteral("%1[%2]").arg(ChannelName(c), unitOf(c));
    if (s.SpectrumOn) {
        header << QStringLiteral("FREQ[%1]").arg(freqUnit);
        for (int c : channels) header << QStringLiteral("%1[%2]").arg(ChannelName(c), At(DbUnitNames, s.Sensor));
    }

    const QString lineEnd = QStringLiteral("\r\n");
    QString text = header.join(sep) + lineEnd;
    const long double ru = SampleRateInUnit(SampleRate(s), freqUnit);
    const int freqDecimals = FrequencyDecimals(lowerUnitMark, ru);
    for (int i = 0; i < kFrameSamples; ++i) {
        const TSamplePair &pair = s.Frame[static_cast<size_t>(i)];
        QStringList fields{FixedText(SampleTime(timeUnit, intervalUs, i), 3, s.DecimalPoint)};
        for (int c : channels) fields << QString::number(c == 0 ? pair.CH1 : pair.CH2);
        for (int c : channels) {
            const long double factor = milli[static_cast<size_t>(c)] ? 1000.0L : 1.0L;
            fields << FixedText(values[static_cast<size_t>(c)][static_cast<size_t>(i)] * factor, 3, s.DecimalPoint);
        }
        // Only the first 512 lines carry spectrum fields; later lines end after the values, so
        // they have fewer fields than the header.
        if (s.SpectrumOn && i < kSpectrumLines) {
            // The frequency of bin i is the rate in its unit divided by kFrameSamples, times i.
            fields << FixedText(ru / kFrameSamples * i, freqDecimals, s.DecimalPoint);
            for (int c : channels)
                fields << FixedText(s.Spectrum[static_cast<size_t>(c)][static_cast<size_t>(i)], 3, s.DecimalPoint);
        }
        text += fields.join(sep) + lineEnd;
    }
    return text.toUtf8();
}

} // namespace csv
