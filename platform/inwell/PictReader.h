#pragma once

#include <QByteArray>
#include <QImage>

namespace qlr {

// Reads version 2 PICT files whose picture is a direct pixmap of 32-bit pixels (DirectBitsRect or
// DirectBitsRgn, packed component by component or unpacked): what this application and most
// scanning software write. Any other content gives a null image.
class PictReader {
public:
    static QImage decode(const QByteArray& file);
    // PackBits-unpacks into exactly outLength bytes; false when the data runs short or over.
    static bool unpackBits(const uchar* data, qsizetype length, qsizetype* used, uchar* out,
                           qsizetype outLength);
};

} // namespace qlr
