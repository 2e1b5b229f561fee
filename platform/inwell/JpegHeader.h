#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace qlr {

// The facts a JPEG file states before its image data, read from its markers without decoding.
struct JpegHeader {
    bool valid = false;    // SOI, a frame header and a scan were found
    bool complete = false; // the image data ends with EOI (the file is not truncated)
    int32_t width = 0;
    int32_t height = 0;
    int components = 0;   // 1 grey, 3 colour, 4 CMYK
    int precision = 8;    // bits per sample
    int densityUnits = 0; // JFIF: 0 aspect only, 1 per inch, 2 per cm
    int xDensity = 0;
    int yDensity = 0;
    qint64 app1Offset = -1; // the Exif APP1 segment, from its FF E1 marker
    qint64 app1Length = 0;

    // Parses the file's bytes (the whole file, so that truncation is seen).
    static JpegHeader parse(const uchar* data, qint64 size);
    static JpegHeader parseFile(const QString& path);
};

} // namespace qlr
