/*
 * Checks two independent helpers with tables: the mapping between region codes and list indexes,
 * and the text made from a year, month and day. The system's region and the locale are passed as
 * arguments, so the results do not depend on the machine.
 */
#include "mfpUtilRegion.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TEST(Region, IndexTableOnAnOrdinarySystem) {
    // Several regions share an index, and codes without an entry, such as 14 and 999, fall back to
    // index 0.
    struct Case {
        int region, index;
    } cases[] = {{0, 0},  {2, 0},  {1, 1},  {11, 1}, {18, 1}, {91, 1}, {98, 1}, {4, 2},
                 {3, 3},  {19, 3}, {8, 4},  {73, 4}, {86, 4}, {10, 5}, {71, 5}, {5, 6},
                 {26, 6}, {88, 7}, {49, 8}, {52, 9}, {14, 0}, {999, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(c.region, 0), c.index);
    }
    // One region stands for each index, so only these ten survive the round trip: 91 gives index
    // 1, which leads back to 1.
    const int regionOf[] = {0, 1, 4, 3, 8, 10, 5, 88, 49, 52};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(i, 0), regionOf[i]);
        EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(regionOf[i], 0), i);
    }
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(10, 0), 0);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(-1, 0), 0);
}

TEST(Region, TwoEntryListOnARegion14System) {
    // Here index 0 is region 14 itself, and the other regions tried, 3 and 0, share index 1, which
    // maps back to 0.
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(14, 14), 0);
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(3, 14), 1);
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(0, 14), 1);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(0, 14), 14);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(1, 14), 0);
}

TEST(DateString, YearMonthDayTable) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const QLocale de(QLocale::German, QLocale::Germany);
    // An invalid QVariant stands for a part that is not given.
    const QVariant none;
    // A missing year gives an empty text, and so does a day without a month. The locale decides
    // the order of year and month.
    struct Case {
        const char* name;
        QLocale locale;
        QVariant y, m, d;
        QString text;
    } cases[] = {
        {"no year", us, none, 5, 6, ""},
        {"year only", us, 2024, none, none, "2024"},
        {"year only, month names with the month sign", ja, 2024, none, none, QStringLiteral("2024\u5e74")},
        {"year and day", us, 2024, none, 6, ""},
        {"month before year", us, 2024, 5, none, "May 2024"},
        {"year before month", ja, 2024, 5, none, QStringLiteral("2024\u5e74 5\u6708")},
        {"whole date, four-digit year", us, 2024, 5, 6, us.toString(QDate(2024, 5, 6), "M/d/yyyy")},
        {"two-digit year of the short format widened", de, 2024, 5, 6, "06.05.2024"},
        {"text numbers", us, QString("2024"), QString("12"), none, "December 2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfp_Util_MakeDateString(c.y, c.m, c.d, c.locale), c.text);
    }
}

} // namespace
