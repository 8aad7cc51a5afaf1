#pragma once
// Reading the sample pairs of the open recording by data position (bytes after the header).
#include "recording/Header.h"

#include <QtGlobal>

class QIODevice;

// What playback and the trigger search read the recording through.
class TFrameReader {
public:
    virtual ~TFrameReader() = default;
    // Bytes of sample pairs after the header, as counted when the recording was opened.
    virtual qint64 DataSize() const = 0;
    // Reads the block at `dataPos` into `buffer`: at most one frame and nothing past the data size.
    // Returns the bytes read, or -1 when the recording cannot be read there (none is open, or it no
    // longer holds what it held when it was opened). Bytes of `buffer` past those read are left as
    // they were.
    virtual int ReadBlockAt(qint64 dataPos, TFrame &buffer) = 0;
    // Reads up to `bytes` at `dataPos` as they come (the search's run-ahead over many blocks): the
    // bytes read, or -1 when nothing can be read there.
    virtual qint64 ReadAhead(qint64 dataPos, quint8 *buffer, qint64 bytes) = 0;
    // Leaves the recording positioned at `dataPos`, where a next sequential read would start.
    virtual void PositionAt(qint64 dataPos) = 0;
};

// A recording on a device: `headerSize` bytes of header, then `dataSize` bytes of sample pairs.
// A null or closed device reads nothing.
class TDeviceFrameReader : public TFrameReader {
public:
    TDeviceFrameReader(QIODevice *device, qint64 headerSize, qint64 dataSize);

    qint64 DataSize() const override;
    int ReadBlockAt(qint64 dataPos, TFrame &buffer) override;
    qint64 ReadAhead(qint64 dataPos, quint8 *buffer, qint64 bytes) override;
    void PositionAt(qint64 dataPos) override;

private:
    bool SeekTo(qint64 dataPos);

    QIODevice *m_device;
    qint64 m_headerSize;
    qint64 m_dataSize;
};
