/*
 * Checks pixel-format conversions and resizes by running them on tiny in-memory images and
 * comparing stored values with hand-worked numbers or a second calculation. Most tests follow one
 * path: fill or wrap a source, run a conversion template into an image that has not been created,
 * then read pixels back through `at`. The conversion gives that destination its size, so no
 * `Create` call on it comes first. Expected values depend on the depth of the destination: 8-bit
 * channels end at 255 and 16-bit ones at 0xFF00, which is 255 * 256. The wide-gamut path is
 * checked three ways: fixed numbers, the direct per-colour function and a formula written out
 * here.
 */
#include "ZQImageConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Three channel values in the order the pixel accessors deliver them, so it also carries Y, Cb and
// Cr for YCC images. The defaulted comparison needs C++20 and compares the three members.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Returns raw units, so the same full white reads as 255 from an 8-bit image and as 0xFF00 from a
// 16-bit one.
template <typename Image> Rgb at(Image& image, int x, int y) {
    Rgb p{};
    image.GetPixelRaw(x, y, p.r, p.g, p.b);
    return p;
}

std::string text(const Rgb& p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

} // namespace

// The YCC numbers match the usual full-range formula with fractions dropped. Red gives Y = 0.299 *
// 255 = 76.2, stored as 76, Cb = 128 - 0.1687 * 255 = 84.98, stored as 84, and Cr = 255.5, stored
// as 255.
TEST(ZQConvert, RgbToYccAndBack) {
    const struct {
        Rgb rgb;
        Rgb ycc;
    } cases[] = {
        {{255, 0, 0}, {76, 84, 255}},       {{0, 0, 255}, {29, 255, 107}},      {{0, 0, 0}, {0, 128, 128}},
        {{255, 255, 255}, {255, 128, 128}}, {{128, 128, 128}, {128, 128, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.rgb));
        CZQImagesRAW8_0 rgb;
        rgb.Create(1, 1);
        rgb.SetPixelRaw(0, 0, c.rgb.r, c.rgb.g, c.rgb.b);
        CZQImageYCC24 ycc;
        CZQ_CopyRGBToYCC<CZQImagesRAW8_0, CZQImageYCC24>(&rgb, &ycc);
        EXPECT_EQ(at(ycc, 0, 0), c.ycc);
        CZQImagesRAW8_0 back;
        CZQ_CopyYCCToRGB<CZQImageYCC24, CZQImagesRAW8_0>(&ycc, &back);
        const Rgb b = at(back, 0, 0);
        // The dropped fractions cannot be recovered, so the way back gets a tolerance. Red stored
        // as (76, 84, 255) returns R = 76 + 1.402 * 127 = 254, not 255.
        EXPECT_NEAR(b.r, c.rgb.r, 3);
        EXPECT_NEAR(b.g, c.rgb.g, 3);
        EXPECT_NEAR(b.b, c.rgb.b, 3);
        CZQImageY8 mono;
        CZQ_CopyToMono<CZQImagesRAW8_0, CZQImageY8>(&rgb, &mono);
        // `c.ycc.r` holds Y, so the mono copy must agree exactly with the luma of the YCC
        // conversion.
        EXPECT_EQ(mono.GetPixelIntY(0, 0), c.ycc.r);
    }
}

// White in 16 bits: the red row sums to 1.3978 - 0.3982 - 0.0001 = 0.9995, which the sRGB curve
// turns into 0.99978. Times 65280 and rounded this is 65266, or 0xFEF2. In 8 bits the same value
// is 254.94 and rounds to 255, so the shortfall shows only at the finer depth.
TEST(ZQConvert, WideGamutToSrgb) {
    const struct {
        Rgb adobe;
        bool sixteenBitOut;
        Rgb srgb;
    } cases[] = {
        {{255, 255, 255}, false, {255, 255, 255}},
        {{0, 0, 0}, false, {0, 0, 0}},
        // In 16 bits the converted white shows the primaries' rounding: G' = 1.0004 clamps, R' and B' do not.
        {{255, 255, 255}, true, {0xFEF2, 0xFF00, 0xFEFD}},
        // Saturated AdobeRGB green lies outside sRGB: red goes negative and is clamped.
        {{0, 255, 0}, false, {0, 255, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.adobe));
        CZQImageaRAW8_0 src;
        src.Create(1, 1);
        src.SetPixelRaw(0, 0, c.adobe.r, c.adobe.g, c.adobe.b);
        // The two depths also take different routes: 16-bit output goes through the plain copy,
        // 8-bit output through a resize to the same 1 x 1 size.
        if (c.sixteenBitOut) {
            CZQImagesRAW8_8 out;
            CZQ_CopyTo<CZQImageObjaRAW8_0, CZQImageObjsRAW8_8>(&src, &out);
            EXPECT_EQ(at(out, 0, 0), c.srgb);
        } else {
            CZQImagesRAW8_0 out;
            CZQ_ResizeNNBitmapMainFast<CZQImageaRAW8_0, CZQImagesRAW8_0>(&src, &out, 1, 1);
            EXPECT_EQ(at(out, 0, 0), c.srgb);
        }
    }
    // A mid grey keeps its grey axis: the primaries conversion maps (c, c, c) close to itself.
    CZQImageaRAW8_0 grey;
    grey.Create(1, 1);
    grey.SetPixelRaw(0, 0, 128, 128, 128);
    CZQImagesRAW8_0 out;
    CZQ_ResizeNNBitmapMainFast<CZQImageaRAW8_0, CZQImagesRAW8_0>(&grey, &out, 1, 1);
    const Rgb g = at(out, 0, 0);
    // The three primaries rows sum to 0.9995, 1.0004 and 0.9999, so equal inputs may differ by a
    // rounding step but not by more than 1.
    EXPECT_NEAR(g.r, g.g, 1);
    EXPECT_NEAR(g.b, g.g, 1);
}

