/*
 * Checks colour conversion at three levels: single triples of doubles, lines of 8-bit pixels
 * turned into integer luma and chroma, and whole grids of colour points written in another layout.
 * Expected values are mostly written as the fixed-point formula itself, so a change in weights or
 * rounding shows at once. Functions return 0 on success and -1 for a request they refuse, and the
 * tests check that code before they read the output.
 */
#include "CorrectionContents.h"
#include "Hueforge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Conversion {
    const char* name;
    uint16_t from, to;
    double in[3];
    double out[3];
    double tolerance;
};

} // namespace

TEST(ColorSpace, WorkedConversions) {
    // In the YCbCr case the third component, 0.5, adds 1.402 * 0.5 to red, which gives 1.701. The
    // result is above 1 and must come through unclipped. The last case has tolerance 0, so
    // converting a space to itself must return the input exactly.
    const Conversion cases[] = {
        {"sRGB white to Lab D50", kTCS_sRGB, kTCS_LabD50, {1, 1, 1}, {100, 0, 0}, 1e-9},
        {"sRGB grey to YCbCr", kTCS_sRGB, kTCS_YCbCr, {0.5, 0.5, 0.5}, {0.5, 0, 0}, 1e-4},
        {"YCbCr red excess passes to sRGB",
         kTCS_YCbCr,
         kTCS_sRGB,
         {1, 0, 0.5},
         {1.701, 1 - 0.35705, 1},
         1e-9},
        {"sRGB to itself", kTCS_sRGB, kTCS_sRGB, {0.2, 0.3, 0.4}, {0.2, 0.3, 0.4}, 0},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        double out[3];
        ASSERT_EQ(TransformColorSpace(c.in, out, c.from, c.to), 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.out[k], c.tolerance) << k;
    }
}

TEST(ColorSpace, WideSourcesLeaveTheSrgbGamutUnclipped) {
    double out[3];
    const double green[3] = {0, 1, 0};
    ASSERT_EQ(TransformColorSpace(green, out, kTCS_WideGamut, kTCS_sRGB), 0);
    EXPECT_LT(out[0], 0); // linear red -0.8802, encoded symmetrically
    EXPECT_GT(out[1], 1);
    ASSERT_EQ(TransformColorSpace(green, out, kTCS_AdobeRGB, kTCS_sRGB), 0);
    EXPECT_LT(out[0], 0);
    const double red[3] = {1, 0, 0};
    ASSERT_EQ(TransformColorSpace(red, out, kTCS_AdobeRGB, kTCS_sRGB), 0);
    EXPECT_GT(out[0], 1);
}

TEST(ColorSpace, YccToLabClipsWhileSrgbDoesNot) {
    // The same triple gives an sRGB red of 1.701 in the worked conversions, yet on the way to Lab
    // its lightness must not exceed 100.
    const double ycc[3] = {1, 0, 0.5};
    double lab[3], clipped[3];
    ASSERT_EQ(TransformColorSpace(ycc, lab, kTCS_YCbCr, kTCS_LabD50), 0);
    const double white[3] = {1, 1, 1};
    ASSERT_EQ(TransformColorSpace(white, clipped, kTCS_sRGB, kTCS_LabD50), 0);
    EXPECT_LE(lab[0], 100 + 1e-9);
}

// Support depends on the direction and the pair, not on the space alone: XYZ D50 is refused
// towards sRGB and towards itself but accepted towards Adobe RGB. A null input is refused as well.
TEST(ColorSpace, RefusesUnsupportedPairs) {
    const double in[3] = {0.5, 0.5, 0.5};
    double out[3];
    EXPECT_EQ(TransformColorSpace(in, out, kTCS_LabD50, kTCS_sRGB), -1);
    EXPECT_EQ(TransformColorSpace(in, out, kTCS_XYZD65, kTCS_sRGB), -1);
    EXPECT_EQ(TransformColorSpace(in, out, kTCS_XYZD50, kTCS_XYZD50), -1);
    EXPECT_EQ(TransformColorSpace(in, out, kTCS_XYZD50, kTCS_sRGB), -1);
    EXPECT_EQ(TransformColorSpace(nullptr, out, kTCS_sRGB, kTCS_YCbCr), -1);
    EXPECT_EQ(TransformColorSpace(in, out, kTCS_XYZD50, kTCS_AdobeRGB), 0);
}

