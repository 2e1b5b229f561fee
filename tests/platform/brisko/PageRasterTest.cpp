/*
 * Checks clockwise quarter turns of page rasters at 1, 8 and 16 bits per sample. One test turns
 * patterned pages and compares whole byte arrays, so unused bits at a line's end count too. The
 * other spells out the expected bytes of two tiny pages.
 */
#include "PageRaster.h"

#include <gtest/gtest.h>

using qlr::brisko::PageRaster;
using qlr::brisko::turnedClockwise;

namespace {

PageRaster numbered(int w, int h, int channels, int depth) {
    PageRaster p{w, h, channels, depth, {}};
    p.bytes.resize(size_t(p.bytesPerLine()) * h);
    // 37 is odd, so 256 successive bytes all differ and a misplaced one shows.
    for (size_t i = 0; i < p.bytes.size(); ++i)
        p.bytes[i] = uint8_t(i * 37 + 11);
    return p;
}

} // namespace

TEST(PageRaster, FourQuarterTurnsGiveThePageBack) {
    struct Case {
        int w, h, channels, depth;
    };
    for (const Case c :
         {Case{5, 3, 1, 8}, Case{4, 7, 3, 8}, Case{3, 2, 1, 16}, Case{2, 3, 3, 16}, Case{13, 5, 1, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " " << c.channels << "ch " << c.depth << "bit");
        PageRaster page = numbered(c.w, c.h, c.channels, c.depth);
        // Thirteen pixels fill one byte and the top five bits of the next, so 0xf8 clears the
        // three left over.
        if (c.depth == 1) // bits past the width are not part of the picture
            for (int y = 0; y < c.h; ++y)
                page.bytes[size_t(y) * page.bytesPerLine() + 1] &= 0xf8;
        PageRaster turned = page;
        for (int i = 0; i < 4; ++i) {
            turned = turnedClockwise(turned, 1);
            EXPECT_EQ(turned.width, i % 2 == 0 ? c.h : c.w);
        }
        EXPECT_EQ(turned.bytes, page.bytes);
        EXPECT_EQ(turnedClockwise(page, 2).bytes, turnedClockwise(turnedClockwise(page, 1), 1).bytes);
        EXPECT_EQ(turnedClockwise(page, -1).bytes, turnedClockwise(page, 3).bytes);
    }
}

TEST(PageRaster, AQuarterTurnMovesTheTopLeftToTheTopRight) {
    PageRaster page{3, 2, 1, 8, {1, 2, 3, 4, 5, 6}};
    const PageRaster turned = turnedClockwise(page, 1);
    ASSERT_EQ(turned.width, 2);
    ASSERT_EQ(turned.height, 3);
    EXPECT_EQ(turned.bytes, (std::vector<uint8_t>{4, 1, 5, 2, 6, 3}));
    PageRaster bits{3, 2, 1, 1, {0b10000000, 0b00100000}}; // (0,0) and (2,1) black
    const PageRaster turnedBits = turnedClockwise(bits, 1);
    // (0,0) lands at (1,0) and (2,1) at (0,2), since x becomes height - 1 - y and y becomes x.
    EXPECT_EQ(turnedBits.bytes, (std::vector<uint8_t>{0b01000000, 0b00000000, 0b10000000}));
}
