#pragma once

#include "CZQImageDbl.h"
#include "CZQImageKinds.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

// Summed-area tables. The table I has the source's size; row 0 and column 0 are 0 and I(x, y) is the
// sum over columns 0 ... x - 1 and rows 0 ... y - 1, so the source's last row and column are never
// summed: a rectangle reaching the right or bottom edge must not be asked for. A source smaller than
// 2 x 2 gives an all-zero table.

template <typename SRC, typename DST>
requires std::is_same_v<SRC, CZQImageObjY8> && std::is_same_v<DST, CZQMatrixY32>
void CreateIntegralImage(SRC& src, DST& dst) {
    const int w = src.GetWidth(), h = src.GetHeight();
    dst.Create(w, h);
    dst.Clear();
    if (w < 2 || h < 2)
        return;
    unsigned int s = 0;
    for (int x = 0; x < w - 1; ++x) {
        int v;
        src.GetPixelRaw(x, 0, v);
        s += static_cast<unsigned int>(v);
        dst.SetPixelRaw(x + 1, 1, s);
    }
    for (int y = 1; y < h - 1; ++y) {
        s = 0;
        for (int x = 0; x < w - 1; ++x) {
            int v;
            src.GetPixelRaw(x, y, v);
            s += static_cast<unsigned int>(v);
            unsigned int above;
            dst.GetPixelRaw(x + 1, y, above);
            dst.SetPixelRaw(x + 1, y + 1, s + above);
        }
    }
}

template <typename SRC, typename DST>
requires std::is_same_v<SRC, CZQImageObjFloat> && std::is_same_v<DST, CZQMatrixFloat>
void CreateIntegralImage(SRC& src, DST& sum, DST& squares) {
    const int w = src.GetWidth(), h = src.GetHeight();
    sum.Create(w, h);
    sum.Clear();
    squares.Create(w, h);
    squares.Clear();
    if (w < 2 || h < 2)
        return;
    for (int y = 0; y < h - 1; ++y) {
        float s = 0.0f, q = 0.0f;
        for (int x = 0; x < w - 1; ++x) {
            float v;
            src.GetPixelRaw(x, y, v);
            s += v;
            q = std::fma(v, v, q);
            float sumAbove = 0.0f, squaresAbove = 0.0f;
            if (y > 0) {
                sum.GetPixelRaw(x + 1, y, sumAbove);
                squares.GetPixelRaw(x + 1, y, squaresAbove);
            }
            sum.SetPixelRaw(x + 1, y + 1, s + sumAbove);
            squares.SetPixelRaw(x + 1, y + 1, q + squaresAbove);
        }
    }
}

// The sum over columns x0 ... x1 - 1 and rows y0 ... y1 - 1. The cells are unsigned 32-bit and wrap;
// the four-cell difference is taken modulo 2^32, which is exact for any rectangle whose sum is below
// 2^32. R = int keeps the signed result (sums above 2^31 - 1 do not fit); R = std::int64_t returns
// every such sum, which large masks need.
template <typename M, typename R>
requires std::is_same_v<M, CZQImageObjY32> &&(std::is_same_v<R, int> || std::is_same_v<R, std::int64_t>)R
    GetSumVal(M& m, int x0, int y0, int x1, int y1) {
    unsigned int a, b, c, d;
    m.GetPixelRaw(x0, y0, a);
    m.GetPixelRaw(x0, y1, b);
    m.GetPixelRaw(x1, y0, c);
    m.GetPixelRaw(x1, y1, d);
    const unsigned int s = a - b - c + d;
    if constexpr (std::is_same_v<R, int>)
        return static_cast<int>(s);
    else
        return static_cast<std::int64_t>(s);
}

// The mean over the same rectangle (x1 > x0, y1 > y0), truncated toward zero.
template <typename M, typename R>
requires std::is_same_v<M, CZQImageObjY32> &&(std::is_same_v<R, int> || std::is_same_v<R, std::int64_t>)R
    GetAveVal(M& m, int x0, int y0, int x1, int y1) {
    const std::int64_t area = static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
    return static_cast<R>(static_cast<std::int64_t>(GetSumVal<M, R>(m, x0, y0, x1, y1)) / area);
}