TEST(ColorCorrection, LineConversionsAndReduction) {
    PZPXLFORM form{3, 8, kPZSpaceSRGB, kPZOrderRGB, 3};
    const uint8_t px[3 * 4] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128};
    int32_t out[12] = {};
    ASSERT_EQ(Transform_sRGB8toPZYCC(&form, px, out, 4, 4, 0), 0);
    // For pure red this is 1249245 >> 14 = 76. The chroma values are built from that already
    // truncated luma, and the shift rounds negatives down: (-76 * 12963) >> 14 is -61, and (179 *
    // 5177) >> 12 is 226.
    EXPECT_EQ(out[0], (4899 * 255) >> 14);
    EXPECT_EQ(out[1], ((0 - out[0]) * 12963) >> 14);
    EXPECT_EQ(out[2], ((255 - out[0]) * 5177) >> 12);
    EXPECT_EQ(out[9], 128); // the weights sum to 1.0 exactly
    // Reducing 4 pixels to 2 keeps pixels 1 and 3.
    int32_t reduced[6] = {};
    ASSERT_EQ(Transform_sRGB8toPZYCC(&form, px, reduced, 4, 2, 1), 0);
    EXPECT_EQ(reduced[0], out[3]);
    EXPECT_EQ(reduced[3], out[9]);
    // The line can be reduced but not enlarged: 2 source pixels cannot fill 4.
    EXPECT_EQ(Transform_sRGB8toPZYCC(&form, px, reduced, 2, 4, 1), -1);
    PZPXLFORM adobe{3, 8, kPZSpaceAdobeRGB, 7, 3};
    EXPECT_EQ(Transform_AdobeRGB8toPZYCC(&adobe, px, out, 4, 4, 0, 1), -1);
    adobe.order = kPZOrderRGB;
    // The offset of 9 bytes skips three pixels and starts at the grey one.
    ASSERT_EQ(Transform_AdobeRGB8toPZYCC(&adobe, px + 9, out, 1, 1, 0, 1), 0);
    EXPECT_NEAR(out[0], 128, 1); // grey stays grey through the gamut change
    EXPECT_NEAR(out[1], 0, 1);
    EXPECT_NEAR(out[2], 0, 1);
}

// A matrix of equal large entries and a shifted anchor would give white a colour cast, so zero
// chroma here shows that white is handled apart from them.
TEST(ColorCorrection, WhiteLosesItsChromaWhateverTheMatrix) {
    PZCONTENTS c;
    hueforge::initContents(&c);
    for (int32_t& m : c.matrix)
        m = 700;
    c.anchorDstC1 = 40;
    PZPXLFORM form{3, 8, kPZSpaceSRGB, kPZOrderRGB, 3};
    const uint8_t px[6] = {255, 255, 255, 200, 100, 50};
    int32_t out[6];
    ASSERT_EQ(ExecuteImageCorrection(&c, &form, px, out, 2), 0);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);

    // Identity contents give the plain YCbCr triple back.
    hueforge::initContents(&c);
    ASSERT_EQ(ExecuteImageCorrection(&c, &form, px + 3, out, 1), 0);
    // For (200, 100, 50) the three formulas give 124, -42 and 54; the negative one is rounded down
    // from -41.8.
    EXPECT_EQ(out[0], (4899 * 200 + 9617 * 100 + 1868 * 50) >> 14);
    EXPECT_EQ(out[1], (-2763 * 200 - 5425 * 100 + 8192 * 50) >> 14);
    EXPECT_EQ(out[2], (8192 * 200 - 6859 * 100 - 1331 * 50) >> 14);
}

TEST(ColorCorrection, GridConversionWritesTheDestinationLayout) {
    // Four grid points in one row: black, white, red, mid grey.
    const uint8_t grid[12] = {0, 0, 0, 255, 255, 255, 255, 0, 0, 128, 128, 128};
    // The 12 is the row length in bytes, 4 points of 3 bytes. The 16-bit layout below needs 24 for
    // the same points.
    PZCPINFO from{{3, 8, kPZSpaceSRGB, kPZOrderRGB, 3}, 12, 4, 1};
    PZCPINFO to = from;
    uint8_t table[12] = {};
    ASSERT_EQ(TransformXRGBtoDstColor(grid, table, &from, &to, nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::vector<uint8_t>(table, table + 12), std::vector<uint8_t>(grid, grid + 12));

    to.form.order = kPZOrderBGR;
    ASSERT_EQ(TransformXRGBtoDstColor(grid, table, &from, &to, nullptr, nullptr, 0), 0);
    // Red is the third point, at bytes 6 to 8; in BGR order its 255 moves from byte 6 to byte 8.
    EXPECT_EQ(table[6], 0);
    EXPECT_EQ(table[8], 255);

    PZCPINFO lab{{3, 8, kPZSpaceDevice, 10, 3}, 12, 4, 1};
    ASSERT_EQ(TransformXRGBtoDstColor(grid, table, &from, &lab, nullptr, nullptr, 0), 0);
    EXPECT_EQ(table[3], 255); // white: L 100
    // A neutral colour has zero a and b, which the 8-bit form stores as 128.
    EXPECT_EQ(table[4], 128);
    EXPECT_EQ(table[5], 128);

    PZCPINFO ext16{{3, 16, kPZSpaceDevice, kPZOrderRGB, 6}, 24, 4, 1};
    const PZEXTINFO ext{{32, 32, 32}, {352, 352, 352}, {255, 255, 255}};
    uint16_t wide[12];
    ASSERT_EQ(TransformXRGBtoDstColor(grid, wide, &from, &ext16, &ext, nullptr, 0), 0);
    EXPECT_EQ(wide[0], 32);
    // The range is shifted by 32 and not stretched: black 0 becomes 32 and white 255 becomes 287.
    EXPECT_EQ(wide[3], 287);

    PZCPINFO xyz = lab;
    xyz.form.order = 11;
    EXPECT_EQ(TransformXRGBtoDstColor(grid, table, &from, &xyz, nullptr, nullptr, 0), -1);
    PZCPINFO narrow = to;
    // Source and destination must have the same number of points across, so 3 against 4 is
    // refused.
    narrow.width = 3;
    EXPECT_EQ(TransformXRGBtoDstColor(grid, table, &from, &narrow, nullptr, nullptr, 0), -1);
}
