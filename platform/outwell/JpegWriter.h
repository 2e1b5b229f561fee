#pragma once

#include "FourCC.h"

#include <QImage>
#include <QString>

namespace qlr {

struct JpegWriteOptions {
    int quality = 85;   // libjpeg quality 1 … 100
    double xDpi = 72.0; // written as JFIF density in dots per inch
    double yDpi = 72.0;
};

// Writes baseline JPEG files through libjpeg-turbo: grey pictures as one component, everything
// else as RGB. Returns 0 or an OS error code (-34 disk full, -54 no permission, -36 I/O error).
class JpegWriter {
public:
    static OSErr write(const QImage& image, const QString& path, const JpegWriteOptions& options);
};

} // namespace qlr
