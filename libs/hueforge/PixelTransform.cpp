/*
 * Converts rows of three-channel pixels between YCC, CMY, RGB and BGR orders, between sample
 * depths, and into an extended range that keeps values slightly outside 0 to 255. The Transform
 * functions each handle one run of pixels, with strides counted in samples. LFPZPixelOperation
 * sits on top: it checks two picture descriptions, turns their byte strides into sample strides
 * and calls the matching Transform function for each row. The YCC paths share one set of tables,
 * built on first use.
 */
#include "Hueforge.h"

#include "YccTables.h"

#include <algorithm>
#include <cmath>

namespace hueforge {

// Built once, on the first call; C++ makes that initialisation thread-safe. In cb, entry 0 is the
// blue term and entry 1 the green one; in cr, entry 0 is the green term and entry 1 the red one.
const YccTables& yccTables() {
    static const YccTables tables = [] {
        YccTables t{};
        for (int x = 0; x < 256; ++x) {
            const double d = x - 128;
            // Halves round upward.
            t.cb[x][0] = static_cast<int32_t>(std::floor(1.772 * d + 0.5));
            t.cb[x][1] = static_cast<int32_t>(std::floor(-0.34414 * d + 0.5));
            t.cr[x][0] = static_cast<int32_t>(std::floor(-0.71414 * d + 0.5));
            t.cr[x][1] = static_cast<int32_t>(std::floor(1.402 * d + 0.5));
        }
        return t;
    }();
    return tables;
}

// Leaves the result unclamped, so each caller must limit it to its own range. For Y 128, Cb 128
// and Cr 255 the red term is 178 and the green one -91, which gives 306, 37 and 128.
void decodeYcc(const uint8_t* ycc, int32_t rgb[3]) {
    const YccTables& t = yccTables();
    const int32_t y = ycc[0];
    rgb[0] = y + t.cr[ycc[2]][1];
    rgb[1] = y + t.cb[ycc[1]][1] + t.cr[ycc[2]][0];
    rgb[2] = y + t.cb[ycc[1]][0];
}

} // namespace hueforge

namespace {

using hueforge::decodeYcc;

// Strides count samples. A null pointer makes the call do nothing, and the caller is not told.
template <typename Fn>
void rows(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride, int16_t dstStride, Fn fn) {
    if (!src || !dst)
        return;
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride)
        fn(src, dst);
}

// Here dstStride counts 16-bit samples while srcStride still counts bytes.
template <typename Fn>
void rowsExt(const uint8_t* src, uint16_t* dst, uint32_t count, int16_t srcStride, int16_t dstStride, Fn fn) {
    if (!src || !dst)
        return;
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride)
        fn(src, dst);
}

// Inverts, rescales, then swaps the outer channels, in that order. The whole pixel is gathered in
// v before anything is written, so the swap also works when src and dst are the same pixel.
template <typename In, typename Out>
void convert(const In* src, Out* dst, bool invert, bool swap, uint32_t count, uint32_t srcMax,
             uint32_t dstMax, int16_t srcStride, int16_t dstStride) {
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride) {
        uint32_t v[3];
        for (int k = 0; k < 3; ++k) {
            // Limiting the sample to srcMax keeps the subtraction from wrapping below zero.
            uint32_t value = invert ? srcMax - std::min<uint32_t>(src[k], srcMax) : src[k];
            // The 64-bit product is needed because 65535 * 65535 times larger ranges would not fit
            // in 32 bits. Division truncates: 55 inverted at 255 is 200, and scaled to 1023 it
            // becomes 204600 / 255 = 802.
            if (srcMax != dstMax)
                value = static_cast<uint32_t>(uint64_t(value) * dstMax / srcMax);
            v[k] = value;
        }
        if (swap)
            std::swap(v[0], v[2]);
        for (int k = 0; k < 3; ++k)
            dst[k] = static_cast<Out>(v[k]);
    }
}

// Gives 0 for depths outside 5 to 16, which LFPZPixelOperation treats as unsupported.
int32_t maxOf(uint8_t bits) {
    return bits >= 5 && bits <= 16 ? (1 << bits) - 1 : 0;
}

} // namespace

extern "C" {

void TransformYCC8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count, int16_t srcStride,
                            int16_t dstStride) {
    rowsExt(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint16_t* d) {
        int32_t rgb[3];
        decodeYcc(s, rgb);
        // The offset of 32 makes room for negative values, so results run from 0 to 352. A decoded
        // red of 306 is stored as 338, where TransformYCC8toRGB8 would cut it to 255.
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<uint16_t>(std::clamp(rgb[k], -32, 320) + 32);
    });
}

