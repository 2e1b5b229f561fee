#pragma once

#include "CZQQuadrangle.h"

class CZQFacePosition;
ZQ_EXPORT void ZQFacePosition_MultiplyXY(CZQFacePosition* f, double fx, double fy);

// A face: its quadrangle, the eye on the corner-0 side, the other eye and the mouth.
class CZQFacePosition : public CZQQuadrangle {
public:
    CZQFacePosition() = default;
    CZQFacePosition(const CZQFacePosition&) = default;
    CZQFacePosition& operator=(const CZQFacePosition&) = default;
    ~CZQFacePosition() override = default;

    void Multiply(double fx, double fy) override { ZQFacePosition_MultiplyXY(this, fx, fy); }

    CZQPoint eye1{-1, -1};
    CZQPoint eye2{-1, -1};
    CZQPoint mouth{-1, -1};
    int reserved = 0; // travels with every copy, never scaled
};
