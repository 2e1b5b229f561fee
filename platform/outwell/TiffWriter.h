#pragma once

#include "FourCC.h"

#include <QImage>
#include <QList>
#include <QString>

namespace qlr {

struct TiffWriteOptions {
    bool lzw = true; // LZW with horizontal prediction, else uncompressed
    double xDpi = 72.0;
    double yDpi = 72.0;
};

// Writes TIFF files through libtiff: bilevel pictures as 1-bit, grey as 8 or 16-bit, colour as 24
// or 48-bit RGB; several pictures become several pages. Returns 0 or an OS error code.
class TiffWriter {
public:
    static OSErr write(const QImage& image, const QString& path, const TiffWriteOptions& options);
    static OSErr writePages(const QList<QImage>& pages, const QString& path, const TiffWriteOptions& options);
};

} // namespace qlr
