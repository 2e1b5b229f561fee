/*
 * Checks the two 3D colour tables, with 17 and 33 nodes per axis, from set-up through filling to
 * release. SetUpLUT builds the index, fraction and corner offset tables, after which
 * SetStraightTable and SetCurrentsYCC store node colours in the grid. Delete returns the object to
 * a state from which SetUpLUT can run again.
 */
#include "CZQ3DLUT.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZQ3DLUT, IndexAndFractionTables) {
    CZQ3DsRGB srgb;
    srgb.SetUpLUT();
    CZQ3DexsRGB ex;
    ex.SetUpLUT();
    // The 17-node cells are 4096 wide: 0xFF00 is 15 x 4096 + 3840, and 3840 / 4 = 960. The 33-node
    // cells are 1024 wide: 32704 is 31 x 1024 + 960.
    const struct {
        bool extended;
        int t;
        int index, fraction;
    } cases[] = {
        {false, 0, 0, 0},      {false, 4095, 0, 1023}, {false, 4096, 1, 0}, {false, 0xFF00, 15, 960},
        {true, 1023, 0, 1023}, {true, 32704, 31, 960}, {true, 0, 0, 0},     {true, 1024, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extended ? "33-grid " : "17-grid ") + std::to_string(c.t));
        EXPECT_EQ(c.extended ? ex.indexTable[c.t] : srgb.indexTable[c.t], c.index);
        EXPECT_EQ(c.extended ? ex.fractionTable[c.t] : srgb.fractionTable[c.t], c.fraction);
    }
    EXPECT_EQ(CZQ3DsRGB::kEntries, 65281);
    EXPECT_EQ(CZQ3DexsRGB::kEntries, 32705);
    // Offsets count values, three to a node. With 17 nodes a blue step is 3, a green step 51 and a
    // red step 867, so 870 is red plus blue.
    const int offsets17[7] = {3, 870, 867, 54, 51, 918, 921};
    const int offsets33[7] = {3, 3270, 3267, 102, 99, 3366, 3369};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(srgb.cornerOffset[i], offsets17[i]) << i;
        EXPECT_EQ(ex.cornerOffset[i], offsets33[i]) << i;
    }
    EXPECT_EQ(srgb.setUp, 1);
    EXPECT_EQ(srgb.filled, 0);
}

TEST(ZQ3DLUT, StraightTableAndYccWrites) {
    CZQ3DsRGB lut;
    lut.SetUpLUT();
    lut.SetStraightTable();
    EXPECT_EQ(lut.filled, 1);
    // Node (16, 0, 8). Nodes hold index x 4096, but 65536 does not fit in 16 bits, so the top node
    // holds 0xFF00.
    const unsigned short* p = lut.grid + ((16 * 17 + 0) * 17 + 8) * 3;
    EXPECT_EQ(p[0], 0xFF00);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0x8000);

    const struct {
        double y, cb, cr;
        int r, g, b;
    } cases[] = {
        {128, 0, 0, 0x8000, 0x8000, 0x8000},
        {0, 0, 200, 0xFF00, 0, 0},
        {255, 0, 0, 0xFF00, 0xFF00, 0xFF00},
        {-5, 0, 0, 0, 0, 0},
    };
    lut.currentR = 2;
    lut.currentG = 3;
    lut.currentB = 4;
    unsigned short* q = lut.grid + ((2 * 17 + 3) * 17 + 4) * 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + " " + std::to_string(c.cr));
        lut.SetCurrentsYCC(c.y, c.cb, c.cr);
        EXPECT_EQ(q[0], c.r);
        EXPECT_EQ(q[1], c.g);
        EXPECT_EQ(q[2], c.b);
    }
    // The write does not move on to the next node; the caller sets the position.
    EXPECT_EQ(lut.currentB, 4);
}

TEST(ZQ3DLUT, DeleteThenSetUpAgain) {
    CZQ3DsRGB lut;
    lut.Delete(); // nothing allocated yet
    lut.SetUpLUT();
    lut.SetUpLUT(); // releases the first tables
    lut.Delete();
    EXPECT_EQ(lut.grid, nullptr);
    EXPECT_EQ(lut.setUp, 0);
    lut.Delete(); // a second Delete (and the destructor) must not free again
    lut.SetUpLUT();
    EXPECT_EQ(lut.indexTable[4096], 1);
}
