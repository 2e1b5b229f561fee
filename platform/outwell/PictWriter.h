#pragma once

#include "FourCC.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qlr {

// Writes version 2 PICT files: the 512-byte application header, an extended version 2 header with
// the resolution, and the picture as one DirectBitsRect of 32-bit pixels, each row PackBits-packed
// component by component. A PICT frame holds 16-bit coordinates, so sides above 32767 pixels are
// refused.
class PictWriter {
public:
    static constexpr int kMaxSide = 32767;

    static OSErr write(const QImage& image, const QString& path, double xDpi, double yDpi);
    // The file's bytes; empty for a null or oversized picture.
    static QByteArray encode(const QImage& image, double xDpi, double yDpi);
    // PackBits of one run of bytes.
    static QByteArray packBits(const uchar* data, int length);
};

} // namespace qlr
