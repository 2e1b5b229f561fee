/*
 * Builds parameter images from short text scripts and checks the gamma and winding curve calls
 * against them, by return code, answer record and buffer content. copyGammaImage fills each copy
 * curve with one constant value, so a single output byte tells which curve was picked. Several
 * tests follow what happens when the asked-for document is absent or its data can't be used. The
 * monitor gamma test needs no image and changes curves in place.
 */
#include "ParamImage.h"
#include "TondraState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

using namespace tondratest;

namespace {

// A copy-gamma module for image kind 0x1000: 256-entry one-byte curves; M, R, G, B of document 0
// hold 10, 20, 30, 40 everywhere, and an R curve of document 1 holds 99.
std::vector<uint8_t> copyGammaImage() {
    std::ostringstream s;
    s << "module 0x10500\n" << recognitionBlock(0x1000, 768);
    s << "module 0x10E00\nblock 0x1000 1392\n";
    // A count of 5 sits at offset 12, followed by 16-byte entries from 16. Each holds its letter
    // and document, then 1 byte per value, 256 values and the curve's offset. Entry 4 lies at 80
    // and points to 112 + 1024 = 1136, so its curve ends at 1392, the block size.
    s << "u32 12 5\n";
    const char letters[5] = {'M', 'R', 'G', 'B', 'R'};
    const int docs[5] = {0, 0, 0, 0, 1};
    for (int e = 0; e < 5; ++e) {
        const int at = 16 + 16 * e;
        s << "u8 " << at << " " << int(letters[e]) << " " << docs[e] << "\n";
        s << "u32 " << at + 4 << " 1 256 " << 112 + 256 * e << "\n";
    }
    const int fill[5] = {10, 20, 30, 40, 99};
    for (int e = 0; e < 5; ++e) {
        s << "u8 " << 112 + 256 * e;
        for (int i = 0; i < 256; ++i)
            s << " " << fill[e];
        s << "\n";
    }
    // A winding profile for document 0 at offset 1392 - 128.
    s << "module 0x10C00\nblock 0x1000 400\nu32 12 2\nu8 16 0 3\nu32 28 200\nu8 32 0 0\nu32 44 264\n";
    // Four points, a second word of 9, then the pairs (1, 2) to (7, 8). The entry for document 0
    // points here, and 264 + 128 = 392 stays inside the 400-byte block.
    s << "u32 264 4 9 1 2 3 4 5 6 7 8\n";
    s << "u32 200 99\n"; // a profile with too many points, for document 3
    return build(s.str());
}

tagL2BG_GAMMA_REQUEST request(uint16_t condition, uint16_t document, uint16_t colors, uint16_t order,
                              uint16_t in, uint16_t out) {
    // The buffer size, 1048576, is above the largest answer, 3 curves of 65536 two-byte values or
    // 393216 bytes, so a size error needs a test that lowers it.
    return {condition, 0x1000, document, colors, order, in, out, 1u << 20};
}

} // namespace

TEST(GammaService, SecondBaseIsTheThroughCurveOfAnyShape) {
    const std::vector<uint8_t> image = build("module 0x10500\n" + recognitionBlock(0x1000, 768));
    std::vector<uint8_t> buffer(3 * 65536 * 2);
    tagL2BG_GAMMA_INFO answer{};
    uint32_t bytes = 0;
    auto q = request(0, 2, 1, 1, 8, 8);
    ASSERT_EQ(
        GetSecondBaseGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
        0);
    EXPECT_EQ(bytes, 256u);
    EXPECT_EQ(q.targetDocument, 2); // restored after the call
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(buffer[i], i);
    q = request(0, 0, 3, 1, 12, 16);
    ASSERT_EQ(
        GetSecondBaseGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
        0);
    const auto* c16 = reinterpret_cast<const uint16_t*>(buffer.data());
    EXPECT_EQ(c16[4095], 65535);
    EXPECT_EQ(c16[1], 16); // round(65535 / 4095)
    EXPECT_EQ(answer.curves, 3u);
    EXPECT_EQ(bytes, 3u * 4096 * 2);
}

TEST(GammaService, RequestsAreCheckedInOrder) {
    const std::vector<uint8_t> image = copyGammaImage();
    struct Case {
        tagL2BG_GAMMA_REQUEST q;
        uint8_t code;
    };
    tagL2BG_GAMMA_REQUEST small = request(0, 0, 3, 1, 16, 16);
    small.bufferSize = 3 * 65536 * 2 - 1;
    tagL2BG_GAMMA_REQUEST device = request(0, 0, 1, 1, 8, 8);
    device.targetDevice = 0x1234;
    for (const Case& c :
         {Case{request(1, 0, 1, 1, 8, 8), 37}, Case{device, 34}, Case{request(0, 4, 1, 1, 8, 8), 36},
          Case{request(0, 0, 2, 1, 8, 8), 31}, Case{request(0, 0, 3, 7, 8, 8), 16},
          Case{request(0, 0, 1, 1, 10, 8), 28}, Case{request(0, 0, 1, 1, 8, 9), 29}, Case{small, 41}}) {
        tagL2BG_GAMMA_REQUEST q = c.q;
        // Starting from 7 shows that a refused request clears the answer. The real buffer has just
        // 16 bytes, so the refusal must come before any curve is written.
        tagL2BG_GAMMA_INFO answer{7, 7, 7, 0, 0};
        uint32_t bytes = 0;
        std::vector<uint8_t> buffer(16);
        EXPECT_EQ(
            GetCopyGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
            c.code);
        EXPECT_EQ(answer.bytesPerEntry, 0u);
    }
}

