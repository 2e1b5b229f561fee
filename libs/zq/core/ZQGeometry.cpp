/*
 * Integer geometry for face quadrangles in image coordinates, with y growing downwards. Upright
 * corners are stored row by row (0 top left, 1 top right, 2 bottom left, 3 bottom right), not
 * around the outline, and the validity check and the face builder rely on this. Results computed
 * in double are truncated toward zero.
 */
#include "ZQGeometry.h"

#include "ZQMath.h"

#include <algorithm>
#include <cstdlib>

namespace {

int scaled(int v, double f) {
    return static_cast<int>(v * f);
}

bool inside(const CZQPoint& p, int width, int height) {
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

} // namespace

// Tells whether p is to the right of the direction a -> b, which is below a line running
// rightwards. Points on the line depend on the direction: (5,0) is right of (0,0) -> (10,0) but
// not of the reverse. For sloped lines both the x and the y comparison must agree.
int ZQQuadrangle_IsPointRightSide(const CZQPoint& p, const CZQPoint& a, const CZQPoint& b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dx == 0)
        return (a.y < b.y ? p.x < a.x : p.x >= a.x) ? 1 : 0;
    if (dy == 0)
        return (a.x < b.x ? p.y >= a.y : p.y < a.y) ? 1 : 0;
    const int xOnLine = (p.y - a.y) * dx / dy + a.x;
    const int yOnLine = (p.x - a.x) * dy / dx + a.y;
    const bool xSide = a.y < b.y ? p.x < xOnLine : p.x >= xOnLine;
    const bool ySide = a.x < b.x ? p.y >= yOnLine : p.y < yOnLine;
    return xSide && ySide ? 1 : 0;
}

void ZQQuadrangle_MultiplyXY(CZQQuadrangle* q, double fx, double fy) {
    for (CZQPoint& p : q->pt)
        p = {scaled(p.x, fx), scaled(p.y, fy)};
}

// The eyes and mouth are separate from pt, so the quadrangle functions alone would leave them
// behind.
void ZQFacePosition_MultiplyXY(CZQFacePosition* f, double fx, double fy) {
    ZQQuadrangle_MultiplyXY(f, fx, fy);
    for (CZQPoint* p : {&f->eye1, &f->eye2, &f->mouth})
        *p = {scaled(p->x, fx), scaled(p->y, fy)};
}

int ZQQuadrangle_IsValid(const CZQQuadrangle* q, int width, int height, CZQQuadrangle* out) {
    const CZQPoint* c = q->pt;
    for (int i = 0; i < 4; ++i)
        if (!inside(c[i], width, height))
            return 0;
    int order[4];
    // If edge 0-1 is flatter than edge 0-2, the shape is upright or upside down; otherwise it lies
    // on its side. Corners (0,10), (0,0), (10,10), (10,0) take the order 1, 3, 0, 2 and come out
    // upright.
    if (std::abs(c[0].y - c[1].y) < std::abs(c[0].y - c[2].y)) {
        const int top[4] = {0, 1, 2, 3}, flipped[4] = {3, 2, 1, 0};
        std::copy_n(c[0].y < c[2].y ? top : flipped, 4, order);
    } else {
        const int left[4] = {1, 3, 0, 2}, right[4] = {2, 0, 3, 1};
        std::copy_n(c[0].x < c[2].x ? left : right, 4, order);
    }
    // Copied before writing, so out may be q itself. It is written only on success.
    const CZQPoint k0 = c[order[0]], k1 = c[order[1]], k2 = c[order[2]], k3 = c[order[3]];
    // Strict comparisons reject collapsed and mirrored shapes, which no quarter turn can make
    // upright.
    if (!(k0.x < k1.x && k0.y < k2.y && k2.x < k3.x && k1.y < k3.y))
        return 0;
    if (out) {
        out->pt[0] = k0;
        out->pt[1] = k1;
        out->pt[2] = k2;
        out->pt[3] = k3;
    }
    return 1;
}

// An empty array counts as invalid, and one bad face rejects the whole array.
int ZQFaceArray_IsValidFacePositions(const CZQFaceArray* faces, int width, int height) {
    if (!faces || faces->GetSize() <= 0)
        return 0;
    for (int i = 0; i < faces->GetSize(); ++i) {
        const CZQFacePosition* face = faces->GetAt(i);
        if (!face || !ZQQuadrangle_IsValid(face, width, height, nullptr))
            return 0;
    }
    return 1;
}

// The angle is in degrees; a positive one turns the x axis towards the y axis, clockwise on
// screen.
CZQPoint RotatePoint(int x, int y, double angle) {
    const double theta = angle * 3.14159265358979323846 / 180.0;
    const double c = ZQcos(theta), s = ZQsin(theta);
    return {static_cast<int>(x * c - y * s), static_cast<int>(x * s + y * c)};
}

void ZQQuadrangle_Rotate(CZQQuadrangle* q, double angle) {
    if (angle < 0.001)
        return;
    int minX = q->pt[0].x, maxX = minX, minY = q->pt[0].y, maxY = minY;
    for (const CZQPoint& p : q->pt) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The pivot is the middle of the bounding box, taken before any corner moves.
    const int cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    for (CZQPoint& p : q->pt) {
        const CZQPoint r = RotatePoint(p.x - cx, p.y - cy, angle);
        p = {r.x + cx, r.y + cy};
    }
}