void TransformRGB8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count, int16_t srcStride,
                            int16_t dstStride) {
    rowsExt(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint16_t* d) {
        d[0] = uint16_t(s[0] + 32), d[1] = uint16_t(s[1] + 32), d[2] = uint16_t(s[2] + 32);
    });
}

void TransformBGR8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count, int16_t srcStride,
                            int16_t dstStride) {
    rowsExt(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint16_t* d) {
        const uint16_t r = uint16_t(s[2] + 32), g = uint16_t(s[1] + 32), b = uint16_t(s[0] + 32);
        d[0] = r, d[1] = g, d[2] = b;
    });
}

void TransformCMY8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count, int16_t srcStride,
                            int16_t dstStride) {
    rowsExt(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint16_t* d) {
        // 287 is 255 + 32: the inversion and the offset in one step, giving 32 to 287.
        d[0] = uint16_t(287 - s[0]), d[1] = uint16_t(287 - s[1]), d[2] = uint16_t(287 - s[2]);
    });
}

void TransformYCC8toRGB8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                         int16_t dstStride) {
    rows(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint8_t* d) {
        int32_t rgb[3];
        decodeYcc(s, rgb);
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<uint8_t>(std::clamp(rgb[k], 0, 255));
    });
}

void TransformYCC8toBGR8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                         int16_t dstStride) {
    rows(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint8_t* d) {
        int32_t rgb[3];
        decodeYcc(s, rgb);
        for (int k = 0; k < 3; ++k)
            d[2 - k] = static_cast<uint8_t>(std::clamp(rgb[k], 0, 255));
    });
}

void TransformRGB8toBGR8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                         int16_t dstStride) {
    rows(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint8_t* d) {
        // All three bytes are read before the first write; otherwise an in-place call would lose
        // the first channel.
        const uint8_t a = s[0], b = s[1], c = s[2];
        d[0] = c, d[1] = b, d[2] = a;
    });
}

void TransformCMY8toRGB8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                         int16_t dstStride) {
    rows(src, dst, count, srcStride, dstStride, [](const uint8_t* s, uint8_t* d) {
        d[0] = uint8_t(255 - s[0]), d[1] = uint8_t(255 - s[1]), d[2] = uint8_t(255 - s[2]);
    });
}

void TransformSrc8toDst8(const uint8_t* src, uint8_t* dst, uint8_t invert, uint8_t swap, uint32_t count,
                         uint32_t srcMax, uint32_t dstMax, int16_t srcStride, int16_t dstStride) {
    if (!src || !dst || srcMax == 0 || srcMax > 255)
        return;
    if (src == dst && srcMax == dstMax && !invert && !swap)
        return;
    convert(src, dst, invert, swap, count, srcMax, dstMax, srcStride, dstStride);
}

void TransformSrc16toDst16(const uint16_t* src, uint16_t* dst, uint8_t invert, uint8_t swap, uint32_t count,
                           uint32_t srcMax, uint32_t dstMax, int16_t srcStride, int16_t dstStride) {
    if (!src || !dst || srcMax == 0 || srcMax > 65535)
        return;
    if (src == dst && srcMax == dstMax && !invert && !swap)
        return;
    convert(src, dst, invert, swap, count, srcMax, dstMax, srcStride, dstStride);
}

void TransformSrc8toDst16(const uint8_t* src, uint16_t* dst, uint8_t invert, uint8_t swap, uint32_t count,
                          uint32_t srcMax, uint32_t dstMax, int16_t srcStride, int16_t dstStride) {
    // Equal pointers are refused because a 16-bit output pixel takes six bytes and would overwrite
    // source pixels not yet read.
    if (!src || !dst || static_cast<const void*>(src) == static_cast<const void*>(dst) || srcMax == 0 ||
        srcMax > 255)
        return;
    convert(src, dst, invert, swap, count, srcMax, dstMax, srcStride, dstStride);
}

void TransformSrc16toDst8(const uint16_t* src, uint8_t* dst, uint8_t invert, uint8_t swap, uint32_t count,
                          uint32_t srcMax, uint32_t dstMax, int16_t srcStride, int16_t dstStride) {
    // Equal ranges also return with dst untouched. LFPZPixelOperation does not run into this, as
    // its source max here is at least 511 and its destination max at most 255.
    if (!src || !dst || static_cast<const void*>(src) == static_cast<const void*>(dst) || srcMax == 0 ||
        srcMax > 65535 || srcMax == dstMax)
        return;
    convert(src, dst, invert, swap, count, srcMax, dstMax, srcStride, dstStride);
}

