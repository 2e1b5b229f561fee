#pragma once

#include "CZQArray.h"
#include "CZQException.h"
#include "CZQImageKinds.h"
#include "ZQAdobeRGB.h"
#include "ZQColourTables.h"
#include "ZQMath.h"

#include <cstdint>

// Pixel moves between the image kinds. Every destination is created at the needed size and every
// pixel written; sources are read top row first whatever their row direction, so results are
// top-down. Channel values are clamped to the destination's range (0 ... 255, or 0 ... 0xFF00).

namespace qlr::zq {

template <typename Src, typename Dst> struct PixelConversion {
    static constexpr int kSrcFrac = Src::kFractionBits;
    static constexpr int kDstFrac = Dst::kFractionBits;
    static constexpr int kMax = kDstFrac == 8 ? 0xFF00 : 0xFF;
    static constexpr bool kWideGamut = Src::kColourSpace == 2;

    static int clamp(int v) { return v < 0 ? 0 : (v > kMax ? kMax : v); }
    static int rescale(int v) {
        if constexpr (kDstFrac > kSrcFrac)
            return clamp(v << (kDstFrac - kSrcFrac));
        else
            return clamp(v >> (kSrcFrac - kDstFrac));
    }
};

// Converts the pixels of one call. Wide-gamut 8-bit colours are remembered in a direct-mapped table, so
// a colour met again costs a look-up instead of three power functions; the results are the same.
template <typename Src, typename Dst> class PixelConverter {
    using Conversion = PixelConversion<Src, Dst>;
    static constexpr bool kRemembers = Conversion::kWideGamut && Conversion::kSrcFrac == 0;
    static constexpr int kSlots = 1 << 16;
    struct Slot {
        std::uint32_t key; // 0xRRGGBB, or 0xFFFFFFFF when empty
        std::uint16_t r, g, b;
    };

public:
    PixelConverter() {
        if constexpr (kRemembers) {
            slots_.Create(kSlots);
            ZQmemset(slots_.GetData(), 0xFF, sizeof(Slot) * kSlots);
        }
    }

    void operator()(int& r, int& g, int& b) {
        if constexpr (kRemembers) {
            const std::uint32_t key = (static_cast<std::uint32_t>(r & 0xFF) << 16) |
                                      (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                                      static_cast<std::uint32_t>(b & 0xFF);
            Slot& slot = slots_[static_cast<int>((key * 2654435761u) >> 16)];
            if (slot.key != key) {
                int cr, cg, cb;
                adobeToSrgb(r, g, b, 0, Conversion::kDstFrac, cr, cg, cb);
                slot = {key, static_cast<std::uint16_t>(cr), static_cast<std::uint16_t>(cg),
                        static_cast<std::uint16_t>(cb)};
            }
            r = slot.r;
            g = slot.g;
            b = slot.b;
        } else if constexpr (Conversion::kWideGamut) {
            adobeToSrgb(r, g, b, Conversion::kSrcFrac, Conversion::kDstFrac, r, g, b);
        } else {
            r = Conversion::rescale(r);
            g = Conversion::rescale(g);
            b = Conversion::rescale(b);
        }
    }

private:
    CZQArray<Slot, 256> slots_;
};

inline void requireSizes(int srcW, int srcH, int w, int h) {
    if (srcW < 1 || srcH < 1 || w < 1 || h < 1)
        throw CZQException(CZQException::ZQEX_PARAMETER);
}

// Makes dst the size of src and calls pixel() once for every pixel, row by row, with the cursors of
// both images on it.
template <typename Src, typename Dst, typename Pixel> void forEachPixelPair(Src* src, Dst* dst, Pixel pixel) {
    const int w = src->GetWidth(), h = src->GetHeight();
    dst->Create(w, h);
    for (int y = 0; y < h; ++y) {
        src->SetCurrentPointer(0, y);
        dst->SetCurrentPointer(0, y);
        for (int x = 0; x < w; ++x) {
            pixel();
            src->SetNextCurrentPointer();
            dst->SetNextCurrentPointer();
        }
    }
}

} // namespace qlr::zq

// Same-size copy with format conversion into the working format.
template <typename Src, typename Dst> void CZQ_CopyTo(Src* src, Dst* dst) {
    qlr::zq::PixelConverter<Src, Dst> convert;
    qlr::zq::forEachPixelPair(src, dst, [&] {
        int r, g, b;
        src->GetPixelRawCurrent(r, g, b);
        convert(r, g, b);
        dst->SetPixelRawCurrent(r, g, b);
    });
}

// Same-kind copy of the bytes (no clamping). A destination that wraps a foreign buffer keeps it; one
// too small for the source is refused (code 9) instead of overrun.
template <typename Kind> void CZQ_CopyToSame(Kind* src, Kind* dst) {
    if (src == dst || (src->GetImagePtr() && src->GetImagePtr() == dst->GetImagePtr()))
        return;
    dst->Create(src->GetWidth(), src->GetHeight());
    if (src->GetImageBufSize() == 0)
        return;
    if (dst->GetStride() != src->GetStride())
        throw CZQException(CZQException::ZQEX_OTHER);
    ZQmemcpy(dst->GetImagePtr(), dst->GetImageBufSize(), src->GetImagePtr(), src->GetImageBufSize());
}

// Nearest-neighbour resize with format conversion; an empty source or target size is code 3.
template <typename Src, typename Dst>
void CZQ_ResizeNNBitmapMainFast(Src* src, Dst* dst, int width, int height) {
    qlr::zq::PixelConverter<Src, Dst> convert;
    const int srcW = src->GetWidth(), srcH = src->GetHeight();
    qlr::zq::requireSizes(srcW, srcH, width, height);
    dst->Create(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * srcH / height);
        dst->SetCurrentPointer(0, y);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<std::int64_t>(x) * srcW / width);
            int r, g, b;
            src->GetPixelRaw(sx, sy, r, g, b);
            convert(r, g, b);
            dst->SetPixelRawCurrent(r, g, b);
            dst->SetNextCurrentPointer();
        }
    }
}

