/*
 * Checks the five words of stage bits in CZQProcessFlag and the cache of three images in
 * CZQTempImage. Each job kind has a row of bits, one word per stage, that setUpFlg adds and
 * setDownFlg removes, for all stages or for one. The cache keeps a flag word beside each image,
 * and the two are set independently.
 */
#include "CZQProcessFlag.h"
#include "CZQTempImage.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Words = std::array<int, 5>;

Words words(const CZQProcessFlag& f) {
    Words w{};
    for (int s = 0; s < 5; ++s)
        w[s] = f.getFlg(s);
    return w;
}

} // namespace

TEST(ZQProcessFlag, SetUpAndDown) {
    CZQProcessFlag f;
    EXPECT_EQ(words(f), (Words{0, 0, 0, 0, 0}));
    f.setFlg(3, 0x10);
    f.setUpFlg(1);
    EXPECT_EQ(words(f), (Words{0x47, 0x601, 0x1, 0x10, 0}));
    f.setUpFlg(16); // face detection shares stage-0 bit 0x1 with the photo fix
    // Bits are not counted per kind: 0x1 goes although kind 16 had set it too. The 0x10 in stage 3
    // does not belong to kind 1 and stays.
    f.setDownFlg(1);
    EXPECT_EQ(words(f), (Words{0, 0, 0, 0x10, 0}));
    // Kind 0 has no bits, so nothing changes.
    f.setUpFlg(0);
    EXPECT_EQ(words(f), (Words{0, 0, 0, 0x10, 0}));

    CZQProcessFlag g;
    // The second argument limits the call to one stage, here stage 0.
    g.setUpFlg(14, 0);
    EXPECT_EQ(words(g), (Words{0x11, 0, 0, 0, 0}));
    g.setUpFlg(14);
    g.setDownFlg(14, 1);
    EXPECT_EQ(words(g), (Words{0x11, 0, 0x2, 0, 0}));
    g.clearFlg();
    g.setFlg(1, 0x200);
    // One shared bit is enough: kind 18 has 0x600 in stage 1, and only 0x200 is set. Kind 6 has
    // 0x100 there, so the answer for it is 0.
    EXPECT_EQ(g.isSetUpFlg(18, 1), 1);
    EXPECT_EQ(g.isSetUpFlg(6, 1), 0);
    // andFlg and orFlg return the combined value without storing it, so the word is still 0x200 at
    // the end.
    EXPECT_EQ(g.andFlg(1, 0x300), 0x200);
    EXPECT_EQ(g.orFlg(1, 0x1), 0x201);
    EXPECT_EQ(g.getFlg(1), 0x200);
}

TEST(ZQProcessFlag, TableRowsAndWordOperators) {
    const struct {
        int kind;
        Words row;
    } cases[] = {
        {1, {0x47, 0x601, 0x1, 0, 0}}, {2, {0x8, 0, 0x8, 0, 0}},      {6, {0, 0x100, 0, 0, 0x200}},
        {12, {0x1, 0x8, 0x80, 0, 0}},  {15, {0x20, 0x40, 0x4, 0, 0}}, {18, {0, 0x600, 0x400, 0, 0}},
        {24, {0, 0, 0, 0x2000, 0}},    {26, {0, 0, 0, 0x4000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CZQProcessFlag f;
        f.setUpFlg(c.kind);
        EXPECT_EQ(words(f), c.row);
    }
    CZQProcessFlag a, b;
    a.setUpFlg(1);
    b.setUpFlg(4);
    EXPECT_EQ(words(a & b), (Words{0x1, 0, 0, 0, 0}));
    EXPECT_EQ(words(a | b), (Words{0x47, 0x601, 0x21, 0, 0}));
    a &= b;
    EXPECT_EQ(words(a), (Words{0x1, 0, 0, 0, 0}));
    // Only 0x1 is left in a, and b has that bit too, so the union equals b.
    a |= b;
    EXPECT_EQ(words(a), words(b));
}

TEST(ZQTempImage, EmptyAndFilled) {
    CZQTempImage cache;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.getTempIamge(i)->GetWidth(), 0);
        EXPECT_EQ(cache.getTempImageFlag(i), 0);
    }
    CZQImagesRAW8_8 picture;
    picture.Create(3, 2);
    picture.SetPixelInt(2, 1, 9, 8, 7);
    cache.setTempImageFlag(1, 0x80);
    // All three images receive a copy in memory apart from the picture's own. The flags are not
    // touched, so clearing them is a separate step.
    cache.setTempImage(picture);
    for (int i = 0; i < 3; ++i) {
        CZQImagesRAW8_8* image = cache.getTempIamge(i);
        EXPECT_EQ(image->GetWidth(), 3);
        EXPECT_NE(image->GetImagePtr(), picture.GetImagePtr());
        EXPECT_EQ(image->GetPixelIntG(2, 1), 8);
    }
    EXPECT_EQ(cache.getTempImageFlag(1), 0x80);
    CZQTempImage sized(4, 5);
    EXPECT_EQ(sized.getTempIamge(2)->GetHeight(), 5);
}
