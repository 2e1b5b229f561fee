#pragma once

#include "CZQQuadrangle.h"

// One correction, adjustment or effect a caller asked for.
class CZQParamJobInfo {
public:
    static constexpr int kDataCount = 23;

    CZQParamJobInfo() = default;
    CZQParamJobInfo(const CZQParamJobInfo& other) { *this = other; }
    // Copies the values; the position keeps its own class identity.
    CZQParamJobInfo& operator=(const CZQParamJobInfo& other);

    int kind = 0;           // 1-26
    int level = 0;          // strength; the radius for the dust job
    CZQQuadrangle position; // region; a rectangle in corners 0 and 3, a circle's centre in corner 0
    int data[kDataCount] = {};
    int flag = 0; // non-zero: restored from a snapshot, counts as not present and cannot be undone
};
