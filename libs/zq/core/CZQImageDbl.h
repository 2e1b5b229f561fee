/*
 * Holds a float picture in a buffer from ZQAlloc and gives access to single pixels. Create sets
 * the size and buffer that the clearing, size and pixel methods rely on, and Delete returns the
 * object to its empty state. Pixel access goes through one shared cursor, so even a read changes
 * the object. The derived classes add no data and differ only in type.
 */
#pragma once

#include "CZQDebug.h"
#include "CZQException.h"
#include "ZQAlloc.h"
#include "ZQMath.h"
#include "tagZQRESULT.h"

#include <climits>
#include <cstddef>

// The floating-point image: single-precision, single channel, top-down, packed rows.
class CZQImageDbl {
public:
    CZQImageDbl() = default;
    CZQImageDbl(const CZQImageDbl&) = delete;
    CZQImageDbl& operator=(const CZQImageDbl&) = delete;
    // Nothing may be thrown out of a destructor, so an exception from freeing ends here.
    virtual ~CZQImageDbl() {
        try {
            Delete();
        } catch (...) {
        }
    }

    // Always replaces the buffer (no wrapping for this kind).
    void Create(int w, int h) {
        if (w < 0 || h < 0)
            throw CZQException(CZQException::ZQEX_PARAMETER);
        // The row size is kept in an int: a width of 536870911 gives 2147483644 and passes, one
        // more gives 2147483648 and is refused.
        if (static_cast<long long>(w) * 4 > INT_MAX)
            throw CZQException(CZQException::ZQEX_MEMORY);
        // Comes after the checks, so a refused size leaves the old picture in place.
        Delete();
        buffer = static_cast<float*>(ZQAlloc(static_cast<unsigned long>(w) * 4ul * static_cast<unsigned>(h)));
        width = w;
        height = h;
        stride = 4 * w;
        ownsBuffer = buffer ? 1 : 0;
    }
    void Delete() {
        // Only a buffer marked as owned is freed; the fields are reset in either case.
        if (buffer && ownsBuffer)
            ZQFree(buffer);
        buffer = nullptr;
        width = height = stride = 0;
        ownsBuffer = 0;
        errorCode = ZQ_SUCCESS;
    }
    void Clear() {
        if (buffer)
            ZQmemset(buffer, 0, GetImageBufSize());
    }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetStride() const { return stride; }
    float* GetImagePtr() const { return buffer; }
    std::size_t GetImageBufSize() const {
        return static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    }
    void SetErrorCode(tagZQRESULT code) { errorCode = code; }

    // The offset is in bytes: in a picture 10 wide, (2, 3) lies at 3 * 40 + 2 * 4 = 128.
    // Coordinates are not checked, so the caller must keep them inside an existing picture.
    void SetCurrentPointer(int x, int y) {
        cursor = reinterpret_cast<unsigned char*>(buffer) + static_cast<std::ptrdiff_t>(y) * stride +
                 static_cast<std::ptrdiff_t>(x) * 4;
    }
    void GetPixelRaw(int x, int y, float& v) {
        SetCurrentPointer(x, y);
        v = *reinterpret_cast<const float*>(cursor);
    }
    void SetPixelRaw(int x, int y, float v) {
        SetCurrentPointer(x, y);
        *reinterpret_cast<float*>(cursor) = v;
    }

    CZQDebug debug;
    int width = 0;
    int height = 0;
    int stride = 0;
    float* buffer = nullptr;
    unsigned char* cursor = nullptr;
    int ownsBuffer = 0;
    tagZQRESULT errorCode = ZQ_SUCCESS;
};

class CZQImageObjFloat : public CZQImageDbl {
public:
    ~CZQImageObjFloat() override = default;
};

// Face-detection intensity image.
class CZQImageFloat : public CZQImageObjFloat {
public:
    ~CZQImageFloat() override = default;
};

// Summed-area tables of an intensity image.
class CZQMatrixFloat : public CZQImageObjFloat {
public:
    ~CZQMatrixFloat() override = default;
};
