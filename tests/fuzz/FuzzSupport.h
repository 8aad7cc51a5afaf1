#pragma once
// What the fuzz targets share: taking typed values from the input bytes, files in a private folder, and a
// check that stops the run with a message (a crash to the fuzzer, a failure to the replay).
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Each target defines this; libFuzzer calls it, and so does the replay program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// Prints the failed condition and aborts.
[[noreturn]] void FuzzFail(const char *file, int line, const char *condition);
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            FuzzFail(__FILE__, __LINE__, #condition);                                                                  \
    } while (false)

// Reads typed values from the front of the input; past its end every value is zero.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    size_t remaining() const { return m_size - m_pos; }

    template <typename T>
    T take()
    {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        const size_t n = remaining() < sizeof(T) ? remaining() : sizeof(T);
        std::memcpy(bytes, m_data + m_pos, n);
        m_pos += n;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    // A value in lo..hi (both included).
    int takeInt(int lo, int hi)
    {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
        return static_cast<int>(lo + static_cast<int64_t>(take<uint32_t>() % span));
    }

    // Up to `count` bytes.
    QByteArray takeBytes(size_t count)
    {
        const size_t n = remaining() < count ? remaining() : count;
        QByteArray bytes(reinterpret_cast<const char *>(m_data + m_pos), static_cast<qsizetype>(n));
        m_pos += n;
        return bytes;
    }

    QByteArray rest() { return takeBytes(remaining()); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A folder of this process, removed at exit; ends without a separator.
QString FuzzDir();
// Writes the bytes to the file, replacing it; aborts when that fails.
void WriteFuzzFile(const QString &path, const QByteArray &bytes);
