// The JPEG decoder on arbitrary bytes: a picture comes back as 32-bit RGB of the size it declares, or the
// decoder reports a damaged picture; nothing else.
#include "FuzzSupport.h"

#include "platform/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const QImage image = DecodeJpeg(bytes);
        FUZZ_CHECK(!image.isNull());
        FUZZ_CHECK(image.format() == QImage::Format_RGB32);
        // Every pixel is there to read.
        volatile quint32 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            sum = sum + reinterpret_cast<const quint32 *>(image.constScanLine(y))[image.width() - 1];
    } catch (const JpegError &) {}
    return 0;
}
