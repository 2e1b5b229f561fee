/*
 * Checks the histogram code in namespace tondra on small inputs whose bin counts can be worked out
 * by hand. The counting tests describe an image with grey(), fill a pixel vector to match, run one
 * counter and read the global heaps it filled. Those heaps exist only between allocation and
 * release, so the tests that read them hold a Buffers object throughout.
 */
#include "TondraState.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Allocates the work buffers for a test and frees them after.
struct Buffers {
    Buffers() { EXPECT_EQ(tondra::allocate_ImageProcessingBufferStrage(), 0); }
    ~Buffers() { tondra::release_ImageProcessingBufferStrage(); }
};

// Rows have no padding: 50 samples of 16 bits give 100 row bytes, so the pixel vector must hold
// rowBytes times h bytes.
tagTONDRA_IMAGE_INFO grey(uint32_t w, uint32_t h, uint16_t bits = 8, uint16_t order = 1) {
    tagTONDRA_IMAGE_INFO i{};
    i.imageKind = 0x1080;
    i.channels = 1;
    i.bitsPerSample = bits;
    i.byteOrder = order;
    i.colorOrder = 1;
    i.width = w;
    i.rowBytes = w * bits / 8;
    i.height = h;
    i.xResolution = i.yResolution = 75;
    i.areaWidth = w;
    i.areaHeight = h;
    i.curveInputBits = i.curveOutputBits = 16;
    return i;
}

} // namespace

TEST(Heaps, SpreadingKeepsCountsNearTheMiddle) {
    // The 7s are stale values; the range sums below match only if the call overwrites them.
    std::vector<uint32_t> coarse(256, 0), fine(65536, 7);
    coarse[2] = 3;
    // 513 gives each of the 256 fine bins 2, and the 1 left over goes to bin 127 of the range.
    coarse[5] = 256 * 2 + 1;
    tondra::ExpandHeap256_to_65536(coarse.data(), fine.data());
    EXPECT_EQ(fine[512 + 127], 1u);
    EXPECT_EQ(fine[512 + 128], 1u);
    EXPECT_EQ(fine[512 + 126], 1u);
    EXPECT_EQ(fine[512 + 129], 0u);
    EXPECT_EQ(fine[1280 + 127], 3u);
    EXPECT_EQ(fine[1280 + 0], 2u);
    for (int i : {2, 5})
        EXPECT_EQ(std::accumulate(fine.begin() + 256 * i, fine.begin() + 256 * i + 256, 0u), coarse[i]);
}

TEST(Heaps, StripesHaveNoVerticalEdges) {
    Buffers b;
    // One-pixel-wide vertical stripes, 0 and 200.
    const uint32_t w = 60, h = 50;
    std::vector<uint8_t> px(w * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            px[y * w + x] = x % 2 ? 200 : 0;
    const tagTONDRA_IMAGE_INFO info = grey(w, h);
    tondra::AdaptiveGammaCountHeap_MONO_8bit(&info, px.data());
    // Vertical neighbours are equal, so their differences land in bin 0: 60 × 49 = 2940 pairs,
    // counted twice, give 5880. Along a row the difference is 200, and the 59 × 50 = 2950 pairs
    // count once.
    EXPECT_EQ(tondra::HeapEdgeMy[0], 2 * w * (h - 1));
    EXPECT_EQ(tondra::SampleOfEdgeMy, 2 * w * (h - 1));
    EXPECT_EQ(tondra::HeapEdgeMx[200], (w - 1) * h);
    EXPECT_EQ(tondra::HeapEdgeMx[0], 0u);
    EXPECT_EQ(tondra::SampleOfDensityMONO, w * h);
    EXPECT_EQ(tondra::HeapDensityM2[127], w * h / 2 / 256 + 1); // 1500 = 5 × 256 + 220
}

TEST(Heaps, SixteenBitSamplesCountTheirHighByte) {
    Buffers b;
    const uint32_t w = 50, h = 50;
    std::vector<uint8_t> px(w * h * 2);
    for (size_t i = 0; i < w * h; ++i) {
        px[2 * i] = 0x12; // high byte first (byte order 2)
        px[2 * i + 1] = 0x34;
    }
    tagTONDRA_IMAGE_INFO info = grey(w, h, 16, 2);
    tondra::AdaptiveGammaCountHeap_MONO_Lower16bit(&info, px.data());
    EXPECT_EQ(tondra::HeapDensityM[0x12], w * h);
    EXPECT_EQ(tondra::HeapDensityM2[0x1234], w * h);
    // Read low byte first, the same two bytes make 0x3412, so the high byte is now 0x34.
    info.byteOrder = 1;
    tondra::AdaptiveGammaCountHeap_MONO_Upper16bit(&info, px.data());
    EXPECT_EQ(tondra::HeapDensityM[0x34], w * h);
    EXPECT_EQ(tondra::HeapDensityM2[0x3412], w * h);
}

TEST(Heaps, IdentityBaseCurveAveragesNeighbouringBins) {
    Buffers b;
    for (uint32_t i = 0; i < 256; ++i)
        tondra::HeapDensityM[i] = i * 10;
    for (uint32_t i = 0; i < 65536; ++i)
        tondra::HeapDensityM2[i] = i % 1000;
    for (uint32_t i = 0; i < 65536; ++i)
        tondra::BaseGamma[i] = uint16_t(i);
    tondra::pBaseGammaM = tondra::BaseGamma;
    tondra::UpdateHeapDensity_With2ndBase_MONO(0x11);
    // With 0x11 a coarse bin is averaged with the next one, here to 105; the last bin has no
    // neighbour and keeps 2550. Fine bin 500 comes to 500.499, which truncates to 500.
    EXPECT_EQ(tondra::HeapDensityW[10], (100u + 110u) / 2);
    EXPECT_EQ(tondra::HeapDensityW[255], 2550u);
    EXPECT_EQ(tondra::HeapDensityW2[500], uint32_t(0.501 * 500 + 0.499 * 501));
    tondra::UpdateHeapDensity_With2ndBase_MONO(0x22);
    EXPECT_EQ(tondra::HeapDensityW[10], 100u);
    EXPECT_EQ(tondra::SampleOfDensityW, 10u * 255 * 256 / 2);
}

TEST(Heaps, LinearMatching) {
    const double x[3] = {1, 2, 3}, y[3] = {3, 5, 7};
    double slope = 0, intercept = 0;
    EXPECT_EQ(tondra::LinearMatching(x, y, 3, &slope, &intercept), 1);
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_DOUBLE_EQ(intercept, 1);
    // With no points the call returns 0 and must leave this value alone.
    slope = 42;
    EXPECT_EQ(tondra::LinearMatching(x, y, 0, &slope, &intercept), 0);
    EXPECT_EQ(slope, 42);
}

TEST(Heaps, AllocationAndReleaseCanRepeat) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(tondra::allocate_ImageProcessingBufferStrage(), 0);
        EXPECT_NE(tondra::HeapEdgeMy, nullptr);
        tondra::release_ImageProcessingBufferStrage();
        EXPECT_EQ(tondra::HeapEdgeMy, nullptr);
    }
    tondra::release_ImageProcessingBufferStrage();
}
