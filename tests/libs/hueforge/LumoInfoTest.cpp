/*
 * Checks how a picture record is recognised as Adobe RGB. Each case takes a complete record,
 * changes at most one fact and expects 0 for a match or -1 otherwise.
 */
#include "Hueforge.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

LumoInfo adobeRecord() {
    LumoInfo r{};
    r.dwSize = sizeof(LumoInfo);
    r.exifVersion = 221;
    r.ColorSpace = 65535;
    r.WhitePoint[0] = {313, 1000};
    r.WhitePoint[1] = {329, 1000};
    // Numerators over 100, as x and y pairs for red, green and blue; index 5 is the y of blue.
    const uint32_t p[6] = {64, 33, 21, 71, 15, 6};
    for (int i = 0; i < 6; ++i)
        r.PrimaryChroma[i] = {p[i], 100};
    r.Gamma = {22, 10};
    // Each bit says that its field was read. A correct value whose bit is missing does not count.
    r.ReadTag = kLumoReadExifVersion | kLumoReadColorSpace | kLumoReadWhitePoint | kLumoReadPrimaryChroma |
                kLumoReadGamma;
    return r;
}

} // namespace

TEST(LumoInfo, AdobeRgbNeedsEveryFactExactly) {
    struct Case {
        const char* name;
        std::function<void(LumoInfo&)> change;
        int32_t result;
    };
    // Versions 221 to 299 bracket the accepted range. The ratios 3130/10000 and 220/100 equal the
    // expected values but are refused, because numerator and denominator are compared as stored.
    const Case cases[] = {
        {"complete record", [](LumoInfo&) {}, 0},
        {"version 299", [](LumoInfo& r) { r.exifVersion = 299; }, 0},
        {"record of 128 bytes", [](LumoInfo& r) { r.dwSize = 128; }, -1},
        {"version 220", [](LumoInfo& r) { r.exifVersion = 220; }, -1},
        {"version 300", [](LumoInfo& r) { r.exifVersion = 300; }, -1},
        {"sRGB colour space", [](LumoInfo& r) { r.ColorSpace = 1; }, -1},
        {"white point not read", [](LumoInfo& r) { r.ReadTag &= ~kLumoReadWhitePoint; }, -1},
        {"white point 3130/10000",
         [](LumoInfo& r) {
             r.WhitePoint[0] = {3130, 10000};
         },
         -1},
        {"blue y 7/100",
         [](LumoInfo& r) {
             r.PrimaryChroma[5] = {7, 100};
         },
         -1},
        {"gamma 220/100",
         [](LumoInfo& r) {
             r.Gamma = {220, 100};
         },
         -1},
        {"gamma not read", [](LumoInfo& r) { r.ReadTag &= ~kLumoReadGamma; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case keeps changes from adding up.
        LumoInfo r = adobeRecord();
        c.change(r);
        EXPECT_EQ(CheckExifColorSpaceAsAdobeRGB(&r), c.result);
    }
    EXPECT_EQ(CheckExifColorSpaceAsAdobeRGB(nullptr), -1);
}
