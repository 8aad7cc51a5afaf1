// Recording kind detection and header parsing on arbitrary file contents: the kind agrees with the first
// two bytes, reading from the file agrees with parsing the bytes, a header that passes every check holds
// values inside their ranges, and the header display can show it.
#include "FuzzSupport.h"

#include "mainwindow/core/HeaderText.h"
#include "recording/Header.h"

#include <QLocale>

namespace {

bool In(qint32 value, qint32 high)
{
    return value >= 0 && value <= high;
}

void CheckHeaderDisplay(qint32 vdiv, qint32 probeAtt, qint32 pos)
{
    for (int sensor = 0; sensor <= 6; ++sensor) {
        headertext::PositionValue(sensor, vdiv, probeAtt, pos, 257);
        FUZZ_CHECK(!headertext::DivisionText(sensor, vdiv, probeAtt).isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString path = FuzzDir() + QStringLiteral("/recording.dat");
    WriteFuzzFile(path, bytes);

    // Bytes past the end of a short file keep what the buffer held before.
    THeaderBytes headerBytes(kHeaderBytesLength, 0xA5);
    qint64 headerSize = -7;
    const int kind = DetectFileType(path, headerBytes, headerSize);
    FUZZ_CHECK(kind == FileTypeOfKindBytes(data, size < 2 ? static_cast<int>(size) : 2));
    FUZZ_CHECK(kind ==
               (size >= 2 && data[0] == 'D' && data[1] == 'L'       ? kFileTypeDL
                    : size >= 2 && data[0] == 'P' && data[1] == 'T' ? kFileTypePT
                                                                    : -1));
    FUZZ_CHECK(headerSize == (kind == kFileTypeDL ? kDLHeaderSize : kind == kFileTypePT ? kPTHeaderSize : -7));
    FUZZ_CHECK(headerBytes.size() == static_cast<size_t>(kHeaderBytesLength));
    for (size_t i = 0; i < static_cast<size_t>(kHeaderFieldBytes); ++i)
        FUZZ_CHECK(headerBytes[i] == (size >= 2 && i + 2 < size ? data[i + 2] : 0xA5));

    // Both kinds are parsed whatever the bytes say, as a damaged file may be opened as either.
    for (int asKind : {kFileTypeDL, kFileTypePT}) {
        TDLHeader dl;
        TPTHeader pt;
        const bool parsed =
            ParseHeaderBytes(asKind, headerBytes, dl, pt, [](qint32 value) { FUZZ_CHECK(In(value, 2)); });
        THeaderBytes again(kHeaderBytesLength, 0xA5);
        TDLHeader dl2;
        TPTHeader pt2;
        FUZZ_CHECK(ParseHeader(path, asKind, again, dl2, pt2, nullptr) == parsed);
        FUZZ_CHECK(again == headerBytes);
        if (!parsed)
            continue;
        if (asKind == kFileTypeDL) {
            FUZZ_CHECK(In(dl.IntervalIdx, 17) && dl.MeasTime >= 0 && In(dl.TrigSetting, 4));
            FUZZ_CHECK(In(dl.StartTrigEdge, 2) && In(dl.EndTrigEdge, 2));
            FUZZ_CHECK(In(dl.StartTrigCh, 3) && In(dl.EndTrigCh, 3));
            FUZZ_CHECK(dl.Status.size() == 2);
            for (int c = 0; c < 2; ++c) {
                FUZZ_CHECK(In(dl.Vdiv[c], 7) && In(dl.Pos[c] + 12, 267));
                FUZZ_CHECK(In(dl.Coupling[c], 1) && In(dl.ProbeAtt[c], 2));
                CheckHeaderDisplay(dl.Vdiv[c], dl.ProbeAtt[c], dl.Pos[c]);
            }
            for (const QString &level : {dl.StartTrigLevel, dl.EndTrigLevel})
                for (int sensor = 0; sensor <= 6; ++sensor)
                    FUZZ_CHECK(!headertext::ConvertLevelText(sensor, level, QLocale::c()).isEmpty());
        } else {
            FUZZ_CHECK(In(pt.RateIdx, 22) && pt.Count >= 0 && In(pt.Field18, 3) && In(pt.Field19, 2));
            for (int c = 0; c < 2; ++c) {
                FUZZ_CHECK(In(pt.Vdiv[c], 7) && In(pt.Pos[c] + 12, 267));
                FUZZ_CHECK(In(pt.Coupling[c], 1) && In(pt.ProbeAtt[c], 2));
                CheckHeaderDisplay(pt.Vdiv[c], pt.ProbeAtt[c], pt.Pos[c]);
            }
        }
    }
    return 0;
}
