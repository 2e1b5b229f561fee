#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlr::brisko {

// One page held in memory as packed lines: 1-bit pages pack 8 pixels a byte (most significant first),
// deeper pages hold channels × depth/8 bytes a pixel.
struct PageRaster {
    int width = 0;
    int height = 0;
    int channels = 1; // 1 grey or black-and-white, 3 RGB
    int depth = 8;    // bits per sample: 1, 8 or 16
    std::vector<uint8_t> bytes;

    int bytesPerLine() const { return depth == 1 ? (width + 7) / 8 : width * channels * (depth / 8); }
    const uint8_t* line(int y) const { return bytes.data() + std::size_t(y) * bytesPerLine(); }
};

// The page turned clockwise by quarterTurns quarter turns (any integer; taken modulo 4).
PageRaster turnedClockwise(const PageRaster& page, int quarterTurns);

} // namespace qlr::brisko
