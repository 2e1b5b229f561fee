/*
 * Turns a locale into a region number by walking one constant table from top to bottom and taking
 * the first row that fits. The system lookup gives way to an environment variable and otherwise
 * passes the system locale to the same table search. Apart from the table no state is kept, so
 * calls don't affect one another. The result 0 stands both for English without a row of its own
 * and for a language the table lacks, so a caller cannot tell these apart.
 */
#include "RegionCode.h"

#include <array>

namespace qlr {
namespace {

// Within one language the AnyTerritory row has to come last, because it accepts every territory
// and would hide the rows below it.
struct RegionRow {
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: every territory of the language not listed
    int code;
};

// Most specific rows first; the first row that matches wins.
constexpr std::array kRegions{
    RegionRow{QLocale::English, QLocale::UnitedKingdom, 2},
    RegionRow{QLocale::English, QLocale::Australia, 15},
    RegionRow{QLocale::English, QLocale::Ireland, 50},
    RegionRow{QLocale::English, QLocale::Canada, 82},
    RegionRow{QLocale::English, QLocale::Singapore, 100},
    RegionRow{QLocale::English, QLocale::AnyTerritory, 0},
    RegionRow{QLocale::French, QLocale::Canada, 11},
    RegionRow{QLocale::French, QLocale::Switzerland, 18},
    RegionRow{QLocale::French, QLocale::Belgium, 98},
    RegionRow{QLocale::French, QLocale::France, 1},
    RegionRow{QLocale::French, QLocale::AnyTerritory, 91},
    RegionRow{QLocale::German, QLocale::Switzerland, 19},
    RegionRow{QLocale::German, QLocale::Austria, 92},
    RegionRow{QLocale::German, QLocale::AnyTerritory, 3},
    RegionRow{QLocale::Italian, QLocale::Switzerland, 36},
    RegionRow{QLocale::Italian, QLocale::AnyTerritory, 4},
    RegionRow{QLocale::Dutch, QLocale::Belgium, 6},
    RegionRow{QLocale::Dutch, QLocale::AnyTerritory, 5},
    RegionRow{QLocale::Swedish, QLocale::AnyTerritory, 7},
    RegionRow{QLocale::Spanish, QLocale::Spain, 8},
    RegionRow{QLocale::Spanish, QLocale::AnyTerritory, 86},
    RegionRow{QLocale::Catalan, QLocale::AnyTerritory, 73},
    RegionRow{QLocale::Danish, QLocale::AnyTerritory, 9},
    RegionRow{QLocale::Portuguese, QLocale::Brazil, 71},
    RegionRow{QLocale::Portuguese, QLocale::AnyTerritory, 10},
    RegionRow{QLocale::NorwegianBokmal, QLocale::AnyTerritory, 12},
    RegionRow{QLocale::Hebrew, QLocale::AnyTerritory, 13},
    RegionRow{QLocale::Japanese, QLocale::AnyTerritory, 14},
    RegionRow{QLocale::Arabic, QLocale::AnyTerritory, 16},
    RegionRow{QLocale::Finnish, QLocale::AnyTerritory, 17},
    RegionRow{QLocale::Greek, QLocale::AnyTerritory, 20},
    RegionRow{QLocale::Icelandic, QLocale::AnyTerritory, 21},
    RegionRow{QLocale::Turkish, QLocale::AnyTerritory, 24},
    RegionRow{QLocale::Croatian, QLocale::AnyTerritory, 25},
    RegionRow{QLocale::Romanian, QLocale::AnyTerritory, 39},
    RegionRow{QLocale::Lithuanian, QLocale::AnyTerritory, 41},
    RegionRow{QLocale::Polish, QLocale::AnyTerritory, 42},
    RegionRow{QLocale::Hungarian, QLocale::AnyTerritory, 43},
    RegionRow{QLocale::Estonian, QLocale::AnyTerritory, 44},
    RegionRow{QLocale::Latvian, QLocale::AnyTerritory, 45},
    RegionRow{QLocale::Persian, QLocale::AnyTerritory, 48},
    RegionRow{QLocale::Russian, QLocale::AnyTerritory, 49},
    RegionRow{QLocale::Korean, QLocale::AnyTerritory, 51},
    RegionRow{QLocale::Chinese, QLocale::Taiwan, 53},
    RegionRow{QLocale::Chinese, QLocale::HongKong, 53},
    RegionRow{QLocale::Chinese, QLocale::AnyTerritory, 52},
    RegionRow{QLocale::Thai, QLocale::AnyTerritory, 54},
    RegionRow{QLocale::Czech, QLocale::AnyTerritory, 56},
    RegionRow{QLocale::Slovak, QLocale::AnyTerritory, 57},
    RegionRow{QLocale::Vietnamese, QLocale::AnyTerritory, 97},
};

} // namespace

int regionCodeForLocale(const QLocale& locale) {
    for (const RegionRow& row : kRegions) {
        if (row.language != locale.language())
            continue;
        // German in Switzerland stops at its own row and gives 19. German in Luxembourg passes the
        // Swiss and Austrian rows and ends at the AnyTerritory row with 3.
        if (row.territory == QLocale::AnyTerritory || row.territory == locale.territory())
            return row.code;
    }
    // Reached only for a language without rows, since each listed language ends with an
    // AnyTerritory row.
    return 0;
}

int systemRegionCode() {
    bool ok = false;
    // The flag is needed because the call also returns 0 for an unset or non-numeric variable,
    // while 0 is a valid forced code.
    const int forced = qEnvironmentVariableIntValue("QUILLORA_REGION_CODE", &ok);
    // A negative number counts as not set. Other numbers are returned as they are, even when no
    // row holds them.
    if (ok && forced >= 0)
        return forced;
    return regionCodeForLocale(QLocale::system());
}

} // namespace qlr