TEST(GammaService, CopyCurvesFallBackToTheDefaultDocument) {
    const std::vector<uint8_t> image = copyGammaImage();
    std::vector<uint8_t> buffer(3 * 256);
    tagL2BG_GAMMA_INFO answer{};
    uint32_t bytes = 0;
    // Colour order 4: G, B, R. Document 0x2000 → 2, not present → the document-0 curves.
    auto q = request(8, 0x2000, 3, 4, 8, 8);
    ASSERT_EQ(GetCopyGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
              0);
    EXPECT_EQ(q.targetDocument, 0x2000);
    EXPECT_EQ(buffer[0], 30);
    EXPECT_EQ(buffer[256], 40);
    EXPECT_EQ(buffer[512], 20);
    EXPECT_EQ(answer.selectedDocument, 2u); // a silent fallback keeps the asked-for document
    // Condition 8 took the fallback with code 0. Condition 9 expects 130 for the same request, and
    // condition 0 expects 80 because document 2 has no curves of its own.
    q = request(9, 2, 3, 4, 8, 8);
    EXPECT_EQ(GetCopyGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
              130);
    q = request(0, 2, 3, 4, 8, 8);
    EXPECT_EQ(GetCopyGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
              80);
    // An exact match for the red curve of document 1.
    q = request(0, 1, 1, 1, 8, 8);
    q.colors = 3;
    q.colorOrder = 1;
    EXPECT_EQ(GetCopyGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
              80);
    // The fallback works curve by curve: 0x1000 stands for document 1, whose own R curve gives 99,
    // while its missing G comes from document 0 as 30. Under condition 0 the same document failed
    // with 80.
    q = request(8, 0x1000, 3, 1, 8, 8);
    ASSERT_EQ(GetCopyGammaLUT("", &q, &answer, &bytes, buffer.data(), uint32_t(image.size()), image.data()),
              0);
    EXPECT_EQ(buffer[0], 99);
    EXPECT_EQ(buffer[256], 30);
}

TEST(GammaService, WindingProfile) {
    const std::vector<uint8_t> image = copyGammaImage();
    // Document 3 has an entry, but its profile claims 99 points, so the call passes over it and
    // answers with document 0's profile. The request still reads 3 afterwards.
    tagL2BG_WINDING_REQUEST q{0, 0x1000, 3, 0, 128};
    tagL2BG_WINDING_ANSWER answer{};
    tagL2BG_WINDING_PROFILE profile{};
    uint32_t size = 0;
    ASSERT_EQ(GetWindingCurveProfile("", &q, &answer, &size, &profile, uint32_t(image.size()), image.data()),
              0);
    EXPECT_EQ(profile.pointCount, 4u);
    EXPECT_EQ(profile.secondWord, 9u);
    EXPECT_EQ(profile.pairs[3][1], 8u);
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(answer.targetDevice, 0x1000);
    EXPECT_EQ(q.targetDocument, 3);

    q.bufferSize = 127;
    EXPECT_EQ(GetWindingCurveProfile("", &q, &answer, &size, &profile, uint32_t(image.size()), image.data()),
              41);
    EXPECT_EQ(answer.targetDevice, 0xF000);
    q.bufferSize = 128;
    // A non-zero code does not mean an untouched profile: 214 comes with a two-point profile and a
    // selected document of 15.
    q.targetDevice = 0x2000; // no module sub-block for this kind
    EXPECT_EQ(GetWindingCurveProfile("", &q, &answer, &size, &profile, uint32_t(image.size()), image.data()),
              214);
    EXPECT_EQ(profile.pointCount, 2u);
    EXPECT_EQ(answer.selectedDocument, 15);
}

TEST(GammaService, MonitorGamma) {
    std::vector<uint16_t> curve(65536);
    for (uint32_t i = 0; i < 65536; ++i)
        curve[i] = uint16_t(i);
    // The first two calls must leave the curve as it is, since the later gamma check relies on
    // curve[v] having started as v.
    const std::vector<uint16_t> identity = curve;
    tagTONDRA_MONITOR_REQUEST off{0, 2.2};
    tondra::EffectMonitorGamma(&off, curve.data(), 65536, 2);
    EXPECT_EQ(curve, identity);
    tagTONDRA_MONITOR_REQUEST one{0x200, 1.0};
    tondra::EffectMonitorGamma(&one, curve.data(), 65536, 2);
    EXPECT_EQ(curve, identity);
    tagTONDRA_MONITOR_REQUEST two{0x200, 2.2};
    tondra::EffectMonitorGamma(&two, curve.data(), 65536, 2);
    // The exponent is 1 / 2.2, so middle values rise: 32768 becomes about 47800. The tolerance of
    // 1 allows for rounding.
    for (uint32_t v : {1000u, 32768u, 60000u})
        EXPECT_NEAR(curve[v], std::pow(v / 65535.0, 1 / 2.2) * 65535, 1.0) << v;
    // The scale follows the entry width, not the number of entries: with one byte each, 128
    // becomes about 186 out of 255.
    std::vector<uint8_t> small = {0, 64, 128, 255};
    tondra::EffectMonitorGamma(&two, small.data(), 4, 1);
    EXPECT_EQ(small[3], 255);
    EXPECT_NEAR(small[2], std::pow(128 / 255.0, 1 / 2.2) * 255, 1.0);
}
