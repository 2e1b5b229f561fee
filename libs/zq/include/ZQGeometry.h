#pragma once

#include "CZQFaceArray.h"
#include "CZQFacePosition.h"
#include "CZQQuadrangle.h"
#include "ZQExport.h"

// Geometry helpers of the engine. Products with a double factor are truncated toward zero; halvings of
// integer sums are integer divisions. None of them throws.

// 1 when the quadrangle lies in a width x height image and is well formed; then its corners, put in
// the order top-left, top-right, bottom-left, bottom-right, are written to out (when given).
ZQ_EXPORT int ZQQuadrangle_IsValid(const CZQQuadrangle* q, int width, int height, CZQQuadrangle* out);
// 1 when the array has at least one face and every face is valid; an empty slot counts as invalid.
ZQ_EXPORT int ZQFaceArray_IsValidFacePositions(const CZQFaceArray* faces, int width, int height);
// Rotates the corners about the centre of their bounding box; nothing for angles below 0.001.
ZQ_EXPORT void ZQQuadrangle_Rotate(CZQQuadrangle* q, double angle);
ZQ_EXPORT CZQPoint RotatePoint(int x, int y, double angle);
ZQ_EXPORT void ZQQuadrangle_Inflate(CZQQuadrangle* q, double factor);
ZQ_EXPORT void ZQQuadrangle_Multiply(CZQQuadrangle* q, double factor);
ZQ_EXPORT void ZQQuadrangle_Move(CZQQuadrangle* q, int dx, int dy);
// The square with diagonal a (corner 0) -> b (corner 3).
ZQ_EXPORT void ZQQuadrangle_SetSquare(CZQQuadrangle* q, const CZQPoint& a, const CZQPoint& b);
// A band around the line between two eyes.
ZQ_EXPORT void ZQQuadrangle_SetEyeQuadrangle(CZQQuadrangle* q, const CZQPoint& e1, const CZQPoint& e2);
// The four corners from the eyes and the mouth: 0, or 3 when the mouth is on the wrong side.
ZQ_EXPORT int ZQFacePosition_PartsToFacePosition(CZQFacePosition* f);
