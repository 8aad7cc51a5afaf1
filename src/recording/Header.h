#pragma once
// The two recording kinds ("DL" data-logger, "PT" pre-trigger), their parsed header records,
// kind detection and header parsing.
//
// A recording is a text header followed by sample pairs (CH1 byte, CH2 byte). Numeric header
// fields are upper-case hexadecimal text; kind, status and trigger levels are plain text.
// The parsers read the header bytes at file offsets 2..71 (`THeaderBytes`, a field at file offset
// o is element o - 2) and store each value into the record of the kind once it has passed its
// check; the first failing check ends the parse, so the failing field and all later ones keep
// the record's previous values.
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

// One sample time: the CH1 level, then the CH2 level (0..255 each).
struct TSamplePair {
    quint8 CH1 = 0;
    quint8 CH2 = 0;
};
static_assert(sizeof(TSamplePair) == 2, "a sample pair is two bytes in the file");

constexpr int kFrameSamples = 1024; // sample pairs per frame
constexpr int kFrameBytes = 2048;
using TFrame = std::array<TSamplePair, kFrameSamples>;

constexpr int kFileTypeDL = 0;
constexpr int kFileTypePT = 1;
constexpr int kFileTypeUnknown = -1; // neither kind
constexpr int kDLHeaderSize = 72;
constexpr int kPTHeaderSize = 26;
constexpr int kKindBytes = 2;
constexpr int kHeaderFieldBytes = 70; // bytes after the kind that the parsers look at
constexpr int kHeaderBytesLength = 72; // allocated length of the header byte buffer

// The header bytes of the file being opened (file offsets 2..71 at indices 0..69).
using THeaderBytes = std::vector<quint8>;

struct TDLHeader {
    qint64 DataBytes = 0; // data part in bytes (set by the loader, for both kinds)
    QString Kind = QStringLiteral("DL");
    qint32 IntervalIdx = 0; // 0..17
    qint64 MeasTime = 1; // in units of TimeUnitText
    double TimeUnitUs = 0.0; // microseconds per MeasTime unit
    QString TimeUnitText; // unit with a leading blank
    std::array<qint32, 2> Vdiv{}; // 0..7
    std::array<qint32, 2> Pos{}; // file value minus 12
    qint32 TrigSetting = 0; // 0..4
    qint32 StartTrigEdge = 0; // 0..2
    qint32 StartTrigCh = 0; // 0..3
    QString StartTrigLevel; // 20 characters as stored
    qint32 EndTrigEdge = 0;
    qint32 EndTrigCh = 0;
    QString EndTrigLevel;
    std::array<qint32, 2> Coupling{}; // 0 DC, 1 AC
    std::array<qint32, 2> ProbeAtt{}; // 0 1:1, 1 10:1, 2 100:1
    QString Status; // two characters
    std::array<long double, 2> FullScale{0.001L, 0.001L};
};

struct TPTHeader {
    QString Kind = QStringLiteral("PT");
    qint32 RateIdx = 0; // 0..22
    qint32 Count = 524288; // sample times that the time axis spans
    std::array<qint32, 2> Vdiv{};
    std::array<qint32, 2> Pos{};
    qint32 Field18 = 0; // 0..3, checked only
    qint32 Field19 = 0; // 0..2, checked only
    std::array<qint32, 2> Coupling{};
    std::array<qint32, 2> ProbeAtt{};
    std::array<long double, 2> FullScale{0.001L, 0.001L};
};

// Header text decoded byte for byte as 7-bit ASCII: bytes above 127 become "?"; nothing trimmed.
QString DecodeHeaderText(const quint8 *bytes, int length);
// The text of `width` header bytes at file offset `fileOffset`.
QString HeaderText(const THeaderBytes &headerBytes, int fileOffset, int width);

