#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

struct tiff;

namespace qlr {

// A TIFF file open for reading through libtiff: the facts of its pages and their pixels, 16-bit
// and multi-page files included. Owns the libtiff handle; not copyable.
class TiffFile {
public:
    explicit TiffFile(const QString& path);
    ~TiffFile();
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    bool isOpen() const { return tif_ != nullptr; }
    int pageCount();
    // Selects a page (0-based); false when there is no such page.
    bool setPage(int page);

    // Facts of the selected page.
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int bitsPerSample() const { return bitsPerSample_; }
    int samplesPerPixel() const { return samplesPerPixel_; }
    // Bits per pixel of the colour samples (alpha left out): 1, 8, 16, 24, 32 (CMYK), 48, 64.
    int depth() const;
    // Dots per inch, 0 when the file states none.
    double xResolution() const { return xResolution_; }
    double yResolution() const { return yResolution_; }

    // The selected page's pixels: Grayscale16 or RGBA64 for 16-bit samples, else ARGB32/RGB32 (or
    // Mono for bilevel pages); a null image when the data cannot be read.
    QImage read();

private:
    void readFacts();
    QImage read16();

    tiff* tif_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int bitsPerSample_ = 0;
    int samplesPerPixel_ = 0;
    int extraSamples_ = 0;
    int photometric_ = -1;
    double xResolution_ = 0;
    double yResolution_ = 0;
};

} // namespace qlr
