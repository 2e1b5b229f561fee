#pragma once

#include <cstdint>

// An EXIF rational, kept exactly as given (no reduction).
struct stCzqRational {
    std::int32_t numerator;
    std::int32_t denominator;
};
