#pragma once

#include "CZQPoint.h"
#include "ZQExport.h"

class CZQQuadrangle;
ZQ_EXPORT int ZQQuadrangle_IsPointRightSide(const CZQPoint& p, const CZQPoint& a, const CZQPoint& b);
ZQ_EXPORT void ZQQuadrangle_MultiplyXY(CZQQuadrangle* q, double fx, double fy);

// A possibly rotated rectangle: corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, so
// 0 -> 1 is the top edge, 2 -> 3 the bottom edge and 0 -> 2 the left edge. A new one has all corners
// (-1, -1), which no validity check accepts.
class CZQQuadrangle {
public:
    CZQQuadrangle() {
        for (CZQPoint& p : pt)
            p = {-1, -1};
    }
    CZQQuadrangle(const CZQQuadrangle&) = default;
    CZQQuadrangle& operator=(const CZQQuadrangle&) = default;
    virtual ~CZQQuadrangle() = default;

    virtual void Multiply(double fx, double fy) { ZQQuadrangle_MultiplyXY(this, fx, fy); }

    // 1 when the point is on the right of each edge 0 -> 1 -> 3 -> 2 -> 0.
    int PtInQuadrangle(const CZQPoint& p) const {
        return ZQQuadrangle_IsPointRightSide(p, pt[0], pt[1]) &&
                       ZQQuadrangle_IsPointRightSide(p, pt[1], pt[3]) &&
                       ZQQuadrangle_IsPointRightSide(p, pt[3], pt[2]) &&
                       ZQQuadrangle_IsPointRightSide(p, pt[2], pt[0])
                   ? 1
                   : 0;
    }

    CZQPoint pt[4];
};
