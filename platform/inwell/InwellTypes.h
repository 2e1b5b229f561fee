#pragma once

#include "FourCC.h"

#include <cstdint>

namespace qlr {

// Result codes of the file-import and export layers.
constexpr OSErr kNoErr = 0;
constexpr OSErr kParamErr = -50;
constexpr OSErr kFileNotFoundErr = -43;
constexpr OSErr kIOErr = -36;
constexpr OSErr kDiskFullErr = -34;
constexpr OSErr kPermissionErr = -54;
constexpr OSErr kMemFullErr = -108;
// The picture cannot be read: corrupt, truncated or of a kind we do not read.
constexpr OSErr kUnreadablePictureErr = 1100;

// A picture's bounds in pixels. 32-bit fields: pictures wider than 32767 pixels keep their size.
struct PixelRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

// A trim rectangle in fractions of the picture, in the order top, left, bottom, right;
// {0, 0, 1, 1} is the whole picture.
struct TrimRatio {
    float top = 0.f;
    float left = 0.f;
    float bottom = 1.f;
    float right = 1.f;
    bool isWhole() const { return top <= 0.f && left <= 0.f && bottom >= 1.f && right >= 1.f; }
};

// File types as four-character codes.
constexpr FourCC kFileTypeJPEG = makeFourCC("JPEG");
constexpr FourCC kFileTypeTIFF = makeFourCC("TIFF");
constexpr FourCC kFileTypePICT = makeFourCC("PICT");
constexpr FourCC kFileTypePNG = makeFourCC("PNGf");
constexpr FourCC kFileTypeBMP = makeFourCC("BMPf");
constexpr FourCC kFileTypeGIF = makeFourCC("GIFf");
constexpr FourCC kFileTypePDF = makeFourCC("PDF ");
constexpr FourCC kFileTypeUnknown = 0;

} // namespace qlr
