/*
 * Checks interpolation in three-dimensional colour tables, from the tables of a single axis up to
 * whole pixel corrections. An IPLINFO describes bit depths and nodes per axis; IPLAlloc turns it
 * into a control block behind a handle, the tetrahedral and cubic corrections read that block
 * along with a colour table, and IPLFree releases it. The colour tables are either identities or
 * nearly empty, so the expected pixels can be worked out by hand. The remaining tests cover
 * refused descriptions and the sharing of tables between axes.
 */
#include "Hueforge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Owns the tables of one axis: the node positions and, for each input value, the node below it and
// the fraction of the way to the next. The raw pointers are valid only as long as the object
// lives.
struct AxisTables {
    tagPTRHDL positions = NULLPH, fraction = NULLPH, node = NULLPH;
    const uint16_t* f = nullptr;
    const uint16_t* g = nullptr;
    const uint32_t* p = nullptr;
    AxisTables(uint32_t count, uint32_t max) {
        // The positions have to come first, because the other two tables are computed from them.
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed build is
        // reported and the code runs on.
        EXPECT_EQ(MakeUniformGridData(&positions, count, max), 0);
        p = static_cast<const uint32_t*>(MyLockPH(&positions));
        EXPECT_EQ(MakeFLINormTable(&fraction, p, max), 0);
        EXPECT_EQ(MakeFLIGridTable(&node, p, count, max), 0);
        f = static_cast<const uint16_t*>(MyLockPH(&fraction));
        g = static_cast<const uint16_t*>(MyLockPH(&node));
    }
    ~AxisTables() {
        DeleteUniformGridData(&positions);
        DeleteFLINormTable(&fraction);
        DeleteFLIGridTable(&node);
    }
};

// A table whose every node holds its own coordinates, scaled to the output maximum.
template <typename Out> std::vector<Out> identityTable(uint32_t nodes, uint32_t inMax, uint32_t outMax) {
    tagPTRHDL ph = NULLPH;
    MakeUniformGridData(&ph, nodes, inMax);
    const auto* pos = static_cast<const uint32_t*>(MyLockPH(&ph));
    std::vector<Out> t;
    // The first axis varies slowest: node (i, j, k) starts at ((i * nodes + j) * nodes + k) * 3.
    // This must agree with the strides in the control block, which are 9 and 3 for three nodes per
    // axis.
    for (uint32_t i = 0; i < nodes; ++i)
        for (uint32_t j = 0; j < nodes; ++j)
            for (uint32_t k = 0; k < nodes; ++k)
                for (uint32_t c : {pos[i], pos[j], pos[k]})
                    t.push_back(static_cast<Out>(uint64_t(c) * outMax / inMax));
    // pos points into this handle's memory, so it is released only after the loops.
    DeleteUniformGridData(&ph);
    return t;
}

IPLINFO uniformInfo(uint8_t inBits, uint8_t outBits, uint32_t nodes) {
    // Zeroing leaves the grid positions null, which asks for evenly spaced nodes on each axis.
    IPLINFO info{};
    info.inputBits = inBits;
    info.outputBits = outBits;
    info.gridCount[0] = info.gridCount[1] = info.gridCount[2] = nodes;
    return info;
}

} // namespace

