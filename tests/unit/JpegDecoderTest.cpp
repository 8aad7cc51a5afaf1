/*
 * Checks DecodeJpeg and DecodeJpegFile against pictures that libjpeg encodes in memory at quality
 * 100, so the expected pixels are known up to small lossy rounding. EncodeJpeg turns a colour
 * function into JPEG bytes. Quadrants supplies a four-colour pattern, and ExpectNear compares each
 * channel within a tolerance and requires full alpha. One test checks size, format and colours for
 * colour input, grey input and a file path. The other feeds cut, garbled or missing input and
 * expects JpegError with a message.
 */
#include "platform/JpegDecoder.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// Encodes a picture of `width` x `height` whose pixel (x, y) is colour(x, y) = 0xRRGGBB.
template <typename Colour>
QByteArray EncodeJpeg(int width, int height, bool gray, Colour colour)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest makes libjpeg allocate and grow `buffer` itself; only after
    // jpeg_finish_compress do buffer and size describe the whole stream, which is then copied and
    // released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    // Grey pictures take one sample per pixel, the low byte of colour(x, y); colour pictures take
    // three.
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * (gray ? 1 : 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For example, 0x00FF00 splits into R=0x00, G=0xFF, B=0x00.
            const unsigned rgb = colour(x, y);
            if (gray) {
                row[size_t(x)] = (unsigned char)(rgb & 0xFF);
            } else {
                row[size_t(x) * 3] = (unsigned char)(rgb >> 16);
                row[size_t(x) * 3 + 1] = (unsigned char)(rgb >> 8);
                row[size_t(x) * 3 + 2] = (unsigned char)rgb;
            }
        }
        // jpeg_write_scanlines takes an array of row pointers; the address of one pointer writes
        // exactly one row per call.
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the libjpeg buffer is freed.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// 32 x 16 pattern: the left half is red above y=8 and green below; the right half is blue above
// and white below. So (28, 12) gives 0xFFFFFF.
unsigned Quadrants(int x, int y)
{
    return x < 16 ? (y < 8 ? 0xFF0000u : 0x00FF00u) : (y < 8 ? 0x0000FFu : 0xFFFFFFu);
}

void ExpectNear(QRgb actual, unsigned expected, int tolerance)
{
    EXPECT_NEAR(qRed(actual), int(expected >> 16), tolerance);
    EXPECT_NEAR(qGreen(actual), int((expected >> 8) & 0xFF), tolerance);
    EXPECT_NEAR(qBlue(actual), int(expected & 0xFF), tolerance);
    EXPECT_EQ(qAlpha(actual), 255);
}

} // namespace

TEST(JpegDecoder, DecodesColourAndGreyPicturesInRgbOrder)
{
    const QImage colour = DecodeJpeg(EncodeJpeg(32, 16, false, Quadrants));
    ASSERT_EQ(colour.size(), QSize(32, 16));
    // Colour output is expected as opaque RGB32.
    EXPECT_EQ(colour.format(), QImage::Format_RGB32);
    // Sample the middle of each quadrant, away from the block edges.
    ExpectNear(colour.pixel(4, 4), 0xFF0000, 8);
    ExpectNear(colour.pixel(4, 12), 0x00FF00, 8);
    ExpectNear(colour.pixel(28, 4), 0x0000FF, 8);
    ExpectNear(colour.pixel(28, 12), 0xFFFFFF, 8);

    // 9 x 7 is not a multiple of the 8-pixel block, so partial blocks are decoded. Grey 0x20 must
    // come back as 0x202020, the same value in all three channels.
    const QImage grey = DecodeJpeg(EncodeJpeg(9, 7, true, [](int x, int) { return x < 4 ? 0x20u : 0xE0u; }));
    ASSERT_EQ(grey.size(), QSize(9, 7));
    ExpectNear(grey.pixel(1, 3), 0x202020, 6);
    ExpectNear(grey.pixel(8, 3), 0xE0E0E0, 6);

    const QString path = QDir(testsupport::tempDir()).filePath("picture.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeJpeg(32, 16, false, Quadrants));
    file.close();
    EXPECT_EQ(DecodeJpegFile(path).size(), QSize(32, 16));
}

TEST(JpegDecoder, DamagedPicturesGiveAnError)
{
    // A 64 x 64 gradient (red = 4x, blue = 4y) spans many blocks, so cutting it in half stops
    // inside the scan data.
    const QByteArray good =
        EncodeJpeg(64, 64, false, [](int x, int y) { return unsigned(x * 4) << 16 | unsigned(y * 4); });
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray noEnd = good;
    // Dropping the last two bytes removes only the end marker.
    noEnd.chop(2);
    QByteArray garbledHeader = good;
    // Overwriting byte 1 spoils the start marker, so the header is rejected at once.
    garbledHeader[1] = 'X';
    const Case cases[] = {
        {"empty", QByteArray()},        {"not a picture", QByteArray("\x89PNG\r\n\x1a\n0000000000000000")},
        {"header only", good.left(20)}, {"cut in the middle", good.left(good.size() / 2)},
        {"bad marker", garbledHeader},
    };
    // The case name is appended to any failure message.
    for (const Case &c : cases) EXPECT_THROW(DecodeJpeg(c.bytes), JpegError) << c.name;
    EXPECT_THROW(DecodeJpegFile(QDir(testsupport::tempDir()).filePath("missing.jpg")), JpegError);
    // Only the end marker missing: libjpeg supplies it with a warning, which counts as damage.
    EXPECT_THROW(DecodeJpeg(noEnd), JpegError);
    // Besides the type, the error text must begin with the fixed prefix and carry some detail
    // after it.
    try {
        DecodeJpeg(good.left(good.size() / 2));
    } catch (const JpegError &e) {
        EXPECT_NE(std::string(e.what()).find("Damaged JPEG picture: "), std::string::npos);
        EXPECT_GT(std::string(e.what()).size(), std::string("Damaged JPEG picture: ").size());
    }
}
