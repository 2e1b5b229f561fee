/*
 * Opens a TIFF file through libtiff, keeps the facts of the selected page in members and decodes
 * that page to a QImage. The constructor and setPage both call readFacts, so depth and read work
 * on the page chosen last. read sends 16-bit grey and RGB to read16, which keeps the full
 * precision, and lets libtiff convert the rest to 8-bit RGBA. A file that does not open leaves
 * tif_ null, and pageCount, setPage and read test for that.
 */
#include "TiffFile.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>

#include <cstring>
#include <vector>

namespace qlr {

namespace {

// The handlers are global to libtiff, so this quiets every use of it in the process. The static
// initialiser runs once, even with several threads; after it, errors show only in return values.
void silenceLibtiff() {
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

} // namespace

TiffFile::TiffFile(const QString& path) {
    silenceLibtiff();
    tif_ = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (tif_)
        readFacts();
}

TiffFile::~TiffFile() {
    if (tif_)
        TIFFClose(tif_);
}

int TiffFile::pageCount() {
    if (!tif_)
        return 0;
    const tdir_t current = TIFFCurrentDirectory(tif_);
    const int count = TIFFNumberOfDirectories(tif_);
    // Selecting the noted directory again keeps libtiff on the page that the stored facts
    // describe.
    TIFFSetDirectory(tif_, current);
    return count;
}

bool TiffFile::setPage(int page) {
    if (!tif_ || page < 0 || !TIFFSetDirectory(tif_, tdir_t(page)))
        return false;
    // The facts belong to one page and must be read again after each change. When the change
    // fails, the members keep the values of the earlier page.
    readFacts();
    return true;
}

// TIFFGetField leaves its argument alone when a tag is absent, so the initial values serve as
// defaults. A missing width or height stays 0, which read refuses.
void TiffFile::readFacts() {
    uint32_t w = 0, h = 0;
    uint16_t bits = 1, spp = 1, photometric = PHOTOMETRIC_MINISBLACK, unit = RESUNIT_INCH;
    float xres = 0, yres = 0;
    TIFFGetField(tif_, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif_, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetField(tif_, TIFFTAG_PHOTOMETRIC, &photometric);
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    if (TIFFGetField(tif_, TIFFTAG_EXTRASAMPLES, &extraCount, &extra))
        extraSamples_ = extraCount;
    else
        extraSamples_ = 0;
    TIFFGetFieldDefaulted(tif_, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (!TIFFGetField(tif_, TIFFTAG_XRESOLUTION, &xres))
        xres = 0;
    if (!TIFFGetField(tif_, TIFFTAG_YRESOLUTION, &yres))
        yres = 0;
    // Resolutions per centimetre are converted to inches: 100 per cm becomes 254. A missing value
    // or a unit of none is stored as 0, meaning not stated.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    width_ = int32_t(w);
    height_ = int32_t(h);
    bitsPerSample_ = bits;
    samplesPerPixel_ = spp;
    photometric_ = photometric;
    xResolution_ = unit == RESUNIT_NONE ? 0 : xres * perInch;
    yResolution_ = unit == RESUNIT_NONE ? 0 : yres * perInch;
}

int TiffFile::depth() const {
    if (photometric_ == PHOTOMETRIC_PALETTE)
        return 8;
    // Extra samples such as alpha do not count: 8-bit RGBA has 4 - 1 = 3 colour samples, so 24
    // bits. The lower bound of 1 covers files that declare as many extra samples as samples.
    const int colourSamples = std::max(1, samplesPerPixel_ - extraSamples_);
    return bitsPerSample_ * colourSamples;
}

QImage TiffFile::read() {
    if (!tif_ || width_ <= 0 || height_ <= 0)
        return {};
    if (bitsPerSample_ == 16 && (photometric_ == PHOTOMETRIC_MINISBLACK || photometric_ == PHOTOMETRIC_RGB))
        return read16();
    QImage image(width_, height_, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // A 32-bit QImage has no padding between rows, so libtiff can write its raster straight into
    // it. The top-left orientation puts the first row at the top, as QImage expects.
    if (!TIFFReadRGBAImageOriented(tif_, uint32_t(width_), uint32_t(height_),
                                   reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 0))
        return {};
    // libtiff gives ABGR words; Qt's ARGB32 wants ARGB.
    for (int y = 0; y < height_; ++y) {
        auto* p = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width_; ++x) {
            const uint32_t v = p[x];
            // Alpha and green stay in place while red and blue change places: 0xFF332211 becomes
            // 0xFF112233.
            p[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        }
    }
    if (extraSamples_ == 0)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    // One-bit pages were widened to 32 bits for the conversion and go back to one bit per pixel
    // here.
    if (bitsPerSample_ == 1 && samplesPerPixel_ == 1)
        image = std::move(image).convertToFormat(QImage::Format_Mono);
    return image;
}

QImage TiffFile::read16() {
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif_, TIFFTAG_PLANARCONFIG, &planar);
    // The loop below reads whole scanlines with the samples of each pixel side by side, so tiled
    // files and separate colour planes give a null image.
    if (planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tif_))
        return {};
    const bool grey = photometric_ == PHOTOMETRIC_MINISBLACK;
    QImage image(width_, height_, grey ? QImage::Format_Grayscale16 : QImage::Format_RGBA64);
    if (image.isNull())
        return {};
    const tmsize_t lineSize = TIFFScanlineSize(tif_);
    // lineSize is in bytes and the buffer in 16-bit samples; the extra element covers an odd size.
    // 100 RGB pixels take 600 bytes, so 301 elements.
    std::vector<uint16_t> line(size_t(lineSize / 2 + 1));
    const int spp = samplesPerPixel_;
    for (int y = 0; y < height_; ++y) {
        if (TIFFReadScanline(tif_, line.data(), uint32_t(y)) < 0)
            return {};
        auto* out = reinterpret_cast<uint16_t*>(image.scanLine(y));
        if (grey) {
            for (int x = 0; x < width_; ++x)
                out[x] = line[size_t(x * spp)];
        } else {
            for (int x = 0; x < width_; ++x) {
                const uint16_t* in = &line[size_t(x * spp)];
                out[4 * x] = in[0];
                // A colour that the file has no sample for repeats the first one, and a missing
                // fourth sample means opaque.
                out[4 * x + 1] = spp > 1 ? in[1] : in[0];
                out[4 * x + 2] = spp > 2 ? in[2] : in[0];
                out[4 * x + 3] = spp > 3 ? in[3] : 0xFFFF;
            }
        }
    }
    return image;
}

} // namespace qlr
