/*
 * Runs tables of inputs through CIDXString and compares the results with fixed values. A category
 * index packs up to four two-digit groups, so 9/10/12 is 09 10 12 00. Each direction has its own
 * table, since some inputs do not survive a round trip.
 */
#include "CIDXString.h"

#include <gtest/gtest.h>

namespace {

TEST(CategoryKey, IdentifierToKey) {
    struct Case {
        int32_t index;
        int code;
        const char* key;
    };
    // Groups are read from the left and end at the first zero one: 1000100 is 01 00 01 00 and
    // gives just "1". Of the indexes outside 1000000 to 99999999, -1 alone has a key.
    const Case cases[] = {
        {1000000, 0, "1"},
        {1010000, 0, "1/1"},
        {9101200, 0, "9/10/12"},
        {10000000, 0, "10"},
        {1000100, 0, "1"},
        {99999999, 0, "99/99/99/99"},
        {29101010, 0, "29/10/10/10"},
        {-1, 0, "."},
        {999999, 2, ""},
        {0, 2, ""},
        {-2, 2, ""},
        {100000000, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CIDXString key;
        EXPECT_EQ(CIDXString::IndexToKey(c.index, key), c.code);
        if (c.code == 0) {
            EXPECT_EQ(key.View(), c.key);
        }
    }
}

TEST(CategoryKey, KeyToIdentifier) {
    struct Case {
        const char* key;
        int64_t index;
    };
    const Case cases[] = {
        {".", -1},
        {"1", 1000000},
        {"1/1", 1010000},
        {"9/10", 9100000},
        {"9/10/12", 9101200},
        {"10", 10000000},
        {"99/99/99/99", 99999999},
        {"9/x", 9000000}, // a group without digits counts as 0
        {"1/2/3/4/5", 102030405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CIDXString::KeyToIndex(c.key), c.index);
    }
    // Ten groups of 9 make about 9.09e18 in base 100, just under the int64_t limit. The result
    // must not wrap into the range of valid indexes.
    EXPECT_GT(CIDXString::KeyToIndex("9/9/9/9/9/9/9/9/9/9"), 99999999);
}

TEST(CategoryKey, HashKey) {
    struct Case {
        const char* text;
        uint32_t hash;
    };
    // The sum wraps at 32 bits and the remainder by 1987 is taken once, at the end: "abcde" makes
    // 34424574543, wraps to 64836175 and gives 365.
    const Case cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", 1465}, // 97·137 + 98 = 13387, mod 1987
        {"/", 47},
        {"\x80", 1097}, // bytes from 0x80 count as negative
        {"\xc3\xa9", 729},
        {"abcd", 233},
        {"abcde", 365},
        {"9/10/10", 1173},
        {"/tmp/pics/a.jpg", 423},
        {"/Users/x/\xc3\xa9t\xc3\xa9/photo 12.jpg", 811},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CIDXString::HashKey(c.text), c.hash);
        EXPECT_EQ(CIDXString(c.text).GetHashKey(), c.hash);
    }
}

TEST(CategoryKey, NumberAfterLastSlash) {
    struct Case {
        const char* text;
        int number;
    };
    // A slash at the very start does not count, so "/12" gives 0.
    const Case cases[] = {{"9/10", 10}, {"9/10/29", 29}, {"9", 0}, {"/12", 0}, {"9/", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CIDXString(c.text).NumberAfterLast('/'), c.number);
    }
}

} // namespace
