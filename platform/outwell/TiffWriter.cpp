/*
 * Encodes one or more QImages into a TIFF file. writePages checks the input, opens the file and
 * runs writePage for one image after another; writePage picks a sample layout, converts the image
 * to it, sets the tags, sends the rows and closes the directory. Tags come before rows because
 * libtiff derives row and strip sizes from them.
 */
#include "TiffWriter.h"

#include "InwellTypes.h"
#include "PictureFileWriter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

#include <tiffio.h>

namespace qlr {

namespace {

enum class Layout { Bilevel, Grey8, Grey16, Rgb24, Rgb48 };

Layout layoutFor(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return Layout::Bilevel;
    case QImage::Format_Grayscale16:
        return Layout::Grey16;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return Layout::Rgb48;
    default:
        // isGrayscale looks at content too: a 32-bit colour image whose pixels all have equal red,
        // green and blue is stored with one sample per pixel.
        return image.isGrayscale() ? Layout::Grey8 : Layout::Rgb24;
    }
}

bool writePage(TIFF* tif, const QImage& source, const TiffWriteOptions& options, int page, int pageCount) {
    const Layout layout = layoutFor(source);
    QImage image;
    uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    switch (layout) {
    case Layout::Bilevel:
        // Going through 8-bit grey resolves the colour table and bit order of both mono formats,
        // so the packing loop can test brightness alone. With MINISWHITE a set bit is black.
        image = source.convertToFormat(QImage::Format_Grayscale8);
        bits = 1;
        photometric = PHOTOMETRIC_MINISWHITE;
        break;
    case Layout::Grey8:
        image = source.convertToFormat(QImage::Format_Grayscale8);
        break;
    case Layout::Grey16:
        image = source;
        bits = 16;
        break;
    case Layout::Rgb24:
        image = source.convertToFormat(QImage::Format_RGB888);
        samples = 3;
        photometric = PHOTOMETRIC_RGB;
        break;
    case Layout::Rgb48:
        image = source.convertToFormat(QImage::Format_RGBX64);
        bits = 16;
        samples = 3;
        photometric = PHOTOMETRIC_RGB;
        break;
    }
    if (image.isNull())
        return false;
    const uint32_t width = uint32_t(image.width()), height = uint32_t(image.height());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(options.xDpi > 0 ? options.xDpi : 72.0));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(options.yDpi > 0 ? options.yDpi : 72.0));
    if (options.lzw) {
        // Compression has to be set first, because the predictor tag belongs to the LZW codec.
        // Differencing works on whole 8 or 16-bit samples, so bilevel pages go without it.
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        if (bits >= 8)
            TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    } else {
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    }
    if (pageCount > 1) {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(pageCount));
    }
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));

    const tmsize_t lineSize = TIFFScanlineSize(tif);
    std::vector<uint8_t> line(static_cast<size_t>(lineSize), 0);
    for (uint32_t y = 0; y < height; ++y) {
        const uchar* in = image.constScanLine(int(y));
        switch (layout) {
        case Layout::Bilevel:
            // The loop below only sets bits, so black dots of the previous row would remain
            // without this. Pixel 10 lands in byte 1 with mask 0x80 >> 2, which is 0x20.
            std::fill(line.begin(), line.end(), 0);
            for (uint32_t x = 0; x < width; ++x)
                if (in[x] < 128)
                    line[x / 8] |= uint8_t(0x80 >> (x % 8));
            break;
        case Layout::Rgb48: {
            const auto* px = reinterpret_cast<const uint16_t*>(in);
            auto* out = reinterpret_cast<uint16_t*>(line.data());
            // RGBX64 holds four 16-bit values per pixel and the file three, so pixel 2 moves from
            // px[8..10] to out[6..8].
            for (uint32_t x = 0; x < width; ++x) {
                out[3 * x] = px[4 * x];
                out[3 * x + 1] = px[4 * x + 1];
                out[3 * x + 2] = px[4 * x + 2];
            }
            break;
        }
        default:
            // QImage pads rows to four bytes, so a row holds at least lineSize bytes: 5 grey
            // pixels use 5 of 8. The copy matters, since libtiff's horizontal differencing alters
            // the buffer it is given.
            std::memcpy(line.data(), in, size_t(lineSize));
            break;
        }
        if (TIFFWriteScanline(tif, line.data(), y, 0) < 0)
            return false;
    }
    return TIFFWriteDirectory(tif) != 0;
}

} // namespace

OSErr TiffWriter::write(const QImage& image, const QString& path, const TiffWriteOptions& options) {
    return writePages({image}, path, options);
}

OSErr TiffWriter::writePages(const QList<QImage>& pages, const QString& path,
                             const TiffWriteOptions& options) {
    if (pages.isEmpty())
        return kParamErr;
    // Checked before TIFFOpen, whose "w" mode truncates a file already at path.
    for (const QImage& page : pages)
        if (page.isNull())
            return kParamErr;
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    errno = 0;
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return osErrForErrno(errno ? errno : EIO);
    bool ok = true;
    for (int i = 0; ok && i < pages.size(); ++i)
        ok = writePage(tif, pages[i], options, i, int(pages.size()));
    // The page loop's errno is kept before flush, sync and close can change it. TIFFClose closes
    // the descriptor, so fsync has to come before it.
    const int saved = errno;
    ok = ok && TIFFFlush(tif) != 0;
    if (ok && ::fsync(TIFFFileno(tif)) != 0)
        ok = false;
    TIFFClose(tif);
    if (!ok)
        return osErrForErrno(saved ? saved : (errno ? errno : EIO));
    return kNoErr;
}

} // namespace qlr
