/*
 * Checks how parameter images are refused, loaded and decoded. The tests build an image from
 * source text, in some cases change bytes at offsets taken from layout(), pass it to the loader
 * through load() and compare the result code. Loading fills the global tondra::IPPforTONDRA, which
 * the next load writes again, so values must be read before then. SelectResolutionRow() works on
 * that same structure and returns 0 for a resolution inside a row and 82 outside.
 */
#include "ParamImage.h"
#include "TondraState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tondratest;

namespace {

uint8_t load(const std::vector<uint8_t>& image, uint16_t kind = 0x1080) {
    tagTONDRA_IMAGE_INFO info{};
    info.imageKind = kind;
    uint32_t word = 0;
    return LoadParameterOfTONDRA("RZ-61520W       ", &info, &tondra::IPPforTONDRA, &word,
                                 uint32_t(image.size()), image.data());
}

std::vector<uint8_t> standard(int form = 1024) {
    return build("module 0x10500\n" + recognitionBlock(0x1080, form));
}

} // namespace

TEST(ParameterFile, DamagedImagesGiveTheirCodes) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&, const Layout&)> damage;
        uint8_t code;
    };
    // Changing the first magic byte is accepted and still gives 0. An offset of 0xFFFFFFF0 wraps
    // in 32 bits: adding a size of, say, 1024 gives 1008, which looks like a valid end, yet the
    // answer must be 215.
    const Case cases[] = {
        {"intact", [](auto&, auto&) {}, 0},
        {"another magic", [](auto& b, auto&) { b[0] = 'X'; }, 0},
        {"length differs", [](auto& b, auto&) { put32(b, 12, uint32_t(b.size()) + 1); }, 210},
        {"header cut short",
         [](auto& b, auto&) {
             // Stored length and real length both become 20, so they agree and the refusal must
             // come from the short header.
             b.resize(20);
             put32(b, 12, 20);
         },
         210},
        {"module table past the end", [](auto& b, auto&) { put32(b, 16, 0x10000000); }, 213},
        {"no such module", [](auto& b, auto& l) { put32(b, l.moduleRow, 0x10600); }, 211},
        {"module check word", [](auto& b, auto& l) { b[l.moduleRow + 4] = 1; }, 213},
        {"module block past the end", [](auto& b, auto& l) { put32(b, l.moduleRow + 12, 0xFFFFFFF0); }, 213},
        {"block magic", [](auto& b, auto& l) { b[l.moduleBlock] = 'X'; }, 213},
        {"block size differs", [](auto& b, auto& l) { put32(b, l.moduleBlock + 12, 1); }, 213},
        {"sub-block rows past the end", [](auto& b, auto& l) { put32(b, l.moduleBlock + 16, 0x08000000); },
         213},
        {"no such key", [](auto& b, auto& l) { b[l.subRow + 6] = 0x81; }, 214},
        {"sub-block check word", [](auto& b, auto& l) { b[l.subRow + 4] = 1; }, 216},
        {"data one byte too long", [](auto& b, auto& l) { put32(b, l.subRow + 8, l.dataSize + 1); }, 215},
        {"data offset wraps", [](auto& b, auto& l) { put32(b, l.subRow + 12, 0xFFFFFFF0); }, 215},
        {"version 2", [](auto& b, auto& l) { put32(b, l.data, 2); }, 216},
        {"zero denominator", [](auto& b, auto& l) { put32(b, l.data + 8 + 8 * 3 + 4, 0); }, 216},
        {"curve ratio denominator", [](auto& b, auto& l) { put32(b, l.data + 148, 0); }, 216},
        {"algorithm 0x94", [](auto& b, auto& l) { b[l.data + 73] = 0x94; }, 240},
        {"algorithm 0xFF", [](auto& b, auto& l) { b[l.data + 72] = 0xFF; }, 240},
        {"check word of the rows", [](auto& b, auto& l) { b[l.data + 688] = 2; }, 216},
        {"seven rows", [](auto& b, auto& l) { b[l.data + 690] = 7; }, 216},
        {"zero base", [](auto& b, auto& l) { put32(b, l.data + 704, 0); }, 216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> image = standard();
        // Each case damages a fresh image, and layout() reads it before the damage because
        // arguments are evaluated before the call.
        c.damage(image, layout(image));
        EXPECT_EQ(load(image), c.code);
    }
    EXPECT_EQ(load({}), 210);
    tagTONDRA_IMAGE_INFO info{};
    uint32_t word;
    EXPECT_EQ(LoadParameterOfTONDRA(nullptr, &info, &tondra::IPPforTONDRA, &word, 64, nullptr), 210);
}

