/*
 * Converts region codes to list indexes and back, and formats dates that may lack a month or day.
 * The region conversions depend on the system region, so an index has meaning only together with
 * the region it was made for: index 1 gives code 0 when that region is 14, but code 1 otherwise.
 * The overloads without a region or locale take the system's.
 */
#include "mfpUtilRegion.h"

#include "RegionCode.h"

#include <QDate>

#include <array>

namespace {

constexpr int kJapan = 14;

struct IndexRow {
    int index;
    std::array<int, 5> codes;
};

// Unused code slots are -1; index 0 takes every code not listed.
constexpr std::array kIndexRows{
    IndexRow{1, {1, 11, 18, 91, 98}},  IndexRow{2, {4, -1, -1, -1, -1}},  IndexRow{3, {3, 19, -1, -1, -1}},
    IndexRow{4, {8, 73, 86, -1, -1}},  IndexRow{5, {10, 71, -1, -1, -1}}, IndexRow{6, {5, 26, -1, -1, -1}},
    IndexRow{7, {88, -1, -1, -1, -1}}, IndexRow{8, {49, -1, -1, -1, -1}}, IndexRow{9, {52, -1, -1, -1, -1}},
};

// Holds the first code of each row above, by index, so the two tables must change together.
// Grouped codes do not survive a round trip: 73 gives index 4, which gives 8.
constexpr std::array<int, 10> kRegionOfIndex{0, 1, 4, 3, 8, 10, 5, 88, 49, 52};

} // namespace

int mfp_Util_GetRegCodeIndexFromRegionCode(int regionCode, int systemRegion) {
    // This system region has a list of two: 14 is index 0 and any other code is index 1.
    if (systemRegion == kJapan)
        return regionCode == kJapan ? 0 : 1;
    for (const IndexRow& row : kIndexRows) {
        for (int code : row.codes) {
            if (code == regionCode)
                return row.index;
        }
    }
    return 0;
}

int mfp_Util_GetRegionCodeFromRegCodeIndex(int index, int systemRegion) {
    if (systemRegion == kJapan)
        return index == 0 ? kJapan : 0;
    if (index < 0 || index >= static_cast<int>(kRegionOfIndex.size()))
        return 0;
    return kRegionOfIndex[static_cast<size_t>(index)];
}

int mfp_Util_GetRegCodeIndexFromRegionCode(int regionCode) {
    return mfp_Util_GetRegCodeIndexFromRegionCode(regionCode, qlr::systemRegionCode());
}

int mfp_Util_GetRegionCodeFromRegCodeIndex(int index) {
    return mfp_Util_GetRegionCodeFromRegCodeIndex(index, qlr::systemRegionCode());
}

QString mfp_Util_MakeDateString(const QVariant& year, const QVariant& month, const QVariant& day,
                                const QLocale& locale) {
    // An invalid variant means the part is absent; text that is no number counts as 0.
    const auto number = [](const QVariant& v) { return v.isValid() ? v.toString().toInt() : 0; };
    if (!year.isValid())
        return {};
    QString yearFormat = QStringLiteral("yyyy");
    // The locale's own name for January shows whether the year needs its suffix, giving 2024年 and
    // not 2024.
    if (locale.monthName(1, QLocale::LongFormat).contains(QChar(0x6708))) // 月
        yearFormat += QChar(0x5E74);                                      // 年
    const int y = number(year);
    // Month and day 1 only complete the date, as the format prints just the year.
    if (!month.isValid() && !day.isValid())
        return locale.toString(QDate(y, 1, 1), yearFormat);
    // A day without a month gives an empty string.
    if (!month.isValid())
        return {};
    const int m = number(month);
    if (!day.isValid()) {
        const QString yearText = locale.toString(QDate(y, m, 1), yearFormat);
        const QString monthText = (m >= 1 && m <= 12) ? locale.monthName(m, QLocale::LongFormat) : QString();
        // The short date format decides the order: in "M/d/yy" the M comes before the y, so the
        // month name leads, while "yyyy/MM/dd" puts the year first.
        const QString order = locale.dateFormat(QLocale::ShortFormat);
        const qsizetype yAt = order.indexOf(QLatin1Char('y'));
        const qsizetype mAt = order.indexOf(QLatin1Char('M'));
        if (yAt >= 0 && mAt >= 0 && yAt > mAt)
            return monthText + QLatin1Char(' ') + yearText;
        return yearText + QLatin1Char(' ') + monthText;
    }
    QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype at = format.indexOf(QLatin1String("yy"));
    // Widens a two-digit year only: "dd/MM/yy" becomes "dd/MM/yyyy". A format that already has
    // four is left alone, since replacing its first two letters would make six.
    if (at >= 0 && format.mid(at, 4) != QLatin1String("yyyy"))
        format.replace(at, 2, QStringLiteral("yyyy"));
    return locale.toString(QDate(y, m, number(day)), format);
}

QString mfp_Util_MakeDateString(const QVariant& year, const QVariant& month, const QVariant& day) {
    return mfp_Util_MakeDateString(year, month, day, QLocale::system());
}
