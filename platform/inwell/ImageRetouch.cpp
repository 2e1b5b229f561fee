/*
 * Trims, quarter-turns and mirrors a picture in memory, in that order. retouchImage takes its crop
 * from trimRectForRatio and its turn count from normalizedQuarterTurns; a null picture comes back
 * null. No state is kept between calls.
 */
#include "ImageRetouch.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace qlr {

QRect trimRectForRatio(const QSize& size, const TrimRatio& ratio) {
    const auto clamp01 = [](float v) { return std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f); };
    const float top = clamp01(ratio.top), left = clamp01(ratio.left);
    const float bottom = clamp01(ratio.bottom), right = clamp01(ratio.right);
    const QRect whole(QPoint(0, 0), size);
    if (bottom <= top || right <= left)
        return whole;
    const int x0 = int(std::lround(left * size.width()));
    const int y0 = int(std::lround(top * size.height()));
    const int x1 = int(std::lround(right * size.width()));
    const int y1 = int(std::lround(bottom * size.height()));
    // The two-point QRect includes its second corner, hence the minus 1: width 1000 with 0.25 to
    // 0.75 gives x 250 to 749, 500 pixels. A strip so thin that it rounds to no pixels selects the
    // whole picture.
    const QRect r = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(whole);
    return r.isEmpty() ? whole : r;
}

int normalizedQuarterTurns(int quarterTurns) {
    // A C++ remainder keeps the sign of the dividend: -5 % 4 is -1, and adding 4 gives 3.
    return ((quarterTurns % 4) + 4) % 4;
}

QImage retouchImage(const QImage& image, const TrimRatio& ratio, int quarterTurns, bool mirrorLeftRight,
                    bool mirrorTopBottom) {
    if (image.isNull())
        return {};
    QImage out = ratio.isWhole() ? image : image.copy(trimRectForRatio(image.size(), ratio));
    const int turns = normalizedQuarterTurns(quarterTurns);
    if (turns != 0) {
        const int dpmX = out.dotsPerMeterX(), dpmY = out.dotsPerMeterY();
        out = out.transformed(QTransform().rotate(90.0 * turns));
        // An odd number of turns exchanges the axes, so the two resolutions change places.
        if (turns % 2 == 1) {
            out.setDotsPerMeterX(dpmY);
            out.setDotsPerMeterY(dpmX);
        }
    }
    if (mirrorLeftRight || mirrorTopBottom)
        out = out.mirrored(mirrorLeftRight, mirrorTopBottom);
    return out;
}

} // namespace qlr