TEST(Interpolation, UniformAxesPlaceNodesAndFractions) {
    struct Case {
        uint32_t count;
        std::vector<uint32_t> firstNodes;
    };
    // The spacing is 256 / (count - 1), so 17 nodes lie 16 apart. The last node is pulled back
    // from 256 to 255, which makes the last cell one narrower than the others.
    for (const Case& c : {Case{17, {0, 16, 32, 48}}, Case{9, {0, 32, 64, 96}}, Case{33, {0, 8, 16, 24}}}) {
        SCOPED_TRACE(c.count);
        AxisTables a(c.count, 255);
        for (size_t i = 0; i < c.firstNodes.size(); ++i)
            EXPECT_EQ(a.p[i], c.firstNodes[i]);
        EXPECT_EQ(a.p[c.count - 1], 255u);
    }
    AxisTables a(17, 255);
    EXPECT_EQ(a.p[15], 240u);
    EXPECT_EQ(a.g[16], 1);
    EXPECT_EQ(a.f[16], 0);
    // The top value does not get node 16 with fraction 0 but node 15 with the full fraction 1024,
    // so the node above it still lies inside the table.
    EXPECT_EQ(a.g[255], 15);
    EXPECT_EQ(a.f[255], 1024);
    EXPECT_EQ(a.g[247], 15);
    EXPECT_EQ(a.f[247], 477); // (247 - 240) * 1024 / 15
}

TEST(Interpolation, IdentityTableKeepsPixelsWithinOneLevel) {
    // 16-bit cells are 4096 wide and fractions have 10 bits, so 16-bit results may differ by up to
    // four units; the trilinear form must not lose more than the tetrahedral one.
    std::mt19937 rng(7);
    for (bool tetrahedral : {true, false}) {
        for (int depth : {8, 16}) {
            SCOPED_TRACE(testing::Message() << (tetrahedral ? "tetra " : "cubic ") << depth);
            const uint32_t max = depth == 8 ? 255 : 65535;
            IPLINFO info = uniformInfo(static_cast<uint8_t>(depth), static_cast<uint8_t>(depth), 17);
            tagPTRHDL ipl = NULLPH;
            ASSERT_EQ(IPLAlloc(&ipl, &info), 0);
            const int n = 4096;
            int worst = 0;
            // The argument only carries the sample type. A failed ASSERT inside leaves the lambda
            // alone, so the handle is still freed below.
            auto run = [&](auto sample) {
                using T = decltype(sample);
                std::vector<T> src(3 * n), dst(3 * n);
                // The generator has a fixed seed, so each run tests the same pixels.
                for (auto& v : src)
                    v = static_cast<T>(rng() % (max + 1));
                // Forces one pixel to the maximum on all axes, where the last cell and the full
                // fraction are used; random values might miss it.
                src[0] = src[1] = src[2] = static_cast<T>(max);
                const auto table = identityTable<T>(17, max, max);
                const int32_t r =
                    tetrahedral ? IPLCorrectionTetra(&ipl, table.data(), src.data(), dst.data(), n, 3, 3)
                                : IPLCorrectionCubic(&ipl, table.data(), src.data(), dst.data(), n, 3, 3);
                ASSERT_EQ(r, 0);
                for (size_t i = 0; i < src.size(); ++i)
                    worst = std::max(worst, std::abs(int(src[i]) - int(dst[i])));
            };
            if (depth == 8)
                run(uint8_t{});
            else
                run(uint16_t{});
            EXPECT_LE(worst, depth == 8 ? 1 : 4);
            EXPECT_EQ(IPLFree(&ipl), 0);
            EXPECT_EQ(MyNullPHCheck(&ipl), 1);
        }
    }
}

TEST(Interpolation, EqualFractionsBlendBaseAndFarCorner) {
    IPLINFO info = uniformInfo(8, 8, 2);
    tagPTRHDL ipl = NULLPH;
    ASSERT_EQ(IPLAlloc(&ipl, &info), 0);
    // Two nodes per axis: only the base (0,0,0) and far corner (1,1,1) carry colour.
    std::vector<uint8_t> table(8 * 3, 0);
    // Node 7 is 1 * 4 + 1 * 2 + 1, the corner (1,1,1).
    table[7 * 3 + 0] = 200, table[7 * 3 + 1] = 100, table[7 * 3 + 2] = 40;
    table[0] = 20, table[1] = 10, table[2] = 0;
    // Equal inputs lie on the diagonal of the cell, where the tetrahedral form weighs only its two
    // end corners. The trilinear form would also mix in the six black corners and come out darker.
    const uint8_t src[3] = {128, 128, 128};
    uint8_t dst[3];
    ASSERT_EQ(IPLCorrectionTetra(&ipl, table.data(), src, dst, 1, 3, 3), 0);
    // f = 128 * 1024 / 255 = 514.
    EXPECT_EQ(dst[0], ((1024 - 514) * 20 + 514 * 200) >> 10);
    EXPECT_EQ(dst[1], ((1024 - 514) * 10 + 514 * 100) >> 10);
    EXPECT_EQ(dst[2], (514 * 40) >> 10);
    IPLFree(&ipl);
}

