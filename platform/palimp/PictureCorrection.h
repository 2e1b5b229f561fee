#pragma once

#include <QImage>

namespace qlr {

// Corrections made before recognition: tilt (the picture is turned back by its detected skew) and
// text direction (the quarter turn that stands the text upright).
class PictureCorrection {
public:
    // Correction bits as the PDF options carry them.
    static constexpr int kTilt = 2;
    static constexpr int kTextDirection = 4;

    // The picture turned back by its skew; the same picture (and *changed false) when no skew of
    // at least a tenth of a degree is found with confidence.
    static QImage deskew(const QImage& image, bool* changed = nullptr, double* angle = nullptr);
    // Clockwise quarter turn (0, 90, 180, 270) that makes the text read upright; 0 when unsure.
    static int textTurn(const QImage& image, int dpi);
    // The image turned clockwise by a quarter turn.
    static QImage turned(const QImage& image, int turn);
};

} // namespace qlr
