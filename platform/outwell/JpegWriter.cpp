/*
 * Converts the picture to 8-bit grey or RGB rows, feeds them to libjpeg and forces the file to
 * disk before reporting success. libjpeg reports fatal errors through a callback that must not
 * return, so they jump back into write, which cleans up and returns an error code.
 */
#include "JpegWriter.h"

#include "PictureFileWriter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <unistd.h>

#include <jpeglib.h>

namespace qlr {

namespace {

// pub must stay the first member: onError casts libjpeg's pointer to it back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void quiet(j_common_ptr, int) {}

} // namespace

OSErr JpegWriter::write(const QImage& source, const QString& path, const JpegWriteOptions& options) {
    if (source.isNull())
        return kParamErr;
    const bool grey = source.isGrayscale();
    const QImage image = source.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull())
        return kMemFullErr;

    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return osErrForErrno(errno);
    jpeg_compress_struct cinfo;
    ErrorManager jerr;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = onError;
    jerr.pub.emit_message = quiet;
    // Reached a second time when onError jumps. The QImage objects were created before this point,
    // so they are still destroyed normally on return.
    if (setjmp(jerr.jump)) {
        // Saved first, because the cleanup calls may change errno.
        const int saved = errno;
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
        return saved != 0 ? osErrForErrno(saved) : kIOErr;
    }
    // Clears old values; if errno is still 0 after a jump, the failure was libjpeg's own and
    // becomes kIOErr.
    errno = 0;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(options.quality, 1, 100), TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1;
    // Density is a 16-bit field: 299.6 is stored as 300, and 0 is raised to 1.
    cinfo.X_density = UINT16(std::clamp(std::lround(options.xDpi), 1L, 65535L));
    cinfo.Y_density = UINT16(std::clamp(std::lround(options.yDpi), 1L, 65535L));
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered data may fail only here, for instance on a full disk.
    if (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0) {
        const int saved = errno;
        std::fclose(file);
        return osErrForErrno(saved);
    }
    if (std::fclose(file) != 0)
        return osErrForErrno(errno);
    return 0;
}

} // namespace qlr
