/*
 * Turns a page raster in quarter steps by mapping each source pixel to its place in a fresh
 * raster. One-bit pages go bit by bit and deeper pages as whole pixels, with both paths sharing
 * one coordinate mapping.
 */
#include "PageRaster.h"

#include <cstring>

namespace qlr::brisko {

namespace {

bool bitAt(const uint8_t* line, int x) {
    return line[x >> 3] & (0x80 >> (x & 7));
}

void setBit(uint8_t* line, int x) {
    line[x >> 3] |= uint8_t(0x80 >> (x & 7));
}

} // namespace

PageRaster turnedClockwise(const PageRaster& page, int quarterTurns) {
    // The second modulo brings negative turns into 0 to 3: -1 gives (-1 + 4) % 4 = 3.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0)
        return page;
    PageRaster out;
    out.channels = page.channels;
    out.depth = page.depth;
    out.width = turns == 2 ? page.width : page.height;
    out.height = turns == 2 ? page.height : page.width;
    // The one-bit path copies set bits only, so it relies on the bytes starting at zero.
    out.bytes.assign(size_t(out.bytesPerLine()) * out.height, 0);
    const int w = page.width, h = page.height;
    // Destination (dx, dy) for source (x, y).
    auto destination = [&](int x, int y, int& dx, int& dy) {
        // On a page 3 wide and 2 high, one turn sends (0, 0) to (1, 0), the top right corner of
        // the 2 wide result.
        switch (turns) {
        case 1:
            dx = h - 1 - y;
            dy = x;
            break;
        case 2:
            dx = w - 1 - x;
            dy = h - 1 - y;
            break;
        default:
            dx = y;
            dy = w - 1 - x;
            break;
        }
    };
    if (page.depth == 1) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = page.line(y);
            for (int x = 0; x < w; ++x) {
                if (!bitAt(src, x))
                    continue;
                int dx, dy;
                destination(x, y, dx, dy);
                setBit(out.bytes.data() + size_t(dy) * out.bytesPerLine(), dx);
            }
        }
        return out;
    }
    // RGB at 16 bits gives 3 * 16 / 8 = 6 bytes.
    const int pixelBytes = page.channels * page.depth / 8;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = page.line(y);
        for (int x = 0; x < w; ++x) {
            int dx, dy;
            destination(x, y, dx, dy);
            std::memcpy(out.bytes.data() + size_t(dy) * out.bytesPerLine() + size_t(dx) * pixelBytes,
                        src + size_t(x) * pixelBytes, pixelBytes);
        }
    }
    return out;
}

} // namespace qlr::brisko
