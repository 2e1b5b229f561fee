#pragma once

#include <QByteArray>

#include <optional>

namespace qlr {

// What a PDF needs to know of a JPEG to embed it unchanged, read from its markers without decoding.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    bool embeddable = false; // baseline, extended or progressive Huffman, 8 bits: any PDF reader shows it
    bool adobe = false;      // an Adobe APP14 marker: CMYK samples are stored inverted
    double dpiX = 0;         // 0 when the file does not say
    double dpiY = 0;
    int exifOrientation = 1;

    static std::optional<JpegHeader> parse(const QByteArray& bytes);
};

} // namespace qlr