// Stretches both diagonals about their middles. Factor 1.5 gives k = 0.25, so a diagonal from
// (0,0) to (100,100) becomes (-25,-25) to (125,125).
void ZQQuadrangle_Inflate(CZQQuadrangle* q, double factor) {
    const double k = (factor - 1.0) * 0.5;
    CZQPoint* c = q->pt;
    const int a = static_cast<int>((c[3].x - c[0].x) * k);
    c[3].x += a;
    c[0].x -= a;
    const int b = static_cast<int>((c[3].y - c[0].y) * k);
    c[3].y += b;
    c[0].y -= b;
    const int d1 = static_cast<int>((c[1].x - c[2].x) * k);
    c[1].x += d1;
    c[2].x -= d1;
    const int d2 = static_cast<int>((c[2].y - c[1].y) * k);
    c[2].y += d2;
    c[1].y -= d2;
}

void ZQQuadrangle_Multiply(CZQQuadrangle* q, double factor) {
    ZQQuadrangle_MultiplyXY(q, factor, factor);
}

void ZQQuadrangle_Move(CZQQuadrangle* q, int dx, int dy) {
    for (CZQPoint& p : q->pt)
        p = {p.x + dx, p.y + dy};
}

// a and b become opposite corners; the other two are the half diagonal turned a quarter either
// way. (0,0) and (10,10) give (10,0) and (0,10).
void ZQQuadrangle_SetSquare(CZQQuadrangle* q, const CZQPoint& a, const CZQPoint& b) {
    const CZQPoint c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const int hx = (b.x - a.x) / 2, hy = (b.y - a.y) / 2;
    q->pt[0] = a;
    q->pt[1] = {c.x + hy, c.y - hx};
    q->pt[2] = {c.x - hy, c.y + hx};
    q->pt[3] = b;
}

// Reaches a quarter of the eye distance to either side of the eye line: eyes (0,0) and (40,0) give
// y from -10 to 10.
void ZQQuadrangle_SetEyeQuadrangle(CZQQuadrangle* q, const CZQPoint& e1, const CZQPoint& e2) {
    const int qx = (e2.x - e1.x) / 4, qy = (e2.y - e1.y) / 4;
    q->pt[0] = {e1.x + qy, e1.y - qx};
    q->pt[1] = {e2.x + qy, e2.y - qx};
    q->pt[2] = {e1.x - qy, e1.y + qx};
    q->pt[3] = {e2.x - qy, e2.y + qx};
}

// Builds a square twice the eye distance wide, reaching half that distance above the eyes and one
// and a half below. Eyes (40,40) and (80,40) give (20,20) to (100,100). Returns 3 if the mouth is
// above the eye line or beyond a side edge; pt has been overwritten by then.
int ZQFacePosition_PartsToFacePosition(CZQFacePosition* f) {
    const CZQPoint e1 = f->eye1, e2 = f->eye2, m = f->mouth;
    const int dx = e2.x - e1.x, dy = e2.y - e1.y;
    const int hx = dx / 2, hy = dy / 2, tx = (3 * dx) / 2, ty = (3 * dy) / 2;
    CZQPoint* c = f->pt;
    c[0] = {e1.x - hx + hy, e1.y - hx - hy};
    c[1] = {e2.x + hx + hy, e2.y - hx + hy};
    c[2] = {e1.x - ty - hx, e1.y + tx - hy};
    c[3] = {e2.x - ty + hx, e2.y + tx + hy};
    if (!ZQQuadrangle_IsPointRightSide(m, e1, e2) || !ZQQuadrangle_IsPointRightSide(m, c[2], c[0]) ||
        !ZQQuadrangle_IsPointRightSide(m, c[1], c[3]))
        return 3;
    if (ZQQuadrangle_IsPointRightSide(m, c[3], c[2]))
        return 0;
    // Move the bottom edge just past the mouth, keeping its direction.
    const int ex = c[3].x - c[2].x, ey = c[3].y - c[2].y;
    // One extra pixel puts the mouth strictly inside: in the example above, a mouth at (60,110)
    // moves the edge from y = 100 to 111.
    if (ey == 0) {
        int s = m.y - c[2].y;
        s += ex >= 1 ? 1 : -1;
        c[2].y += s;
        c[3].y += s;
    } else if (ex == 0) {
        // A downward edge c2 -> c3 holds the points with x >= its x, so it moves to the left of the
        // mouth (and to the right for an upward one); the mouth then lies inside, as for level eyes.
        int s = m.x - c[2].x;
        s += ey >= 1 ? -1 : 1;
        c[2].x += s;
        c[3].x += s;
    } else {
        // t is the vertical gap between edge and mouth, widened by 2 to outlast truncation. The
        // shift below is perpendicular to the edge yet raises or lowers its line by t.
        double t = m.y - (c[2].y + static_cast<double>(ey) * (m.x - c[2].x) / ex);
        t += t >= 0.0 ? 2.0 : -2.0;
        const int l2 = ex * ex + ey * ey;
        c[2].x = static_cast<int>(c[2].x - t * (ex * ey) / l2);
        c[2].y = static_cast<int>(c[2].y + t * (ex * ex) / l2);
        // Rebuilt from the saved differences, so the edge keeps its exact length and slope.
        c[3].x = c[2].x + ex;
        c[3].y = c[2].y + ey;
    }
    return 0;
}
