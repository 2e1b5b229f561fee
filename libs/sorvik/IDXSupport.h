#pragma once

#include "Sorvik.h"

#include <new>
#include <string_view>

class CIndexData;
class CIDXString;

// The library's state.
extern CIndexData* idData;
extern CIDXString g_strFilePath;

// The preset categories, made at initialisation in this order.
inline constexpr IDXCategoryID kaPresetIndex[] = {1000000, 2000000, 9000000, 1010000, 1090000,
                                                  2010000, 2020000, 2030000, 2040000, 2090000};

namespace qlr::sorvik {

// Data-model code → IDXError code.
int mapCode(int internal);

bool validUtf8(std::string_view text);

// Whether a category key is the key of one of the presets.
bool isPresetKey(std::string_view key);

// Reads the string a record field points at: 0, 2 for a null pointer or (with refuseBreaks) a line
// feed or carriage return, 12 for text that is not UTF-8.
int readText(const IDXStringRef* ref, std::string_view& text, bool refuseBreaks);

// Hands out a new malloc'd copy when `ref` is not null; throws std::bad_alloc.
void giveText(IDXStringRef* ref, std::string_view text);

// Runs an exported function's body, turning allocation failures into 12 and anything else into 1.
template <typename Body> int trap(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return 12;
    } catch (...) {
        return 1;
    }
}

} // namespace qlr::sorvik
