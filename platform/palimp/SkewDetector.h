#pragma once

#include <QImage>

namespace qlr {

// Finds the small tilt of a scanned page from its text lines with leptonica's skew search.
class SkewDetector {
public:
    struct Result {
        bool found = false; // a tilt was measured with enough confidence
        double degrees = 0; // counter-clockwise tilt of the page content
        double confidence = 0;
    };
    // Tilts up to about 7 degrees either way are searched.
    static Result detect(const QImage& page);
};

} // namespace qlr
