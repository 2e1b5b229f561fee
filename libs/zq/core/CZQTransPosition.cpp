/*
 * Turns picture coordinates into pixels of the cut-out by projecting on the edge from cut corner 0
 * to corner 1. The point overload does the arithmetic; the others feed it their points and combine
 * the flags. Mapping divides by the new width and does not validate, so run checkTransParam after
 * setting parameters.
 */
#include "CZQTransPosition.h"

#include "CZQException.h"

namespace {

bool same(const CZQPoint& a, const CZQPoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

CZQTransPosition::CZQTransPosition() = default;

CZQTransPosition::CZQTransPosition(const CZQTransInfo& info) : info_(info) {}

void CZQTransPosition::setTransParam(const CZQTransInfo& info) {
    if (&info != &info_)
        info_ = info;
}

void CZQTransPosition::checkTransParam() const {
    const CZQPoint* c = info_.cut.pt;
    // Compares the corners joined by an edge (0-1, 0-2, 2-3, 1-3), not the diagonals. A NaN scale
    // fails the > 0 test too.
    const bool valid = info_.newWidth > 0 && info_.newHeight > 0 && info_.oldWidth > 0 &&
                       info_.oldHeight > 0 && info_.scale > 0.0 && !same(c[1], c[0]) && !same(c[2], c[0]) &&
                       !same(c[3], c[2]) && !same(c[3], c[1]);
    if (!valid)
        throw CZQException(CZQException::ZQEX_TRANSFORM);
}

int CZQTransPosition::transPosition(CZQPoint& p) const {
    const CZQPoint* c = info_.cut.pt;
    const double dx = p.x - c[0].x, dy = p.y - c[0].y;
    const int ux = c[1].x - c[0].x, uy = c[1].y - c[0].y;
    // Edge length in picture pixels that the new width stands for. With new width 100, scale 0.5
    // and corners 0 and 1 at (100,50) and (300,50), it is 200, and point (200,90) maps to (50,20).
    const double length = info_.scale > 0.0 ? info_.newWidth / info_.scale : info_.newWidth;
    const int x = static_cast<int>(((dx * ux + dy * uy) / length) * info_.scale);
    const int y = static_cast<int>(((dy * ux - dx * uy) / length) * info_.scale);
    p = {x, y};
    return x < info_.newWidth && y < info_.newHeight ? 1 : 0;
}

int CZQTransPosition::transPosition(CZQRect& r) const {
    CZQPoint a{r.left, r.top}, b{r.right, r.bottom};
    // Uses & rather than && so that the second corner is mapped even when the first lies outside.
    const int inside = transPosition(a) & transPosition(b);
    r = {a.x, a.y, b.x, b.y};
    return inside;
}

int CZQTransPosition::transPosition(CZQQuadrangle& q) const {
    int inside = 1;
    for (CZQPoint& p : q.pt)
        inside &= transPosition(p);
    return inside;
}

int CZQTransPosition::transPosition(CZQFacePosition& f) const {
    // The cast selects the quadrangle overload; without it this method would call itself
    // endlessly.
    int inside = transPosition(static_cast<CZQQuadrangle&>(f));
    inside &= transPosition(f.eye1);
    inside &= transPosition(f.eye2);
    inside &= transPosition(f.mouth);
    return inside;
}

int CZQTransPosition::transPosition(CZQCircle& c) const {
    CZQPoint centre{c.x, c.y};
    // Only the centre decides the flag; the circle's rim may still cross the border.
    const int inside = transPosition(centre);
    c.x = centre.x;
    c.y = centre.y;
    c.radius = static_cast<int>(c.radius * info_.scale);
    return inside;
}
