/*
 * Converts one pixel through linear light: table or power look-up, matrix, curve, then integer
 * scaling. Intermediate values may leave 0 ... 1, and only the last step clamps them.
 */
#include "ZQAdobeRGB.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace qlr::zq {
namespace {

// Full scale gives 1.0 in both formats: 255 with 0 fraction bits, and 65280 / 256 / 255 with 8.
double linearFromValue(double v, int fractionBits) {
    const double c = v / static_cast<double>(1 << fractionBits) / 255.0;
    return std::pow(c, 2.2);
}

// The linearisation of every 8-bit and every 16-bit value, each made once on first use: the same numbers
// as the per-pixel power, three power calls fewer per pixel.
template <int FractionBits> const std::array<double, (FractionBits == 0 ? 256 : 65536)>& linearTable() {
    static const auto table = [] {
        std::array<double, (FractionBits == 0 ? 256 : 65536)> t{};
        for (std::size_t v = 0; v < t.size(); ++v)
            t[v] = linearFromValue(static_cast<double>(v), FractionBits);
        return t;
    }();
    return table;
}

double linear(int v, int fractionBits) {
    if (fractionBits == 0 && v >= 0 && v <= 255)
        return linearTable<0>()[static_cast<std::size_t>(v)];
    if (fractionBits == 8 && v >= 0 && v <= 65535)
        return linearTable<8>()[static_cast<std::size_t>(v)];
    return linearFromValue(v, fractionBits);
}

// The curve is mirrored for negative input, because colours outside sRGB give negative components:
// pure green (0, 1, 0) gives red -0.3982, on which a plain power would yield NaN.
double encode(double c) {
    if (c < -0.0031308)
        return -1.055 * std::pow(-c, 1.0 / 2.4) + 0.055;
    if (c <= 0.0031308)
        return 12.92 * c;
    return 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

int scale(double c, int fractionBits) {
    const double maximum = fractionBits == 8 ? 65280.0 : 255.0;
    const double v = c * 255.0 * static_cast<double>(1 << fractionBits) + 0.5;
    // Written as a negation so that NaN also ends as 0 instead of reaching the integer cast. The
    // 0.5 added above rounds to nearest: 0.5 with 0 fraction bits becomes 128.
    if (!(v > 0.0))
        return 0;
    if (v >= maximum)
        return static_cast<int>(maximum);
    return static_cast<int>(v);
}

} // namespace

// Inputs are taken by value, so the outputs may be the same variables, as PixelConverter passes
// them.
void adobeToSrgb(int r, int g, int b, int sourceFractionBits, int destinationFractionBits, int& outR,
                 int& outG, int& outB) {
    const double lr = linear(r, sourceFractionBits);
    const double lg = linear(g, sourceFractionBits);
    const double lb = linear(b, sourceFractionBits);
    const double sr = 1.3978 * lr - 0.3982 * lg - 0.0001 * lb;
    const double sg = 0.0004 * lr + 1.0 * lg;
    const double sb = 0.0001 * lr - 0.0429 * lg + 1.0427 * lb;
    outR = scale(encode(sr), destinationFractionBits);
    outG = scale(encode(sg), destinationFractionBits);
    outB = scale(encode(sb), destinationFractionBits);
}

} // namespace qlr::zq
