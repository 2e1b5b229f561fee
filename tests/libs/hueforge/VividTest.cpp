/*
 * Checks the vivid adjustment of Lab colours, both as a whole and through its separate hue, chroma
 * and lightness steps. Neutral tables must give back the input colour, while a null table pointer
 * selects the built-in tables, which are held to limits rather than exact values.
 */
#include "Hueforge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Tables that change nothing: no hue shift, chroma kept, lightness ratio 1.
struct NeutralTables {
    // 361 entries cover 0 to 360 degrees with both ends included.
    std::vector<int16_t> hue = std::vector<int16_t>(361, 0);
    std::vector<uint16_t> satu;
    std::vector<uint16_t> lumi = std::vector<uint16_t>(361, 1024);
    NeutralTables() {
        // One row per whole chroma from 0 to 120, stored in units of 1/128, so each row maps to
        // its own chroma.
        for (int c = 0; c <= 120; ++c)
            for (int k = 0; k < 37; ++k)
                satu.push_back(static_cast<uint16_t>(c * 128));
    }
    // The result points into the vectors, so this object must outlive it.
    VIVIDTABLES tables() const { return {hue.data(), satu.data(), lumi.data()}; }
};

} // namespace

TEST(Vivid, AxisHuesSurviveNeutralTables) {
    NeutralTables n;
    const VIVIDTABLES t = n.tables();
    struct Case {
        double a, b;
    };
    // The first four colours lie on the a and b axes, where one coordinate is zero and a hue taken
    // from a plain quotient would fail.
    for (const Case c : {Case{0, 5}, Case{-5, 0}, Case{5, 0}, Case{0, -5}, Case{30, 40}}) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        double L = 50, a = c.a, b = c.b;
        ASSERT_EQ(LabtoLabforVIVID(0, 1, &L, &a, &b, &t), 0);
        EXPECT_NEAR(a, c.a, 1e-2);
        EXPECT_NEAR(b, c.b, 1e-2);
        EXPECT_NEAR(L, 50, 1e-9);
    }
    EXPECT_EQ(LabtoLabforVIVID(0, 1, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST(Vivid, LowChromaKeepsItsHue) {
    EXPECT_DOUBLE_EQ(HueExchange(1, 123.4, 10, nullptr), 123.4);
    // A chroma of 130 lies beyond the last row, 120, and comes back unchanged.
    EXPECT_DOUBLE_EQ(SatuExchange(0, 50, 130, 40, nullptr), 130); // above the table
}

TEST(Vivid, BuiltInTablesLiftChromaMildlyAndKeepGreys) {
    for (double L : {10.0, 50.0, 90.0}) {
        double l = L, a = 0, b = 0;
        ASSERT_EQ(LabtoLabforVIVID(0, 1, &l, &a, &b, nullptr), 0);
        EXPECT_NEAR(l, L, 0.11);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
    }
    double previous = 0;
    for (double C = 5; C <= 120; C += 5) {
        const double lifted = SatuExchange(1, 70, C, 45, nullptr);
        EXPECT_GE(lifted, C) << C;
        EXPECT_LE(lifted, C * 1.15) << C;
        EXPECT_GT(lifted, previous) << "chroma mapping must stay monotone at " << C;
        previous = lifted;
    }
    // White stays white at every ratio; mid grey at ratio 0.85 reads the stored row.
    EXPECT_DOUBLE_EQ(LumiExchange(0, 100, 0, 80, nullptr), 100);
    // With the same ratio in each entry, the result does not depend on which entry is looked up.
    const std::vector<uint16_t> darkest(361, 870); // ratio 0.85 → level 0
    EXPECT_DOUBLE_EQ(LumiExchange(0, 50, 200, 80, darkest.data()), 44.24);
}
