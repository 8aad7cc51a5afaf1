/*
 * Reads the first bytes of a recording file, identifies its kind from the two leading bytes and
 * keeps the following 70 bytes for the field parsers. DetectFileType and ParseHeader both read
 * through ReadHeaderBytes into a buffer owned by the caller; HeaderText then addresses that buffer
 * by file offset minus the two kind bytes.
 */
#include "recording/Header.h"

#include "platform/Checked.h"

#include <QFile>

QString DecodeHeaderText(const quint8 *bytes, int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        // One character per byte, so the text always has exactly `length` characters.
        text.append(bytes[i] > 127 ? QLatin1Char('?') : QLatin1Char(static_cast<char>(bytes[i])));
    }
    return text;
}

QString HeaderText(const THeaderBytes &headerBytes, int fileOffset, int width)
{
    // Offset 70 with width 2 reads indices 68 and 69. Both ends are checked before any byte is
    // read.
    const int first = fileOffset - kKindBytes;
    CheckIndex(first, headerBytes.size());
    CheckIndex(first + width - 1, headerBytes.size());
    return DecodeHeaderText(headerBytes.data() + first, width);
}

int FileTypeOfKindBytes(const quint8 *kindBytes, int length)
{
    const QString kind = DecodeHeaderText(kindBytes, length);
    // Only an exact two-character match counts; text of any other length or content gives unknown.
    if (kind == QLatin1String("DL")) {
        return kFileTypeDL;
    }
    if (kind == QLatin1String("PT")) {
        return kFileTypePT;
    }
    return kFileTypeUnknown;
}

namespace {

// Opens the recording for reading and reads the kind bytes, then up to 70 header bytes into
// headerBytes. A short file is read as far as it goes: the rest of headerBytes stays as it was.
void ReadHeaderBytes(const QString &fileName, std::array<quint8, kKindBytes> &kind, THeaderBytes &headerBytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw RecordingOpenError("Cannot open file \"" + fileName.toStdString() +
                                 "\": " + file.errorString().toStdString());
    }
    if (headerBytes.size() < static_cast<size_t>(kHeaderFieldBytes)) {
        // The buffer is grown only when it is shorter than 70 bytes. New bytes are zero, existing
        // bytes keep their values, and a buffer already long enough is not cleared.
        headerBytes.resize(kHeaderBytesLength, 0);
    }
    // After a short read, the unread kind bytes are zero, which match neither kind.
    kind.fill(0);
    const qint64 kindRead = file.read(reinterpret_cast<char *>(kind.data()), kKindBytes);
    // Header bytes are read only when both kind bytes were read, so a file of 0 or 1 bytes leaves
    // headerBytes untouched.
    if (kindRead == kKindBytes) {
        file.read(reinterpret_cast<char *>(headerBytes.data()), kHeaderFieldBytes);
    }
}

} // namespace

int DetectFileType(const QString &fileName, THeaderBytes &headerBytes, qint64 &headerSize)
{
    std::array<quint8, kKindBytes> kind{};
    ReadHeaderBytes(fileName, kind, headerBytes);
    const int type = FileTypeOfKindBytes(kind.data(), kKindBytes);
    if (type == kFileTypeDL) {
        headerSize = kDLHeaderSize;
    } else if (type == kFileTypePT) {
        headerSize = kPTHeaderSize;
    }
    return type;
}

bool ParseHeader(const QString &fileName, int kind, THeaderBytes &headerBytes, TDLHeader &dl, TPTHeader &pt,
                 const TProbeAttHook &onProbeAtt)
{
    std::array<quint8, kKindBytes> kindBytes{};
    ReadHeaderBytes(fileName, kindBytes, headerBytes); // the kind bytes are not used: the caller's kind is
    return ParseHeaderBytes(kind, headerBytes, dl, pt, onProbeAtt);
}
