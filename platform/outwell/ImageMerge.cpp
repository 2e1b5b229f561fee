/*
 * Lays two scans on one plane whose origin is the fixed picture's top left corner, cuts the
 * trimmed part out of their union and paints it on white. Positions stay in fractional coordinates
 * until the cut is rounded to whole pixels.
 */
#include "ImageMerge.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace qlr {

QImage mergeImages(const QImage& fixedIn, const QImage& movableIn, const MergeLayout& layout) {
    if (fixedIn.isNull() || movableIn.isNull())
        return {};
    const QImage fixed = layout.fixedTurned ? fixedIn.transformed(QTransform().rotate(180)) : fixedIn;
    const QImage movable = layout.movableTurned ? movableIn.transformed(QTransform().rotate(180)) : movableIn;
    const double wf = fixed.width(), hf = fixed.height();
    const QRectF fixedRect(0, 0, wf, hf);
    // The window keeps the movable picture beside the fixed one; anything far beyond is a bad value.
    const auto sane = [](float v) { return std::isfinite(v) ? std::clamp(double(v), -4.0, 4.0) : 0.0; };
    // Offset y points up while image y points down, hence the minus. With a fixed picture of 1000
    // x 800, offset (-0.1, 0.05) puts the movable one at (900, -40).
    const QRectF movableRect(wf + sane(layout.offset[0]) * wf, -sane(layout.offset[1]) * hf, movable.width(),
                             movable.height());
    const QRectF base = fixedRect.united(movableRect);
    const auto clamp01 = [](float v) { return std::clamp(std::isfinite(v) ? double(v) : 0.0, 0.0, 1.0); };
    double top = clamp01(layout.trim[0]), left = clamp01(layout.trim[1]);
    double bottom = clamp01(layout.trim[2]), right = clamp01(layout.trim[3]);
    // An empty or reversed trim falls back to the whole union.
    if (bottom <= top || right <= left) {
        top = left = 0;
        bottom = right = 1;
    }
    const QRectF cut(base.left() + left * base.width(), base.top() + top * base.height(),
                     (right - left) * base.width(), (bottom - top) * base.height());
    // Rounds outward, so partly covered edge pixels are kept.
    const QRect pixels = cut.toAlignedRect();
    if (pixels.isEmpty())
        return {};
    const bool grey = fixed.isGrayscale() && movable.isGrayscale();
    QImage out(pixels.size(), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(Qt::white);
    {
        QPainter painter(&out);
        // Moves the cut's corner to (0, 0); a top of -40 shifts everything down by 40.
        painter.translate(-pixels.left(), -pixels.top());
        // Whatever is drawn last covers the overlap.
        if (layout.fixedInFront) {
            painter.drawImage(movableRect.topLeft(), movable);
            painter.drawImage(fixedRect.topLeft(), fixed);
        } else {
            painter.drawImage(fixedRect.topLeft(), fixed);
            painter.drawImage(movableRect.topLeft(), movable);
        }
    }
    // A new QImage does not carry the scan's resolution, so it is copied over.
    out.setDotsPerMeterX(fixedIn.dotsPerMeterX());
    out.setDotsPerMeterY(fixedIn.dotsPerMeterY());
    return grey ? out.convertToFormat(QImage::Format_Grayscale8) : out;
}

} // namespace qlr