// Block-average reduction. Both ratios must be at least 1 (code 3 otherwise, rather than dividing by an
// empty block); the destination is cleared first so no row is left undefined.
template <typename Src, typename Dst> void CZQ_ResizeAveBitmap(Src* src, Dst* dst, int width, int height) {
    const int srcW = src->GetWidth(), srcH = src->GetHeight();
    qlr::zq::requireSizes(srcW, srcH, width, height);
    if (width > srcW || height > srcH)
        throw CZQException(CZQException::ZQEX_PARAMETER);
    dst->Create(width, height);
    dst->Clear();
    const double ry = static_cast<double>(srcH) / height, rx = static_cast<double>(srcW) / width;
    const int bh = static_cast<int>(ry), bw = static_cast<int>(rx);
    const int n = bh * bw;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * ry);
        if (y0 + bh > srcH)
            break;
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * rx);
            if (x0 + bw > srcW)
                break;
            int sr = 0, sg = 0, sb = 0;
            for (int yy = y0; yy < y0 + bh; ++yy) {
                src->SetCurrentPointer(x0, yy);
                for (int xx = 0; xx < bw; ++xx) {
                    int r, g, b;
                    src->GetPixelRawCurrent(r, g, b);
                    sr += r < 0 ? 0 : (r > 255 ? 255 : r);
                    sg += g < 0 ? 0 : (g > 255 ? 255 : g);
                    sb += b < 0 ? 0 : (b > 255 ? 255 : b);
                    src->SetNextCurrentPointer();
                }
            }
            dst->SetPixelRaw(x, y, sr / n, sg / n, sb / n);
        }
    }
}

// 8-bit RGB to luminance.
template <typename Src, typename Dst> void CZQ_CopyToMono(Src* src, Dst* dst) {
    qlr::zq::forEachPixelPair(src, dst, [&] {
        int r, g, b;
        src->GetPixelRawCurrent(r, g, b);
        dst->SetPixelRawCurrent((g_TrY_R[r] + g_TrY_G[g] + g_TrY_B[b]) >> 20);
    });
}

// 8-bit RGB to Y, Cb, Cr (arithmetic shifts, no rounding term).
template <typename Src, typename Dst> void CZQ_CopyRGBToYCC(Src* src, Dst* dst) {
    qlr::zq::forEachPixelPair(src, dst, [&] {
        int r, g, b;
        src->GetPixelRawCurrent(r, g, b);
        const int yy = (g_TrY_R[r] + g_TrY_G[g] + g_TrY_B[b]) >> 20;
        const int cb = ((g_TrCb_R[r] + g_TrCb_G[g] + b * 0x80000) >> 20) + 128;
        const int cr = ((r * 0x80000 + g_TrCr_G[g] + g_TrCr_B[b]) >> 20) + 128;
        dst->SetPixelRawCurrent(yy, cb, cr);
    });
}

// Y, Cb, Cr back to 8-bit RGB.
template <typename Src, typename Dst> void CZQ_CopyYCCToRGB(Src* src, Dst* dst) {
    qlr::zq::forEachPixelPair(src, dst, [&] {
        int yy, cb, cr;
        src->GetPixelRawCurrent(yy, cb, cr);
        const int y20 = yy * (1 << 20);
        dst->SetPixelRawCurrent((y20 + g_TrR_Cr[cr]) >> 20, (y20 + g_TrG_Cr[cr] + g_TrG_Cb[cb]) >> 20,
                                (y20 + g_TrB_Cb[cb]) >> 20);
    });
}
