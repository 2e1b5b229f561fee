#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// Region codes and the language list of the text-recognition and PDF settings, and the date texts
// of the picture lists.

// The list index of a region code; on a system of region 14 the list has two entries.
int mfp_Util_GetRegCodeIndexFromRegionCode(int regionCode);
int mfp_Util_GetRegionCodeFromRegCodeIndex(int index);
// The same for a given system region code.
int mfp_Util_GetRegCodeIndexFromRegionCode(int regionCode, int systemRegion);
int mfp_Util_GetRegionCodeFromRegCodeIndex(int index, int systemRegion);

// The localized text of a date whose parts may be missing (invalid QVariant): year alone, year
// and month, or a whole date; empty when the year is missing or only the month is.
QString mfp_Util_MakeDateString(const QVariant& year, const QVariant& month, const QVariant& day);
QString mfp_Util_MakeDateString(const QVariant& year, const QVariant& month, const QVariant& day,
                                const QLocale& locale);
