/*
 * Builds the RGB/YCC product tables at compile time, so a pixel conversion needs mostly look-ups,
 * additions and one right shift by 20 per channel. Indices must lie in 0 ... 255, as operator[]
 * does not check them.
 */
#pragma once

#include <array>

namespace qlr::zq {

// Fixed-point colour tables with 20 fraction bits: entry i = i * k (forward) or (i - 128) * k (inverse).
constexpr std::array<int, 256> forwardTable(int k) {
    std::array<int, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = i * k;
    return t;
}
constexpr std::array<int, 256> inverseTable(int k) {
    std::array<int, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = (i - 128) * k;
    return t;
}

} // namespace qlr::zq

// The three factors add up to exactly 1 << 20, so white (255, 255, 255) gives luminance 255
// despite the truncating shift.
inline constexpr std::array<int, 256> g_TrY_R = qlr::zq::forwardTable(313524);   // 0.299
inline constexpr std::array<int, 256> g_TrY_G = qlr::zq::forwardTable(615514);   // 0.587
inline constexpr std::array<int, 256> g_TrY_B = qlr::zq::forwardTable(119538);   // 0.114
// The two Cb factors add up to -0x80000, as do the two Cr factors, cancelling the 0x80000 used for
// the remaining channel: greys get exactly 128.
inline constexpr std::array<int, 256> g_TrCb_R = qlr::zq::forwardTable(-176895); // -0.1687
inline constexpr std::array<int, 256> g_TrCb_G = qlr::zq::forwardTable(-347393); // -0.3313
inline constexpr std::array<int, 256> g_TrCr_G = qlr::zq::forwardTable(-439039); // -0.4187
inline constexpr std::array<int, 256> g_TrCr_B = qlr::zq::forwardTable(-85249);  // -0.0813
// Entry 128 is 0, so neutral chroma adds nothing.
inline constexpr std::array<int, 256> g_TrR_Cr = qlr::zq::inverseTable(1470104); // 1.402
inline constexpr std::array<int, 256> g_TrG_Cb = qlr::zq::inverseTable(-360857); // -0.34414
inline constexpr std::array<int, 256> g_TrG_Cr = qlr::zq::inverseTable(-748830); // -0.71414
inline constexpr std::array<int, 256> g_TrB_Cb = qlr::zq::inverseTable(1858077); // 1.772