TEST(Interpolation, RefusesBadLatticesAndWideOutput) {
    const uint32_t positions[3] = {0, 128, 255};
    struct Case {
        const char* name;
        IPLINFO info;
        int32_t result;
    };
    IPLINFO shared = uniformInfo(8, 8, 3);
    shared.gridPositions[0] = shared.gridPositions[1] = positions;
    shared.gridCount[1] = 4; // same array, other count
    // A single node leaves no cell to interpolate in.
    IPLINFO one = uniformInfo(8, 8, 1);
    IPLINFO noOut = uniformInfo(8, 0, 17);
    IPLINFO tooWide = uniformInfo(8, 33, 17);
    IPLINFO badBits = uniformInfo(7, 8, 17);
    for (const Case& c : {Case{"shared array, other count", shared, -1}, Case{"one node", one, -1},
                          Case{"no output bits", noOut, -1}, Case{"33 output bits", tooWide, -1},
                          Case{"7-bit axis", badBits, -1}}) {
        SCOPED_TRACE(c.name);
        tagPTRHDL ipl = NULLPH;
        EXPECT_EQ(IPLAlloc(&ipl, &c.info), c.result);
        IPLFree(&ipl);
    }

    // A 24-bit output has no routine: the correction answers -1 and leaves the destination alone.
    IPLINFO wide = uniformInfo(8, 24, 17);
    tagPTRHDL ipl = NULLPH;
    ASSERT_EQ(IPLAlloc(&ipl, &wide), 0);
    const auto table = identityTable<uint8_t>(17, 255, 255);
    const uint8_t src[3] = {1, 2, 3};
    uint8_t dst[3] = {9, 9, 9};
    EXPECT_EQ(IPLCorrectionTetra(&ipl, table.data(), src, dst, 1, 3, 3), -1);
    EXPECT_EQ(IPLCorrectionCubic(&ipl, table.data(), src, dst, 1, 3, 3), -1);
    EXPECT_EQ(dst[0], 9);
    IPLFree(&ipl);
    // The first call emptied the handle, so a second one is answered with -1 instead of freeing
    // twice.
    EXPECT_EQ(IPLFree(&ipl), -1);
}

TEST(Interpolation, SharesTablesBetweenMatchingAxes) {
    const uint32_t positions[3] = {0, 100, 255};
    IPLINFO info = uniformInfo(8, 8, 3);
    info.gridPositions[0] = info.gridPositions[1] = positions;
    tagPTRHDL ipl = NULLPH;
    ASSERT_EQ(IPLAlloc(&ipl, &info), 0);
    // The control block lives in the handle's memory, so c must not be used after IPLFree.
    auto* c = static_cast<IPLCTRL*>(MyLockPH(&ipl));
    // Axes 0 and 1 have the same array and the same count, so axis 1 uses the tables of axis 0 and
    // its own fraction handle stays empty.
    EXPECT_EQ(c->axis1Sharing, 1);
    EXPECT_EQ(c->axis2Sharing, 0); // uniform grid against given positions
    EXPECT_EQ(MyNullPHCheck(&c->fraction[1]), 1);
    // Strides count nodes, not samples or bytes: 3 * 3 for the first axis and 3 for the second.
    EXPECT_EQ(c->stride0, 9u);
    EXPECT_EQ(c->stride1, 3u);
    IPLFree(&ipl);
}