TEST(ParameterFile, DataEndingAtTheLengthIsAccepted) {
    // The builder puts the only sub-block's data at the very end of the image.
    const std::vector<uint8_t> image = standard();
    const Layout l = layout(image);
    // The data ends exactly at the image's length and loads; one byte more gives 215 in the table
    // above.
    EXPECT_EQ(l.data + l.dataSize, image.size());
    EXPECT_EQ(load(image), 0);
}

TEST(ParameterFile, LoadsBothForms) {
    ASSERT_EQ(load(standard(768)), 0);
    tagTONDRA_PARAMS& p = tondra::IPPforTONDRA;
    EXPECT_EQ(p.ParamKind, 768u);
    EXPECT_FLOAT_EQ(p.Ratio[1], 5.0f);
    EXPECT_EQ(p.ResolutionRowCount, 1);
    EXPECT_EQ(p.ResolutionBase, 1u); // denominator of the first pair
    EXPECT_EQ(p.AlgorithmClass[1], 0x22);
    EXPECT_EQ(p.AlgorithmClass[3], 0x33);
    EXPECT_EQ(p.SecondBaseSelector[3], 0);
    EXPECT_EQ(p.GammaAlgorithm[4], 4);
    EXPECT_DOUBLE_EQ(p.CurveRatio, 0.5);
    // The 768-byte form has one row, which takes 25 to 19200 with both ends included.
    EXPECT_EQ(tondra::SelectResolutionRow(p, 25), 0);
    EXPECT_EQ(tondra::SelectResolutionRow(p, 19200), 0);
    EXPECT_EQ(tondra::SelectResolutionRow(p, 24), 82);
    EXPECT_EQ(tondra::SelectResolutionRow(p, 19201), 82);

    ASSERT_EQ(load(standard(1024)), 0);
    EXPECT_EQ(p.ParamKind, 769u);
    EXPECT_FLOAT_EQ(p.BaseRatio, 3.0f);
    // Rows overlap at 200..300: the first wins.
    ASSERT_EQ(tondra::SelectResolutionRow(p, 250), 0);
    // Ratios are the stored numbers over the base of 100: 300 gives 3, and the first row's 500
    // gives 5.
    EXPECT_FLOAT_EQ(p.Ratio[0], 3.0f);
    EXPECT_FLOAT_EQ(p.Ratio[1], 5.0f);
    // 301 is past the first row's end, so the second row applies: 400 / 100 = 4 and -700 / 100 =
    // -7.
    ASSERT_EQ(tondra::SelectResolutionRow(p, 301), 0);
    EXPECT_FLOAT_EQ(p.Ratio[1], 4.0f);
    EXPECT_FLOAT_EQ(p.Ratio[5], -7.0f);
    EXPECT_EQ(tondra::SelectResolutionRow(p, 24), 82);
}

TEST(ParameterFile, DecodesAlgorithmBytes) {
    struct Case {
        uint8_t byte, cls, selector, result;
    };
    // In the accepted bytes a high digit of 8, 9 or A picks class 0x33, 0x11 or 0x22 and the low
    // digit is the selector: 0x93 gives 0x11 and 3. The refused bytes return 240 but still fill
    // the structure, with the raw value kept, class 0x33 and selector 0.
    for (const Case c :
         {Case{0x11, 0x11, 0, 0}, Case{0x93, 0x11, 3, 0}, Case{0xA1, 0x22, 1, 0}, Case{0x82, 0x33, 2, 0},
          Case{0x94, 0x33, 0, 240}, Case{0xFF, 0x33, 0, 240}, Case{0x44, 0x33, 0, 240}}) {
        SCOPED_TRACE(int(c.byte));
        std::vector<uint8_t> image = standard();
        image[layout(image).data + 72] = c.byte;
        EXPECT_EQ(load(image), c.result);
        EXPECT_EQ(tondra::IPPforTONDRA.AlgorithmRaw[0], c.byte);
        EXPECT_EQ(tondra::IPPforTONDRA.AlgorithmClass[0], c.cls);
        EXPECT_EQ(tondra::IPPforTONDRA.SecondBaseSelector[0], c.selector);
    }
}

TEST(ParameterFile, ShippedFileLoadsForTheIndex) {
    const std::vector<uint8_t> image = build(shippedSource());
    // Stops here on a short image, since the next check reads its first 8 bytes.
    ASSERT_GE(image.size(), 32u);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 8), "PLIPPDEF");
    EXPECT_EQ(load(image, 0x1080), 0);
    EXPECT_EQ(tondra::SelectResolutionRow(tondra::IPPforTONDRA, 75), 0);
}
