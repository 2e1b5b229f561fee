/*
 * Checks pixel format conversion at two levels: functions that convert a run of pixels, and the
 * picture operation that picks a conversion from two PZCPINFO descriptions and steps through the
 * rows. Expected values are small enough to verify by hand. Refused calls must leave the
 * destination untouched, and guard samples catch writes past its end.
 */
#include "Hueforge.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PixelTransform, RowFunctionsWorkedValues) {
    uint8_t out8[3];
    uint8_t a[3] = {255, 128, 0};
    // Scales from a maximum of 255 to 127 and rounds down: 128 * 127 / 255 is 63.75, stored as 63.
    TransformSrc8toDst8(a, out8, 0, 0, 1, 255, 127, 3, 3);
    EXPECT_EQ(out8[0], 127);
    EXPECT_EQ(out8[1], 63);
    EXPECT_EQ(out8[2], 0);

    uint16_t ext[3];
    const uint8_t cmy[3] = {0, 0, 0};
    // No ink is white. The extended range places 0 at 32, so white is 255 + 32 = 287 and black,
    // tested next, is 32.
    TransformCMY8toEXTsRGB(cmy, ext, 1, 3, 3);
    EXPECT_EQ(ext[0], 287);
    EXPECT_EQ(ext[2], 287);
    const uint8_t grey[3] = {0, 128, 128};
    TransformYCC8toEXTsRGB(grey, ext, 1, 3, 3);
    EXPECT_EQ(ext[0], 32);
    EXPECT_EQ(ext[1], 32);
    EXPECT_EQ(ext[2], 32);

    // Red is 255 + 1.402 * 127, which is clamped to 255; blue is 255 - 1.772 * 128, about 28.
    const uint8_t ycc[3] = {255, 0, 255};
    TransformYCC8toRGB8(ycc, out8, 1, 3, 3);
    EXPECT_EQ(out8[0], 255);
    EXPECT_EQ(out8[2], 28);
    TransformYCC8toBGR8(ycc, out8, 1, 3, 3);
    EXPECT_EQ(out8[0], 28);

    uint8_t swap[6] = {1, 2, 3, 4, 5, 6};
    // Source and destination are the same buffer, so both outer bytes of a pixel must be read
    // before either is written.
    TransformRGB8toBGR8(swap, swap, 2, 3, 3);
    EXPECT_EQ(std::vector<uint8_t>(swap, swap + 6), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));

    // 8 to 16 bits may not run in place: nothing is written.
    uint8_t inPlace[6] = {10, 20, 30, 0, 0, 0};
    // The first 16-bit result would cover bytes 0 and 1 and destroy the sample 20 before it is
    // read.
    TransformSrc8toDst16(inPlace, reinterpret_cast<uint16_t*>(inPlace), 0, 0, 1, 255, 65535, 3, 3);
    EXPECT_EQ(inPlace[0], 10);
    uint16_t wide[3];
    TransformSrc8toDst16(a, wide, 1, 1, 1, 255, 65535, 3, 3);
    EXPECT_EQ(wide[0], 65535); // inverted and swapped: 255 - 0
    EXPECT_EQ(wide[2], 0);
}

TEST(PixelTransform, PictureOperationSwapsAndRefuses) {
    const std::vector<uint8_t> src = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Channels, bits, colour space, order and bytes per pixel, followed by bytes per row and the 2
    // by 2 picture size.
    PZCPINFO si{{3, 8, kPZSpaceSRGB, kPZOrderRGB, 3}, 6, 2, 2};
    PZCPINFO di = si;
    di.form.order = kPZOrderBGR;
    std::vector<uint8_t> dst(12, 0);
    ASSERT_EQ(LFPZPixelOperation(src.data(), dst.data(), &si, &di), 0);
    EXPECT_EQ(dst, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));

    struct Refusal {
        const char* name;
        PZCPINFO s, d;
    };
    PZCPINFO otherSpace = di;
    otherSpace.form.colorSpace = kPZSpaceAdobeRGB;
    PZCPINFO ycc16 = si;
    ycc16.form.order = kPZOrderYCC;
    // Pixel stride and row bytes are raised along with the depth, so the YCC source remains the
    // only reason to refuse.
    PZCPINFO dst16 = di;
    dst16.form.bits = 16;
    dst16.form.pixelStride = 6;
    dst16.rowBytes = 12;
    PZCPINFO badOrder = si;
    badOrder.form.order = 9;
    PZCPINFO shortRows = di;
    shortRows.rowBytes = 5;
    for (const Refusal& r : {Refusal{"colour spaces differ", si, otherSpace},
                             Refusal{"YCC source with a 16-bit side", ycc16, dst16},
                             Refusal{"unknown source order", badOrder, di},
                             Refusal{"rows shorter than their pixels", si, shortRows}}) {
        SCOPED_TRACE(r.name);
        // 24 bytes would hold even the 16-bit picture of two 12-byte rows, so a wrongly accepted
        // case fails the comparison instead of overrunning the buffer.
        std::vector<uint8_t> untouched(24, 0xAA);
        EXPECT_EQ(LFPZPixelOperation(src.data(), untouched.data(), &r.s, &r.d), -1);
        EXPECT_EQ(untouched, std::vector<uint8_t>(24, 0xAA));
    }
}

TEST(PixelTransform, SixteenBitDestinationAdvancesByItsOwnRowBytes) {
    // Two rows of two pixels; the destination buffer is exactly height × row bytes, with a guard.
    const std::vector<uint8_t> src = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    PZCPINFO si{{3, 8, kPZSpaceSRGB, kPZOrderRGB, 3}, 6, 2, 2};
    PZCPINFO di{{3, 16, kPZSpaceSRGB, kPZOrderRGB, 6}, 12, 2, 2};
    std::vector<uint16_t> dst(12 + 4, 0x5A5A);
    ASSERT_EQ(LFPZPixelOperation(src.data(), dst.data(), &si, &di), 0);
    EXPECT_EQ(dst[0], 65535);
    EXPECT_EQ(dst[4], 65535);
    // Twelve bytes are six samples; the blue of the third pixel is two further on.
    EXPECT_EQ(dst[6 + 2], 65535); // second row starts 12 bytes in
    EXPECT_EQ(dst[9], 65535);
    for (size_t i = 12; i < dst.size(); ++i)
        EXPECT_EQ(dst[i], 0x5A5A) << "wrote past the picture at " << i;
}