TEST(ZQConvert, SixteenBitSourcesAreLimitedExceptByteCopies) {
    std::vector<unsigned short> pixels = {0xFFFF, 0x1234, 0};
    CZQImagesRAW8_8 caller;
    // The stride is in bytes: one pixel of three 2-byte elements makes 6. The vector keeps the
    // memory, and wrapping lets the test supply 0xFFFF, which the pixel setters would limit.
    caller.SetBufferWithoutCopy(pixels.data(), 1, 1, 6);
    CZQImagesRAW8_8 resized;
    CZQ_ResizeNNBitmapMainFast<CZQImagesRAW8_8, CZQImageObjsRAW8_8>(&caller, &resized, 1, 1);
    // Resize and format copy bring 0xFFFF down to 0xFF00, the largest regular 16-bit value, and
    // leave 0x1234 alone.
    EXPECT_EQ(at(resized, 0, 0), (Rgb{0xFF00, 0x1234, 0}));
    CZQImagesRAW8_8 copied;
    CZQ_CopyTo<CZQImageObjsRAW8_8, CZQImageObjsRAW8_8>(&caller, &copied);
    EXPECT_EQ(at(copied, 0, 0), (Rgb{0xFF00, 0x1234, 0}));
    CZQImagesRAW8_8 same;
    CZQ_CopyToSame<CZQImageObjsRAW8_8>(&caller, &same);
    // Read from the buffer itself, so that no pixel accessor stands between the check and the
    // stored element.
    EXPECT_EQ(same.GetImagePtr()[0], 0xFFFF); // bytes copied as they are
    CZQImagesRAW8_0 eight;
    CZQ_ResizeNNBitmapMainFast<CZQImagesRAW8_8, CZQImageObjsRAW8_0>(&caller, &eight, 1, 1);
    // Going to 8 bits keeps the high byte: 0xFF00 becomes 255 and 0x1234 becomes 0x12.
    EXPECT_EQ(at(eight, 0, 0), (Rgb{255, 0x12, 0}));

    CZQImagesRAW8_0 from8;
    from8.Create(1, 1);
    from8.SetPixelRaw(0, 0, 255, 1, 0);
    CZQImagesRAW8_8 up;
    CZQ_CopyTo<CZQImageObjsRAW8_0, CZQImageObjsRAW8_8>(&from8, &up);
    // Going up multiplies by 256, so 1 becomes 0x100 and 255 becomes 0xFF00, not 0xFFFF.
    EXPECT_EQ(at(up, 0, 0), (Rgb{0xFF00, 0x100, 0}));
    // Detaches the image from the vector, which releases the memory itself.
    caller.buffer = nullptr;
}

// A wrapped buffer keeps its size, so the 48 bytes of the 4 x 4 source cannot go into the 12 lent
// bytes. The copy has to throw instead of writing past the end.
TEST(ZQConvert, CopyToSameRefusesASmallerWrappedDestination) {
    CZQImagesRAW8_0 src;
    src.Create(4, 4);
    src.Clear();
    std::vector<unsigned char> small(3 * 2 * 2);
    CZQImagesRAW8_0 dst;
    dst.SetBufferWithoutCopy(small.data(), 2, 2, 6);
    EXPECT_THROW(CZQ_CopyToSame<CZQImageObjsRAW8_0>(&src, &dst), CZQException);
    CZQ_CopyToSame<CZQImageObjsRAW8_0>(&src, &src); // same image: nothing to do
}

