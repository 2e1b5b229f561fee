#pragma once

#include <cstdint>

// One face colour after the light-source tone correction.
struct tagLSEFaceInfo {
    std::int32_t y;
    std::int32_t cb; // Cb - 128
    std::int32_t cr; // Cr - 128
};
