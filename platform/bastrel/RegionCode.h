#pragma once

#include <QLocale>

namespace qlr {

// The system's region code, as the application's language lists and direction detection use it
// (0 United States, 1 France, 3 Germany, 14 Japan, ...), from the locale's language and territory.
// QUILLORA_REGION_CODE, when set to a number, overrides it.
int systemRegionCode();
// The region code of a locale by one table; 0 for locales the table does not know.
int regionCodeForLocale(const QLocale& locale);

} // namespace qlr