TEST(ZQConvert, NearestNeighbourAndBlockAverage) {
    // 5 x 5 with value 10 x + y in every channel.
    CZQImagesRAW8_0 src;
    src.Create(5, 5);
    // Red and green encode the position, so a wrong column changes the tens and a wrong row the
    // units. Blue stays at 100 as a constant that averaging must preserve.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            src.SetPixelRaw(x, y, 10 * x + y, 10 * x + y, 100);
    CZQImagesRAW8_0 nn;
    CZQ_ResizeNNBitmapMainFast<CZQImagesRAW8_0, CZQImagesRAW8_0>(&src, &nn, 2, 2);
    EXPECT_EQ(at(nn, 0, 0).r, 0);
    EXPECT_EQ(at(nn, 1, 0).r, 20); // column 5 / 2 = 2
    EXPECT_EQ(at(nn, 1, 1).r, 22);

    CZQImagesRAW8_0 three;
    three.Create(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            three.SetPixelRaw(x, y, 10 * x + y, 0, 0);
    // `nn` is reused from the previous resize. The step is 3 / 2 = 1 in integers, so target pixel
    // (1, 1) takes source pixel (1, 1), value 11, and the last row and column are skipped.
    CZQ_ResizeNNBitmapMainFast<CZQImagesRAW8_0, CZQImagesRAW8_0>(&three, &nn, 2, 2);
    EXPECT_EQ(at(nn, 1, 1).r, 11); // columns and rows 0 and 1

    // Blocks of 2 x 2 at (0, 0), (2, 0), (0, 2), (2, 2); the fifth row and column are not used.
    CZQImagesRAW8_0 ave;
    CZQ_ResizeAveBitmap<CZQImagesRAW8_0, CZQImagesRAW8_0>(&src, &ave, 2, 2);
    // Averages drop the fraction. The first block holds 0, 10, 1 and 11, sum 22, and 22 / 4 = 5.5
    // gives 5; the last holds 22, 32, 23 and 33, sum 110, and gives 27.
    const struct { int x, y, r; } cases[] = {{0, 0, 5}, {1, 0, 25}, {0, 1, 7}, {1, 1, 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(at(ave, c.x, c.y), (Rgb{c.r, c.r, 100}));
    }
}

// Both resizers must reject sizes that leave nothing to sample. For averaging this includes
// enlarging: 4 / 8 is 0 in integers, so a block would contain no source pixels.
TEST(ZQConvert, EmptySizesAreRefusedWithThree) {
    CZQImagesRAW8_0 src;
    src.Create(4, 4);
    CZQImagesRAW8_0 dst;
    CZQImagesRAW8_0 empty;
    const struct {
        const char* name;
        CZQImagesRAW8_0* source;
        int w, h;
        bool average;
    } cases[] = {
        {"width 0", &src, 0, 2, false},          {"height 0", &src, 2, 0, false},
        {"empty source", &empty, 2, 2, false},   {"average width 0", &src, 0, 2, true},
        {"average enlarging", &src, 8, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (c.average)
                CZQ_ResizeAveBitmap<CZQImagesRAW8_0, CZQImagesRAW8_0>(c.source, &dst, c.w, c.h);
            else
                CZQ_ResizeNNBitmapMainFast<CZQImagesRAW8_0, CZQImagesRAW8_0>(c.source, &dst, c.w, c.h);
            // Reached only when the call returns normally. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "no exception";
        } catch (const CZQException& e) {
            EXPECT_EQ(e.code, CZQException::ZQEX_PARAMETER);
        }
    }
}

// Comparing whole images with the per-colour function would reveal a remembered result returned
// for the wrong colour. The left half has 65536 different (r, g) pairs, and column x + 256 repeats
// column x because 7 * 256 is a multiple of 256.
TEST(ZQConvert, RememberedWideGamutColoursEqualTheDirectConversion) {
    // 512 x 256 colours, the right half repeating the left, so remembered colours are met again.
    CZQImageaRAW8_0 src;
    src.Create(512, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
            src.SetPixelRaw(x, y, x & 255, y, (x * 7 + y * 3) & 255);
    CZQImagesRAW8_8 wide16;
    CZQ_CopyTo<CZQImageObjaRAW8_0, CZQImageObjsRAW8_8>(&src, &wide16);
    CZQImagesRAW8_0 wide8;
    CZQ_ResizeNNBitmapMainFast<CZQImageaRAW8_0, CZQImagesRAW8_0>(&src, &wide8, 512, 256);
    // Counted and checked once at the end, so a systematic error gives one failure instead of up
    // to 262144 messages.
    int mismatches = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            int r, g, b, e16[3], e8[3];
            src.GetPixelRaw(x, y, r, g, b);
            // The fourth and fifth arguments are the fraction bits of source and destination: 8
            // for the 16-bit kinds, 0 for the 8-bit ones.
            qlr::zq::adobeToSrgb(r, g, b, 0, 8, e16[0], e16[1], e16[2]);
            qlr::zq::adobeToSrgb(r, g, b, 0, 0, e8[0], e8[1], e8[2]);
            mismatches += at(wide16, x, y) != Rgb{e16[0], e16[1], e16[2]};
            mismatches += at(wide8, x, y) != Rgb{e8[0], e8[1], e8[2]};
        }
    EXPECT_EQ(mismatches, 0);
}

namespace {

// The wide-gamut formula written out: 2.2 power, primaries, sRGB curve, scale and clamp.
Rgb wideGamutByFormula(int r, int g, int b, int srcFrac, int dstFrac) {
    // Scales so that full white is 1.0 at either depth: 0xFF00 / 256 / 255 = 1. Input above 0xFF00
    // gives a little more than 1 and is not cut here.
    auto lin = [&](int v) { return std::pow(v / double(1 << srcFrac) / 255.0, 2.2); };
    const double lr = lin(r), lg = lin(g), lb = lin(b);
    const double c[3] = {1.3978 * lr - 0.3982 * lg - 0.0001 * lb, 0.0004 * lr + 1.0 * lg,
                         0.0001 * lr - 0.0429 * lg + 1.0427 * lb};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        // The middle range is linear. Below it the curve is mirrored, which keeps `pow` away from
        // a negative base; those results are cut to 0 later.
        const double e = c[i] < -0.0031308   ? -1.055 * std::pow(-c[i], 1.0 / 2.4) + 0.055
                         : c[i] <= 0.0031308 ? 12.92 * c[i]
                                             : 1.055 * std::pow(c[i], 1.0 / 2.4) - 0.055;
        // Adding 0.5 before truncation rounds positive values to the nearest integer. The clamp
        // comes before the cast, so the conversion to int stays in range.
        const double v = std::trunc(e * 255.0 * (1 << dstFrac) + 0.5);
        const double maximum = dstFrac == 8 ? 65280.0 : 255.0;
        out[i] = static_cast<int>(v < 0 ? 0 : (v > maximum ? maximum : v));
    }
    return {out[0], out[1], out[2]};
}

} // namespace

TEST(ZQConvert, SixteenBitWideGamutFollowsTheFormula) {
    // The last case shows that input above 0xFF00 takes part in the calculation as it is. With
    // 0xFFFF and 0xFF80 the red row reaches about 1.01 and clamps to 65280; limiting the source to
    // 0xFF00 first would give about 65269.
    const Rgb cases[] = {
        {0, 0, 0},      {0xFF00, 0xFF00, 0xFF00}, {0x8000, 0x4000, 0x2000}, {0x1234, 0xABCD, 0x0100},
        {0xFF00, 0, 0}, {0xFFFF, 0xFF80, 5}};
    for (const Rgb& c : cases) {
        SCOPED_TRACE(text(c));
        std::vector<unsigned short> pixel = {static_cast<unsigned short>(c.r),
                                             static_cast<unsigned short>(c.g),
                                             static_cast<unsigned short>(c.b)};
        CZQImageaRAW8_8 src;
        src.SetBufferWithoutCopy(pixel.data(), 1, 1, 6);
        CZQImagesRAW8_8 out16;
        CZQ_CopyTo<CZQImageObjaRAW8_8, CZQImageObjsRAW8_8>(&src, &out16);
        EXPECT_EQ(at(out16, 0, 0), wideGamutByFormula(c.r, c.g, c.b, 8, 8));
        CZQImagesRAW8_0 out8;
        CZQ_ResizeNNBitmapMainFast<CZQImageaRAW8_8, CZQImagesRAW8_0>(&src, &out8, 1, 1);
        EXPECT_EQ(at(out8, 0, 0), wideGamutByFormula(c.r, c.g, c.b, 8, 0));
        src.buffer = nullptr;
    }
    // 8-bit sources with 16-bit output. The channels differ, for example 200 gives (200, 55, 100),
    // so swapped channels or matrix rows would show.
    for (int v : {0, 1, 17, 128, 200, 255}) {
        SCOPED_TRACE(v);
        CZQImageaRAW8_0 src;
        src.Create(1, 1);
        src.SetPixelRaw(0, 0, v, 255 - v, v / 2);
        CZQImagesRAW8_8 out16;
        CZQ_CopyTo<CZQImageObjaRAW8_0, CZQImageObjsRAW8_8>(&src, &out16);
        EXPECT_EQ(at(out16, 0, 0), wideGamutByFormula(v, 255 - v, v / 2, 0, 8));
    }
}
