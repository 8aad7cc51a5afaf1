#include "mainwindow/core/FrameReader.h"

#include <QIODevice>

#include <algorithm>

TDeviceFrameReader::TDeviceFrameReader(QIODevice *device, qint64 headerSize, qint64 dataSize)
    : m_device(device), m_headerSize(headerSize), m_dataSize(dataSize)
{}

qint64 TDeviceFrameReader::DataSize() const
{
    return m_dataSize;
}

bool TDeviceFrameReader::SeekTo(qint64 dataPos)
{
    return m_device && m_device->isOpen() && m_device->seek(m_headerSize + dataPos);
}

int TDeviceFrameReader::ReadBlockAt(qint64 dataPos, TFrame &buffer)
{
    if (!SeekTo(dataPos)) {
        return -1;
    }
    // Only the data part counts: an odd trailing byte, or whatever was appended since the open,
    // is never read as a sample.
    const qint64 expected = std::clamp<qint64>(m_dataSize - dataPos, 0, kFrameBytes);
    const qint64 got = m_device->read(reinterpret_cast<char *>(buffer.data()), expected);
    // What the recording held when it was opened must still be there: a shorter read means the
    // file was cut short (or replaced) while open.
    if (got < 0 || got < expected) {
        return -1;
    }
    return static_cast<int>(got);
}

qint64 TDeviceFrameReader::ReadAhead(qint64 dataPos, quint8 *buffer, qint64 bytes)
{
    if (!SeekTo(dataPos)) {
        return -1;
    }
    return m_device->read(reinterpret_cast<char *>(buffer), bytes);
}

void TDeviceFrameReader::PositionAt(qint64 dataPos)
{
    SeekTo(dataPos);
}
