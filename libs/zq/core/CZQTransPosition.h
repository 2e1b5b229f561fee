#pragma once

#include "CZQCircle.h"
#include "CZQFacePosition.h"
#include "CZQRect.h"
#include "CZQTransInfo.h"

// Maps positions of a picture into an image cut out of it.
class CZQTransPosition {
public:
    CZQTransPosition();
    explicit CZQTransPosition(const CZQTransInfo& info);
    virtual ~CZQTransPosition() = default;

    void setTransParam(const CZQTransInfo& info);
    // Throws CZQException 8 unless all sizes and the scale are positive and the cut's corners 1, 2 and
    // 3 are apart from their neighbours.
    void checkTransParam() const;

    // Each maps in place and returns 1 when the mapped points lie inside the new image (x < new width,
    // y < new height; negative coordinates are not tested).
    int transPosition(CZQPoint& p) const;
    int transPosition(CZQRect& r) const;
    int transPosition(CZQQuadrangle& q) const;
    int transPosition(CZQFacePosition& f) const;
    int transPosition(CZQCircle& c) const;

private:
    CZQTransInfo info_;
};
