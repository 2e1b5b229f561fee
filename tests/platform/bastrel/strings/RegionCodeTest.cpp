/*
 * Checks how locales map to numeric region codes, and that an environment variable takes
 * precedence over the system locale when it holds a number.
 */
#include "RegionCode.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionCode, LocalesMapToRegionCodes) {
    // The country matters as well as the language: fr_FR is 1 but fr_CA is 11. sw_KE gets 0, the
    // same code as en_US.
    struct Case {
        const char* locale;
        int code;
    } cases[] = {
        {"en_US", 0},  {"en_GB", 2},  {"fr_FR", 1},  {"fr_CA", 11}, {"fr_CH", 18},
        {"fr_BE", 98}, {"de_DE", 3},  {"de_CH", 19}, {"it_IT", 4},  {"nl_NL", 5},
        {"es_ES", 8},  {"es_MX", 86}, {"pt_PT", 10}, {"pt_BR", 71}, {"ja_JP", 14},
        {"ru_RU", 49}, {"zh_CN", 52}, {"zh_TW", 53}, {"ko_KR", 51}, {"sw_KE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(qlr::regionCodeForLocale(QLocale(QString::fromLatin1(c.locale))), c.code);
    }
}

TEST(RegionCode, EnvironmentOverridesTheSystem) {
    qlr::test::ScopedEnv env("QUILLORA_REGION_CODE", QStringLiteral("14"));
    EXPECT_EQ(qlr::systemRegionCode(), 14);
    // Text that is not a number is ignored, and the system locale decides again.
    env.set("QUILLORA_REGION_CODE", QStringLiteral("not a number"));
    EXPECT_EQ(qlr::systemRegionCode(), qlr::regionCodeForLocale(QLocale::system()));
}

} // namespace
