#pragma once

#include <QString>

#include <cstdint>

// Scan-size rules and the titles of sizes and resolutions. Size codes name paper sizes; codes 20 to
// 23 form a group of their own, and the large sizes are 0, 1, 6, 9, 11, 12, 13, 16 and 19.

namespace qlr {
// A custom scan size in tenths of a millimetre: the width is right, the height bottom.
struct CustomRect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};
// The message key of a size code's title; empty for codes without one (and for the custom code 24).
QString scanSizeTitleKey(int sizeCode);
// One side of a custom size as its title shows it: inches with two decimals, millimetres with one.
QString scanSizeSideText(int16_t tenthsOfMm, bool inch);
} // namespace qlr

bool mfp_Util_AvailableToSelectPictWithScan(int sizeCode, int dpi);
// detectFlags: bit 0 direction detection on, bit 1 not available.
bool mfp_Util_AvailableToSelectPictWithFeederAndDetect(int sizeCode, int dpi, int feederDirection,
                                                       uint8_t detectFlags);
// The first stage of the rule above alone.
bool mfp_Util_AvailableToSelectPictWithSize(int sizeCode, int dpi, int feederDirection);
// side 1: the low 16 bits of the packed size, else the high 16 bits; each in tenths of a millimetre.
bool mfp_Util_AvailableToSelectPictWithCustomSize(int unused, int32_t packedSize, int dpi, int side,
                                                  int unused2);

// The localized title of a size; null for codes without one.
QString mfp_Util_MakeScanSizeTitle(int sizeCode, const qlr::CustomRect& custom, bool inch);
QString mfp_Util_MakeCustomScanSizeTitle(const qlr::CustomRect& custom, bool inch);
// "n." then two decimals (mode 1) or one (other modes), truncated.
QString mfp_Util_FloatValue2StringForScanSize(float value, int mode);
// Rounded to the nearest integer, halves away from zero.
int mFToI(float value);
QString mfp_Util_MakeResolutionTitle(int dpi);
bool mfp_Util_IsContainsItemInBuffer(int key, const int* items, int count);
