#pragma once

#include <QImage>

namespace qlr {

// Finds which way up the text of a page stands with tesseract's orientation detection (the "osd"
// data). Each call makes its own engine, so calls from different threads do not meet.
class TextDirectionDetector {
public:
    struct Result {
        bool found = false;     // the engine was confident
        int clockwiseTurns = 0; // quarter turns clockwise that make the text upright
        double confidence = 0;
    };
    static Result detect(const QImage& page, double dpi);
};

} // namespace qlr
