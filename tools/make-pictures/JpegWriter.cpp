/*
 * Encodes a QImage to a JPEG file, with libjpeg writing through a stdio FILE. libjpeg's fatal
 * errors are routed back into WriteJpeg with setjmp and longjmp instead of libjpeg's default exit.
 */
#include "JpegWriter.h"

#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <vector>

namespace {

// base must stay the first member, because libjpeg holds only a jpeg_error_mgr pointer and OnError
// casts it back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    info->err->format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

} // namespace

bool WriteJpeg(const QImage &image, const QString &path, int quality, QString &error)
{
    // RGB888 stores three bytes per pixel in red, green, blue order, which matches JCS_RGB with
    // three components, so scanlines go to libjpeg as they are.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    // A nonzero return means OnError jumped here with the message already formatted.
    if (setjmp(err.jump)) {
        error = QString::fromLocal8Bit(err.message);
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::fclose(file) != 0) {
        error = "cannot finish " + path;
        return false;
    }
    return true;
}