// Reads the 2 kind bytes and the next 70 bytes into headerBytes (as far as the file goes; bytes
// beyond the end keep their old contents). Returns kFileTypeDL, kFileTypePT or kFileTypeUnknown; sets
// headerSize to 72 or 26 on a match and leaves it unchanged for kFileTypeUnknown.
// Throws RecordingOpenError when the file cannot be opened.
int DetectFileType(const QString &fileName, THeaderBytes &headerBytes, qint64 &headerSize);
// The kind of two kind bytes: kFileTypeDL, kFileTypePT or kFileTypeUnknown.
int FileTypeOfKindBytes(const quint8 *kindBytes, int length);

class RecordingOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the main window does when a probe-attenuation field has been parsed and stored:
// called with the value 0, 1 or 2 (never for a value that fails its check).
using TProbeAttHook = std::function<void(qint32 value)>;

// Re-reads the header bytes of the file (throws RecordingOpenError when it cannot be opened)
// and parses them for `kind`; true when every check passes.
bool ParseHeader(const QString &fileName, int kind, THeaderBytes &headerBytes, TDLHeader &dl, TPTHeader &pt,
                 const TProbeAttHook &onProbeAtt);
// The parse itself on header bytes already read.
bool ParseHeaderBytes(int kind, const THeaderBytes &headerBytes, TDLHeader &dl, TPTHeader &pt,
                      const TProbeAttHook &onProbeAtt);

// Field parsers: each returns the field's value as HexToInt gives it (-1 for an invalid field).
qint32 ParseHeaderSampleIdx(const THeaderBytes &headerBytes, int kind);
qint32 ParseHeaderCount(const THeaderBytes &headerBytes, int kind);
// DL: the time-unit digit value or -1; PT: 0.
qint32 ParseHeaderTimeUnit(const THeaderBytes &headerBytes, int kind);
qint32 ParseHeaderVdiv(const THeaderBytes &headerBytes, int kind, int channel);
qint32 ParseHeaderPosition(const THeaderBytes &headerBytes, int kind, int channel); // file value (not minus 12)
qint32 ParseHeaderTrigSetting(const THeaderBytes &headerBytes);
qint32 ParseHeaderTrigEdge(const THeaderBytes &headerBytes, int which); // 0 start, 1 end
qint32 ParseHeaderTrigCh(const THeaderBytes &headerBytes, int which);
QString ParseHeaderTrigLevel(const THeaderBytes &headerBytes, int which);
qint32 ParseHeaderPTField18(const THeaderBytes &headerBytes);
qint32 ParseHeaderPTField19(const THeaderBytes &headerBytes);
qint32 ParseHeaderCoupling(const THeaderBytes &headerBytes, int kind, int channel);
qint32 ParseHeaderProbeAtt(const THeaderBytes &headerBytes, int kind, int channel);
// 0 when the two status characters are one of MeasStatusCodes (then stored into status), else -1.
qint32 ParseHeaderStatus(const THeaderBytes &headerBytes, QString &status);

// The unit of a DL time-unit code: sets text and microseconds per unit for 0, 1, 2, 3 and 9;
// the other codes reset both to their start values (empty, 0.0).
void ApplyDLTimeUnit(qint32 code, TDLHeader &dl);

// The calls that a parsed probe attenuation makes on the attached-sensor list. Empty members
// are skipped.
struct TSensorListCalls {
    std::function<void(bool)> SetSensorListEnabled; // cmbAttachedSensor.Enabled
    std::function<void(int)> SetSensorIndex; // the window's SetSensorIndex
    std::function<void()> SelectCurrentSensor; // list item := the current sensor
    std::function<void()> ShowSensorListText; // lblAttachedSensor := the list's text
    std::function<bool()> FileOpened; // g_FileOpened
    std::function<void()> ShowHeaderInfo; // header display for the current sensor
    std::function<void()> UpdateCursorReadouts;
    std::function<void()> FillDbRangeCombos; // spectrum window, for the current sensor
};

// Value 0: the list is enabled. Value 1 or 2: the sensor is forced to the probe, the list shows
// it and is disabled, the header and cursor readouts are refreshed while a file is open, and the
// spectrum window refills its dB ranges. Other values: nothing.
void ApplyProbeAttSideEffect(qint32 value, const TSensorListCalls &calls);
