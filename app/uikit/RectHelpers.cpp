/*
 * Shifts single edges of rectangles, resizes them against a fixed edge, and fits one size inside
 * another. Each function works on copies and returns a new value, so no state is shared and the
 * order of calls does not matter.
 */
#include "RectHelpers.h"

#include <algorithm>
#include <cmath>

QRectF moveRectLeft(QRectF r, qreal d) {
    return {r.x() + d, r.y(), r.width() - d, r.height()};
}

QRectF moveRectRight(QRectF r, qreal d) {
    return {r.x(), r.y(), r.width() + d, r.height()};
}

QRectF moveRectTop(QRectF r, qreal d) {
    return {r.x(), r.y() + d, r.width(), r.height() - d};
}

QRectF moveRectBottom(QRectF r, qreal d) {
    return {r.x(), r.y(), r.width(), r.height() + d};
}

QRectF moveRectLeftToWidth(QRectF r, qreal w) {
    return {r.x() + r.width() - w, r.y(), w, r.height()};
}

QRectF moveRectTopToHeight(QRectF r, qreal h) {
    return {r.x(), r.y() + r.height() - h, r.width(), h};
}

QPointF leftBottomOfRect(QRectF r) {
    return {r.x(), r.y() + r.height()};
}

QRectF fitRect(QSizeF box, QSizeF content) {
    const double bw = box.width(), bh = box.height(), cw = content.width(), ch = content.height();
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(bw > 0) || !(bh > 0) || !(cw > 0) || !(ch > 0))
        return {};
    // The larger ratio governs: 200x100 content in a 100x100 box gives s = 2, hence 100x50 at (0,
    // 25).
    const double s = std::max(cw / bw, ch / bh);
    const double w = cw / s, h = ch / s;
    // The kit's rectangles are single precision: round through float like every other caller.
    return {float((bw - w) * 0.5), float((bh - h) * 0.5), float(w), float(h)};
}

QRectF intRect(QRectF r) {
    return {std::trunc(r.x()), std::trunc(r.y()), std::trunc(r.width()), std::trunc(r.height())};
}
