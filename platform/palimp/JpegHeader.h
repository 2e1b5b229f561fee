#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qlr {

// The facts a JPEG file states before its image data, read from its markers without decoding. The
// picture layer reads sizes, resolutions and the Exif block from it; the PDF layer decides from it
// whether the file can be embedded unchanged.
struct JpegHeader {
    bool frame = false;    // a frame header with a non-zero size was read
    bool valid = false;    // ... and the scan that follows it
    bool complete = false; // the image data ends with EOI (the file is not truncated)
    bool damaged = false;  // the marker structure breaks before the scan
    int width = 0;
    int height = 0;
    int components = 0;      // 1 grey, 3 colour, 4 CMYK
    int precision = 0;       // bits per sample
    bool embeddable = false; // baseline, extended or progressive Huffman, 8 bits: any PDF reader shows it
    bool adobe = false;      // an Adobe APP14 marker: CMYK samples are stored inverted
    double dpiX = 0;         // JFIF density, else the Exif resolution; 0 when the file does not say
    double dpiY = 0;
    int exifOrientation = 1;
    qint64 app1Offset = -1; // the first Exif APP1 segment, from its FF E1 marker
    qint64 app1Length = 0;

    // Reads the file's bytes (the whole file, so that truncation is seen).
    static JpegHeader read(const uchar* data, qint64 size);
    static JpegHeader readFile(const QString& path);
    // A header whose frame was read from intact markers; the bytes may end anywhere after it.
    static std::optional<JpegHeader> parse(const QByteArray& bytes);
};

} // namespace qlr