// Makes all its checks before the first write and returns -1 if one fails. It changes channel
// order and depth only, so both pictures must have the same colour space and size.
int32_t LFPZPixelOperation(const void* src, void* dst, const PZCPINFO* si, const PZCPINFO* di) {
    if (!src || !dst || !si || !di)
        return -1;
    const PZPXLFORM& sf = si->form;
    const PZPXLFORM& df = di->form;
    if (sf.colorSpace != df.colorSpace || sf.channels != 3 || df.channels != 3)
        return -1;
    if ((sf.order == kPZOrderYCC || df.order == kPZOrderYCC) && sf.colorSpace != kPZSpaceSRGB)
        return -1;
    if (si->width != di->width || si->height != di->height)
        return -1;
    const int32_t srcMax = maxOf(sf.bits), dstMax = maxOf(df.bits);
    if (!srcMax || !dstMax)
        return -1;
    if (df.order != kPZOrderBGR && df.order != kPZOrderRGB)
        return -1;
    if (sf.order < 1 || sf.order > 4)
        return -1;
    const bool src16 = sf.bits > 8, dst16 = df.bits > 8;
    // Pictures the converters have no routine for are refused instead of left unconverted.
    if (sf.order == kPZOrderYCC && (src16 || dst16))
        return -1;
    const int srcSample = src16 ? 2 : 1, dstSample = dst16 ? 2 : 1;
    // Descriptions give strides in bytes, while the Transform functions step in samples, so a
    // stride that splits a sample cannot be used.
    if (sf.pixelStride % srcSample || df.pixelStride % dstSample)
        return -1;
    const int32_t srcStride = sf.pixelStride / srcSample, dstStride = df.pixelStride / dstSample;
    // A pixel needs three samples, and the upper limit keeps the casts to int16_t below from
    // changing the stride.
    if (srcStride < 3 || dstStride < 3 || srcStride > INT16_MAX || dstStride > INT16_MAX)
        return -1;
    // Each row must hold its pixels; row bytes are bytes at every depth.
    if (si->width) {
        // The last pixel needs only its three samples, not a full stride: 100 pixels of 8 bits at
        // stride 4 need 99 * 4 + 3 = 399 bytes. A width of 0 skips this, since width - 1 would
        // wrap.
        const uint64_t needSrc = (uint64_t(si->width) - 1) * sf.pixelStride + 3 * srcSample;
        const uint64_t needDst = (uint64_t(di->width) - 1) * df.pixelStride + 3 * dstSample;
        if (si->rowBytes < needSrc || di->rowBytes < needDst)
            return -1;
    }
    const bool toBGR = df.order == kPZOrderBGR;
    const bool invert = sf.order == kPZOrderCMY;
    // Inverted CMY comes out in RGB order, so it swaps in the same cases as RGB. YCC leaves this
    // false because its two routines write the wanted order themselves.
    bool swap = false;
    if (sf.order == kPZOrderBGR)
        swap = !toBGR;
    else if (sf.order == kPZOrderRGB || sf.order == kPZOrderCMY)
        swap = toBGR;

    auto* s = static_cast<const uint8_t*>(src);
    auto* d = static_cast<uint8_t*>(dst);
    const auto n = si->width;
    const auto ss = static_cast<int16_t>(srcStride), ds = static_cast<int16_t>(dstStride);
    // Rows advance in bytes at every depth, so s and d stay byte pointers and are cast for each
    // call.
    for (uint32_t row = 0; row < si->height; ++row, s += si->rowBytes, d += di->rowBytes) {
        if (sf.order == kPZOrderYCC) {
            if (toBGR)
                TransformYCC8toBGR8(s, d, n, ss, ds);
            else
                TransformYCC8toRGB8(s, d, n, ss, ds);
        } else if (!src16 && !dst16) {
            TransformSrc8toDst8(s, d, invert, swap, n, srcMax, dstMax, ss, ds);
        } else if (!src16) {
            TransformSrc8toDst16(s, reinterpret_cast<uint16_t*>(d), invert, swap, n, srcMax, dstMax, ss, ds);
        } else if (!dst16) {
            TransformSrc16toDst8(reinterpret_cast<const uint16_t*>(s), d, invert, swap, n, srcMax, dstMax, ss,
                                 ds);
        } else {
            TransformSrc16toDst16(reinterpret_cast<const uint16_t*>(s), reinterpret_cast<uint16_t*>(d),
                                  invert, swap, n, srcMax, dstMax, ss, ds);
        }
    }
    return 0;
}

} // extern "C"
