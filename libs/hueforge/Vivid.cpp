/*
 * Remaps a Lab colour by table lookup: hue first, then chroma, then lightness. LabtoLabforVIVID
 * turns a and b into a hue angle and chroma, and each step reads what the earlier steps produced,
 * so their order matters. The exchange functions also work alone, using a built-in table when
 * given null. The vivid flag holds back hue and lightness changes near grey and treats hues
 * between 260 and 300 apart.
 */
#include "Hueforge.h"

#include "VividTables.h"

#include <algorithm>
#include <cmath>

namespace {

// Linear interpolation in a 361-entry hue-indexed table; hue 0 and 360 read entry 0.
template <typename T> double hueTable(const T* table, double h) {
    if (h <= 0 || h >= 360)
        return table[0];
    // Hue 10.25 blends entries 10 and 11 with weight 0.25 on entry 11.
    const int hi = static_cast<int>(std::ceil(h));
    const int lo = hi - 1;
    return table[lo] + (table[hi] - double(table[lo])) * (h - lo);
}

double satu(const uint16_t* t, int row, int col) {
    return t[row * 37 + col];
}

} // namespace

extern "C" {

double HueExchange(uint8_t vivid, double hue, double chroma, const int16_t* table) {
    if (!table)
        table = hueforge::StandardHueTBL;
    double shift = hueTable(table, hue) / 1024.0;
    if (vivid) {
        // No shift below chroma 15, then a cosine ramp: half the shift at 22.5, nearly all of it
        // just under 30.
        if (chroma < 15)
            shift = 0;
        else if (chroma < 30)
            shift *= (1 - std::cos((chroma - 15) / 15 * 3.14)) / 2;
    }
    double h = hue + shift;
    while (h < 0)
        h += 360;
    while (h >= 360)
        h -= 360;
    return h;
}

double SatuExchange(uint8_t vivid, double L, double chroma, double hue, const uint16_t* t) {
    if (!t)
        t = hueforge::StandardSatuTBL;
    if (chroma < 0)
        chroma = 0;
    // The table ends at row 120, so stronger chroma passes through unchanged.
    if (chroma > 120)
        return chroma;
    hue = std::clamp(hue, 0.0, 360.0);
    const int r = static_cast<int>(std::ceil(chroma));
    const int k = static_cast<int>(std::ceil(hue / 10));
    // Column value at this chroma, interpolated between rows r - 1 and r (row 0 stands alone).
    auto v = [&](int col) {
        if (r == 0)
            return satu(t, 0, col) / 128;
        // chroma - r is zero or negative, so this steps back from row r: chroma 12.25 gives row 13
        // minus 0.75 of the rise from row 12.
        return (satu(t, r, col) + (satu(t, r, col) - satu(t, r - 1, col)) * (chroma - r)) / 128;
    };
    double result;
    // Only hue 0 gives k == 0, where column k - 1 would not exist.
    if (k == 0)
        result = v(0);
    else if (hue >= 360)
        result = v(36);
    else
        result = v(k - 1) + (v(k) - v(k - 1)) * (hue - 10 * (k - 1)) / 10;
    result = std::max(result, 0.0);
    if (vivid && hue > 260 && hue < 300) {
        if (chroma < 30) {
            if (L <= 50)
                return chroma;
            // Fades from unchanged chroma at L 50 to the table result at L 60; L 55 takes half of
            // each.
            if (L < 60)
                return chroma + (result - chroma) * (L - 50) / 10;
        } else if (chroma < 40 && L <= 50) {
            // Integer division drops the fraction of the per-degree slope. The result starts at 30
            // for chroma 30, meeting the unchanged chroma just below it.
            const int d = (static_cast<int>(satu(t, 40, k)) - static_cast<int>(satu(t, 40, k - 1))) / 10;
            return 30 + (v(k) + d * (hue - 10 * k) / 128 - 30) * (chroma - 30) / 10;
        }
    }
    return result;
}

double LumiExchange(uint8_t vivid, double L, double hue, double chroma, const uint16_t* table) {
    if (!table)
        table = hueforge::StandardLuminanceTBL;
    double ratio = hueTable(table, hue) / 1024.0;
    if (vivid) {
        if (chroma < 15)
            ratio = 1;
        else if (chroma < 30)
            ratio += (1 - ratio) * (1 + std::cos((chroma - 15) / 15 * 3.1415)) / 2;
    }
    // Levels are whole percents from 85 to 100: ratio 0.9 gives level 5, and 1 or more gives 15.
    const int level = std::clamp(static_cast<int>(ratio * 100 - 85 + 0.5), 0, 15);
    // Rows are tenths of L, so L 50.5 reads row 505.
    const int row = L < 0 ? 0 : L > 100 ? 1000 : static_cast<int>(L * 10);
    return std::clamp(hueforge::RefTBL[row * 16 + level] / 100.0, 0.0, 100.0);
}

int32_t LabtoLabforVIVID(uint32_t, uint8_t vivid, double* L, double* a, double* b,
                         const VIVIDTABLES* tables) {
    if (!L || !a || !b)
        return -1;
    const int16_t* hueT = tables && tables->hue ? tables->hue : hueforge::StandardHueTBL;
    const uint16_t* satT = tables && tables->saturation ? tables->saturation : hueforge::StandardSatuTBL;
    const uint16_t* lumT = tables && tables->luminance ? tables->luminance : hueforge::StandardLuminanceTBL;

    const double A = *a, B = *b;
    const double C = std::sqrt(A * A + B * B);
    double h;
    // Exact angles on the axes, which the shortened pi below would miss slightly.
    if (A == 0 && B == 0)
        h = 0;
    else if (A == 0)
        h = B > 0 ? 90 : 270;
    else if (B == 0)
        h = A > 0 ? 0 : 180;
    else {
        h = std::atan2(B, A) * 180 / 3.1415;
        while (h < 0)
            h += 360;
        while (h >= 360)
            h -= 360;
    }
    const double h2 = HueExchange(vivid, h, C, hueT);
    const double C2 = SatuExchange(vivid, *L, C, h2, satT);
    // This equals C2 times |cos h2|, so the sign is lost and must be restored from the quadrant.
    double a2 = C2 / std::sqrt(std::pow(std::tan(h2 * 0.01745277777777778), 2) + 1);
    if (h2 > 90 && h2 < 270 && a2 > 0)
        a2 = -a2;
    // Rounding can push the remainder just below zero, which would make the square root NaN.
    const double rest = C2 * C2 - a2 * a2;
    double b2 = rest > 0 ? std::sqrt(rest) : 0;
    if (h2 > 180 && h2 < 360 && b2 > 0)
        b2 = -b2;
    else if (h2 > 0 && h2 < 180)
        b2 = std::fabs(b2);
    *L = LumiExchange(vivid, *L, h2, C2, lumT);
    *a = a2;
    *b = b2;
    return 0;
}

} // extern "C"
