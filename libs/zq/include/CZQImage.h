#pragma once

#include "CZQException.h"
#include "ZQAlloc.h"
#include "ZQMath.h"
#include "tagZQRESULT.h"

#include <climits>
#include <cstddef>
#include <cstdlib>

// The image container of the engine. The parameters fix the pixel format:
//   E          stored type of one channel value
//   CS         colour space: 0 sRGB, 2 AdobeRGB, 99 single-channel data
//   CH         stored values per pixel (1, 3 or 4; the fourth is skipped on reading, never written)
//   BITS, FRAC bits of the value range and fraction bits (8 for the 16-bit kinds: 255.0 is 0xFF00)
//   ORDER      0 R, G, B in memory; 1 B, G, R; 2 single channel
//   DIR        1 top-down; -1 bottom-up (the first memory row holds the bottom image row)
//   ALIGN      row alignment in bytes of the rows the engine allocates
// (0, 0) is the top-left pixel in every kind. The container does no bounds checking; channel
// arguments are always R, G, B whatever the memory order. Stores of int values are clamped to the
// value range (0 ... 0xFF00 for the 16-bit kinds), so an out-of-range result never wraps.
template <typename E, int CS, int CH, int BITS, int FRAC, int ORDER, int DIR, int ALIGN> class CZQImage {
public:
    static constexpr int kBytesPerPixel = CH * static_cast<int>(sizeof(E));
    static constexpr int kColourSpace = CS;
    static constexpr int kFractionBits = FRAC;
    static constexpr int kChannels = CH;
    using Element = E;

    CZQImage() = default;
    CZQImage(const CZQImage&) = delete;
    CZQImage& operator=(const CZQImage&) = delete;
    virtual ~CZQImage() {
        try {
            Delete();
        } catch (...) {
        }
    }

    // Allocates w x h pixels (contents not cleared). An image wrapping a foreign buffer keeps it and
    // its geometry. Throws 3 for a negative size, 2 when the memory cannot be had.
    void Create(int w, int h) {
        if (buffer && ownsBuffer != 1)
            return;
        if (w < 0 || h < 0)
            throw CZQException(CZQException::ZQEX_PARAMETER);
        long long rowBytes = static_cast<long long>(w) * kBytesPerPixel;
        rowBytes = (rowBytes + ALIGN - 1) / ALIGN * ALIGN;
        if (rowBytes > INT_MAX)
            throw CZQException(CZQException::ZQEX_MEMORY);
        const unsigned long long total = static_cast<unsigned long long>(rowBytes) * static_cast<unsigned>(h);
        Delete();
        void* block = ZQAlloc(static_cast<unsigned long>(total));
        buffer = static_cast<E*>(block);
        width = w;
        height = h;
        stride = DIR < 0 ? -static_cast<int>(rowBytes) : static_cast<int>(rowBytes);
        ownsBuffer = buffer ? 1 : 0;
    }

    // Frees an owned buffer; then the image is empty (the cursor is left as it was).
    void Delete() {
        if (buffer) {
            if (ownsBuffer == 1)
                ZQFree(buffer);
            buffer = nullptr;
        }
        width = height = stride = 0;
        ownsBuffer = 0;
        errorCode = ZQ_SUCCESS;
    }

    // References a foreign buffer without owning it.
    void SetBufferWithoutCopy(E* p, int w, int h, int rowStride) {
        Delete();
        stride = rowStride;
        buffer = p;
        width = w;
        height = h;
    }

    void Clear() {
        if (buffer)
            ZQmemset(buffer, 0, GetImageBufSize());
    }

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetStride() const { return std::abs(stride); }
    E* GetImagePtr() const { return buffer; }
    std::size_t GetImageBufSize() const {
        return static_cast<std::size_t>(std::abs(stride)) * static_cast<std::size_t>(height);
    }
    void SetErrorCode(tagZQRESULT code) { errorCode = code; }
    void DebugFileoutRaw(char*) {}
    void DebugFileoutBYTE(char*) {}

    // Cursor.
    unsigned char* Address(int x, int y) const {
        unsigned char* base = reinterpret_cast<unsigned char*>(buffer);
        const std::ptrdiff_t row = DIR < 0 ? static_cast<std::ptrdiff_t>(height - 1 - y) * std::abs(stride)
                                           : static_cast<std::ptrdiff_t>(y) * stride;
        return base + row + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel;
    }
    void SetCurrentPointer(int x, int y) { cursor = Address(x, y); }
    unsigned char* GetCurrentPointer() const { return cursor; }
    void SetNextCurrentPointer() { cursor += kBytesPerPixel; }
    void SetBeforeCurrentPointer() { cursor -= kBytesPerPixel; }
    void SetLowerCurrentPointer() { cursor += DIR < 0 ? -std::abs(stride) : stride; }

    // Three-channel access (R, G, B order).
    void GetPixelRaw(int x, int y, int& r, int& g, int& b) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        GetPixelRawCurrent(r, g, b);
    }
    void GetPixelRaw(int x, int y, E& r, E& g, E& b) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        GetPixelRawCurrent(r, g, b);
    }
    void SetPixelRaw(int x, int y, int r, int g, int b) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        SetPixelRawCurrent(r, g, b);
    }
    void SetPixelRaw(int x, int y, E r, E g, E b) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        SetPixelRawCurrent(r, g, b);
    }
    void GetPixelRawCurrent(int& r, int& g, int& b) const requires(CH >= 3) {
        GetPixelRawCurrentOffset(0, r, g, b);
    }
    void GetPixelRawCurrent(E& r, E& g, E& b) const requires(CH >= 3) {
        const E* p = reinterpret_cast<const E*>(cursor);
        r = p[kR];
        g = p[1];
        b = p[kB];
    }
    void SetPixelRawCurrent(int r, int g, int b) requires(CH >= 3) { SetPixelRawCurrentOffset(0, r, g, b); }
    void SetPixelRawCurrent(E r, E g, E b) requires(CH >= 3) {
        E* p = reinterpret_cast<E*>(cursor);
        p[kR] = Limit(r);
        p[1] = Limit(g);
        p[kB] = Limit(b);
    }
    void GetPixelRawCurrentOffset(int offset, int& r, int& g, int& b) const requires(CH >= 3) {
        const E* p = reinterpret_cast<const E*>(cursor + offset);
        r = p[kR];
        g = p[1];
        b = p[kB];
    }
    void SetPixelRawCurrentOffset(int offset, int r, int g, int b) requires(CH >= 3) {
        E* p = reinterpret_cast<E*>(cursor + offset);
        p[kR] = Store(r);
        p[1] = Store(g);
        p[kB] = Store(b);
    }
    int GetPixelRawR(int x, int y) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        return reinterpret_cast<const E*>(cursor)[kR];
    }
    int GetPixelRawG(int x, int y) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        return reinterpret_cast<const E*>(cursor)[1];
    }
    int GetPixelRawB(int x, int y) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        return reinterpret_cast<const E*>(cursor)[kB];
    }

    // Three-channel access in the 0-255 scale.
    void GetPixelInt(int x, int y, int& r, int& g, int& b) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        GetPixelIntCurrent(r, g, b);
    }
    void SetPixelInt(int x, int y, int r, int g, int b) requires(CH >= 3) {
        SetCurrentPointer(x, y);
        SetPixelIntCurrent(r, g, b);
    }
    void GetPixelIntCurrent(int& r, int& g, int& b) const requires(CH >= 3) {
        GetPixelRawCurrentOffset(0, r, g, b);
        r >>= FRAC;
        g >>= FRAC;
        b >>= FRAC;
    }
    void SetPixelIntCurrent(int r, int g, int b) requires(CH >= 3) {
        SetPixelRawCurrentOffset(0, FromInt(r), FromInt(g), FromInt(b));
    }
    int GetPixelIntR(int x, int y) requires(CH >= 3) { return GetPixelRawR(x, y) >> FRAC; }
    int GetPixelIntG(int x, int y) requires(CH >= 3) { return GetPixelRawG(x, y) >> FRAC; }
    int GetPixelIntB(int x, int y) requires(CH >= 3) { return GetPixelRawB(x, y) >> FRAC; }

    // Single-channel access.
    void GetPixelRaw(int x, int y, int& v) requires(CH == 1) {
        SetCurrentPointer(x, y);
        GetPixelRawCurrent(v);
    }
    void GetPixelRaw(int x, int y, E& v) requires(CH == 1) {
        SetCurrentPointer(x, y);
        v = *reinterpret_cast<const E*>(cursor);
    }
    void SetPixelRaw(int x, int y, int v) requires(CH == 1) {
        SetCurrentPointer(x, y);
        SetPixelRawCurrent(v);
    }
    void SetPixelRaw(int x, int y, E v) requires(CH == 1) {
        SetCurrentPointer(x, y);
        *reinterpret_cast<E*>(cursor) = Limit(v);
    }
    void GetPixelRawCurrent(int& v) const requires(CH == 1) {
        v = static_cast<int>(*reinterpret_cast<const E*>(cursor));
    }
    void SetPixelRawCurrent(int v) requires(CH == 1) { *reinterpret_cast<E*>(cursor) = Store(v); }
    void GetPixelInt(int x, int y, int& v) requires(CH == 1) {
        GetPixelRaw(x, y, v);
        v >>= FRAC;
    }
    void SetPixelInt(int x, int y, int v) requires(CH == 1) { SetPixelRaw(x, y, FromInt(v)); }
    void GetPixelIntCurrent(int& v) const requires(CH == 1) {
        GetPixelRawCurrent(v);
        v >>= FRAC;
    }
    void SetPixelIntCurrent(int v) requires(CH == 1) { SetPixelRawCurrent(FromInt(v)); }
    int GetPixelIntY(int x, int y) requires(CH == 1) {
        int v;
        GetPixelInt(x, y, v);
        return v;
    }

    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next; negative for the bottom-up kinds
    E* buffer = nullptr;
    unsigned char* cursor = nullptr;
    int ownsBuffer = 0;
    tagZQRESULT errorCode = ZQ_SUCCESS;

private:
    static constexpr int kR = ORDER == 1 ? 2 : 0;
    static constexpr int kB = ORDER == 1 ? 0 : 2;
    static constexpr bool kClamps = sizeof(E) <= 2;
    static constexpr int kMax = FRAC == 8 ? 0xFF00 : (sizeof(E) == 1 ? 0xFF : INT_MAX);

    static E Store(int v) {
        if constexpr (kClamps) {
            if (v < 0)
                v = 0;
            if (v > kMax)
                v = kMax;
        }
        return static_cast<E>(v);
    }
    static E Limit(E v) {
        if constexpr (kClamps && FRAC == 8)
            return v > kMax ? static_cast<E>(kMax) : v;
        return v;
    }
    static int FromInt(int v) {
        if constexpr (FRAC == 0)
            return v;
        if (v < 0)
            return 0;
        if (v > 255)
            return kMax;
        return v << FRAC;
    }
};
