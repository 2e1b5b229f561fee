/*
 * Assigns one job record to another value by value, data array included, so later edits to either
 * leave the other unchanged.
 */
#include "CZQParamJobInfo.h"

#include <algorithm>

CZQParamJobInfo& CZQParamJobInfo::operator=(const CZQParamJobInfo& other) {
    if (&other == this)
        return *this;
    kind = other.kind;
    level = other.level;
    std::copy(other.position.pt, other.position.pt + 4, position.pt);
    std::copy(other.data, other.data + kDataCount, data);
    flag = other.flag;
    return *this;
}
