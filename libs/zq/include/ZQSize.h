#pragma once

#include "CZQException.h"

#include <climits>
#include <cstddef>

namespace qlr::zq {

// Bytes for n elements; a count that cannot be had (negative, or past what an int count holds) is an
// allocation failure (code 2) instead of a wrapped size.
inline unsigned long blockBytes(long long n, std::size_t elementSize) {
    if (n < 0 || n > INT_MAX || static_cast<unsigned long long>(n) > ULONG_MAX / elementSize)
        throw CZQException(CZQException::ZQEX_MEMORY);
    return static_cast<unsigned long>(n) * elementSize;
}

} // namespace qlr::zq
