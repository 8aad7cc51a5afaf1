#include "platform/JpegDecoder.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Everything the long jump may touch lives here, outside the frame that calls setjmp.
struct JpegContext {
    jpeg_decompress_struct info;
    ErrorManager errors;
};

extern "C" void OnJpegError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

extern "C" void OnJpegMessage(j_common_ptr info, int level)
{
    // A warning (corrupt data, premature end) makes the picture damaged: stop at once rather than
    // decode the rest, which for a short file declaring a huge picture is all filler. Trace messages
    // are dropped.
    if (level < 0) {
        auto *manager = reinterpret_cast<ErrorManager *>(info->err);
        (*info->err->format_message)(info, manager->message);
        info->err->num_warnings++;
        std::longjmp(manager->jump, 1);
    }
}

// A cleared decompressor whose errors long-jump to the caller's setjmp and whose warnings are counted.
void PrepareContext(JpegContext &context)
{
    std::memset(&context.info, 0, sizeof context.info);
    context.info.err = jpeg_std_error(&context.errors.base);
    context.errors.base.error_exit = OnJpegError;
    context.errors.base.emit_message = OnJpegMessage;
    context.errors.message[0] = '\0';
}

// Decodes into `image` (already of the right size once the header is read). Only plain data
// lives in this frame, so the long jump skips no destructor. Returns false on error.
bool DecodeInto(const unsigned char *data, unsigned long size, QImage &image, JpegContext &context)
{
    jpeg_decompress_struct &info = context.info;
    ErrorManager &errors = context.errors;
    PrepareContext(context);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA; // QImage::Format_RGB32 bytes (B, G, R, 0xFF) on little-endian
    jpeg_start_decompress(&info);
    if (image.width() != int(info.output_width) || image.height() != int(info.output_height)) {
        // The caller allocates after a first header pass; a mismatch means the data changed.
        jpeg_destroy_decompress(&info);
        std::snprintf(errors.message, sizeof errors.message, "picture size mismatch");
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return errors.base.num_warnings == 0;
}

// Reads only the header for the picture size.
bool ReadSize(const unsigned char *data, unsigned long size, int &width, int &height, JpegContext &context)
{
    jpeg_decompress_struct &info = context.info;
    ErrorManager &errors = context.errors;
    PrepareContext(context);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    jpeg_calc_output_dimensions(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw JpegError("Damaged JPEG picture: no data");
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    JpegContext context;
    int width = 0, height = 0;
    if (!ReadSize(data, size, width, height, context))
        throw JpegError(std::string("Damaged JPEG picture: ") + context.errors.message);
    if (width <= 0 || height <= 0 || qint64(width) * height > (qint64(1) << 28))
        throw JpegError("Damaged JPEG picture: unusable size");
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw JpegError("JPEG picture too large");
    if (!DecodeInto(data, size, image, context))
        throw JpegError(std::string("Damaged JPEG picture: ") + context.errors.message);
    return image;
}

QImage DecodeJpegFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw JpegError("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return DecodeJpeg(file.readAll());
}
