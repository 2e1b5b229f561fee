/*
 * Checks the integral image builder, the readers that take rectangle sums and averages from it,
 * the square root that rounds up, and the MAX and MIN templates. The integral tests fill a
 * picture, build a table with CreateIntegralImage and read it back. A table entry holds the sum of
 * the pixels strictly above and to the left of it, while the table keeps the size of the source.
 * The last source row and column therefore never enter a sum.
 */
#include "ZQIntegral.h"
#include "ZQNumeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void fill(CZQImageY8& image, int w, int h, int value) {
    image.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixelRaw(x, y, value);
}

unsigned int cell(CZQMatrixY32& m, int x, int y) {
    unsigned int v;
    m.GetPixelRaw(x, y, v);
    return v;
}

} // namespace

TEST(ZQIntegral, ThreeByThreeOfTen) {
    CZQImageY8 image;
    fill(image, 3, 3, 10);
    CZQMatrixY32 m;
    CreateIntegralImage<CZQImageObjY8, CZQMatrixY32>(image, m);
    // Indexed [y][x]. Nothing lies above row 0 or left of column 0, so both are zero; entry (2, 2)
    // covers pixels (0, 0) to (1, 1), which is 4 x 10 = 40.
    const unsigned int expected[3][3] = {{0, 0, 0}, {0, 10, 20}, {0, 20, 40}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(cell(m, x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ((GetSumVal<CZQImageObjY32, int>(m, 0, 0, 2, 2)), 40);
    EXPECT_EQ((GetAveVal<CZQImageObjY32, int>(m, 0, 0, 2, 2)), 10);
    // The far corner is exclusive, so only pixel (1, 1) counts: 40 - 20 - 20 + 10 = 10 from the
    // four corner entries.
    EXPECT_EQ((GetSumVal<CZQImageObjY32, int>(m, 1, 1, 2, 2)), 10);
}

TEST(ZQIntegral, AverageTruncatesAndSmallSourcesGiveZeros) {
    // A 4 x 2 source whose first row sums to 10 over three columns.
    CZQImageY8 image;
    fill(image, 4, 2, 0);
    image.SetPixelRaw(0, 0, 3);
    image.SetPixelRaw(1, 0, 3);
    image.SetPixelRaw(2, 0, 4);
    CZQMatrixY32 m;
    CreateIntegralImage<CZQImageObjY8, CZQMatrixY32>(image, m);
    // Entry (3, 1) leaves out column 3 and row 1, which is why the source is one larger each way.
    // The average divides by 3 x 1, and 10 / 3 truncates to 3.
    EXPECT_EQ((GetSumVal<CZQImageObjY32, int>(m, 0, 0, 3, 1)), 10);
    EXPECT_EQ((GetAveVal<CZQImageObjY32, int>(m, 0, 0, 3, 1)), 3);

    CZQImageY8 line;
    fill(line, 5, 1, 200);
    // The matrix is reused and takes the new size. A single row has no row above it, so even
    // pixels of 200 give zeros.
    CreateIntegralImage<CZQImageObjY8, CZQMatrixY32>(line, m);
    EXPECT_EQ(m.GetWidth(), 5);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(cell(m, x, 0), 0u);
}

TEST(ZQIntegral, WideReaderReturnsSumsPastTheSignedRange) {
    // 4200 x 2100 of 255: the rectangle (0, 0)-(4199, 2099) sums to 2,247,489,495 > 2^31 - 1.
    CZQImageY8 image;
    fill(image, 4200, 2100, 255);
    CZQMatrixY32 m;
    CreateIntegralImage<CZQImageObjY8, CZQMatrixY32>(image, m);
    // The first factor is 64-bit because the product passes the int range. It stays below 2^32, so
    // the unsigned entries still hold it.
    const std::int64_t expected = std::int64_t(4199) * 2099 * 255;
    EXPECT_EQ((GetSumVal<CZQImageObjY32, std::int64_t>(m, 0, 0, 4199, 2099)), expected);
    EXPECT_EQ((GetAveVal<CZQImageObjY32, std::int64_t>(m, 0, 0, 4199, 2099)), 255);
    EXPECT_EQ((GetAveVal<CZQImageObjY32, std::int64_t>(m, 100, 100, 4199, 2099)), 255);
}

TEST(ZQIntegral, FloatSumsAndSquares) {
    CZQImageFloat image;
    image.Create(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixelRaw(x, y, static_cast<float>(x + 1));
    CZQMatrixFloat sum, squares;
    CreateIntegralImage<CZQImageObjFloat, CZQMatrixFloat>(image, sum, squares);
    float v;
    sum.GetPixelRaw(2, 2, v);
    EXPECT_FLOAT_EQ(v, 6.0f); // (1 + 2) twice
    squares.GetPixelRaw(2, 2, v);
    EXPECT_FLOAT_EQ(v, 10.0f); // (1 + 4) twice
    squares.GetPixelRaw(2, 1, v);
    EXPECT_FLOAT_EQ(v, 5.0f);
    sum.GetPixelRaw(0, 2, v);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(sum.debug.GetTimeMarkCount(), 0);
}

TEST(ZQNumeric, SquareRootRoundsUp) {
    // The root is the smallest integer whose square is not below n. 65535 x 65535 is 4294836225,
    // so one more gives 65536, the largest result for a 32-bit n.
    const struct {
        unsigned int n;
        int root;
    } cases[] = {{0, 0},
                 {1, 1},
                 {2, 2},
                 {4, 2},
                 {5, 3},
                 {10, 4},
                 {16, 4},
                 {17, 5},
                 {65535, 256},
                 {65536, 256},
                 {65537, 257},
                 {4294836225u, 65535},
                 {4294836226u, 65536},
                 {4294967295u, 65536}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n));
        EXPECT_EQ(CZQ_SQRT(c.n), c.root);
    }
}

TEST(ZQNumeric, MaxAndMin) {
    EXPECT_EQ((MAX<int, int, int>(3, 9, -1)), 9);
    // The largest value comes last, so an overload that skipped its fourth argument would return
    // 9.
    EXPECT_EQ((MAX<int, int, int, int>(3, 9, -1, 12)), 12);
    EXPECT_EQ((MIN<int, int, int>(3, 9, -1)), -1);
}
