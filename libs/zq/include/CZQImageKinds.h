#pragma once

#include "CZQ3DLUT.h"
#include "CZQImage.h"

// The pixel formats of the engine. Each is one instantiation, named by CZQImageObj<kind> (the format)
// and CZQImage<kind> (the kind passed around).
//                                 element         CS  CH BITS FRAC ORDER DIR ALIGN
using CZQImageDIB8_0Base = CZQImage<unsigned char, 0, 3, 8, 0, 1, -1, 4>;
using CZQImageaDIB8_0Base = CZQImage<unsigned char, 2, 3, 8, 0, 1, -1, 4>;
using CZQImageRGBA8_0Base = CZQImage<unsigned char, 0, 4, 8, 0, 0, 1, 1>;
using CZQImageaRGBA8_0Base = CZQImage<unsigned char, 2, 4, 8, 0, 0, 1, 1>;
using CZQImageBGRA8_0Base = CZQImage<unsigned char, 0, 4, 8, 0, 1, 1, 1>;
using CZQImageaBGRA8_0Base = CZQImage<unsigned char, 2, 4, 8, 0, 1, 1, 1>;
using CZQImageRAW8_0Base = CZQImage<unsigned char, 0, 3, 8, 0, 0, 1, 1>;
using CZQImageaRAW8_0Base = CZQImage<unsigned char, 2, 3, 8, 0, 0, 1, 1>;
using CZQImageRAW8_8Base = CZQImage<unsigned short, 0, 3, 8, 8, 0, 1, 1>;
using CZQImageaRAW8_8Base = CZQImage<unsigned short, 2, 3, 8, 8, 0, 1, 1>;
using CZQImageY8Base = CZQImage<unsigned char, 99, 1, 8, 0, 2, 1, 1>;
using CZQImageY32Base = CZQImage<unsigned int, 99, 1, 32, 0, 2, 1, 1>;

#define ZQ_IMAGE_KIND(Obj, Kind, Base)                                                                       \
    class Obj : public Base {                                                                                \
    public:                                                                                                  \
        ~Obj() override = default;                                                                           \
    };                                                                                                       \
    class Kind : public Obj {                                                                                \
    public:                                                                                                  \
        ~Kind() override = default;                                                                          \
    };

// Caller input kinds: bottom-up B, G, R bitmaps with the caller's (negative) stride.
ZQ_IMAGE_KIND(CZQImageObjsDIB8_0, CZQImagesDIB8_0, CZQImageDIB8_0Base)
ZQ_IMAGE_KIND(CZQImageObjaDIB8_0, CZQImageaDIB8_0, CZQImageaDIB8_0Base)
// Top-down 4-byte pixels.
ZQ_IMAGE_KIND(CZQImageObjsRGBA8_0, CZQImagesRGBA8_0, CZQImageRGBA8_0Base)
ZQ_IMAGE_KIND(CZQImageObjaRGBA8_0, CZQImageaRGBA8_0, CZQImageaRGBA8_0Base)
ZQ_IMAGE_KIND(CZQImageObjsBGRA8_0, CZQImagesBGRA8_0, CZQImageBGRA8_0Base)
ZQ_IMAGE_KIND(CZQImageObjaBGRA8_0, CZQImageaBGRA8_0, CZQImageaBGRA8_0Base)
// Packed 8-bit R, G, B: input, the RGB analysis images and module work images.
ZQ_IMAGE_KIND(CZQImageObjsRAW8_0, CZQImagesRAW8_0, CZQImageRAW8_0Base)
ZQ_IMAGE_KIND(CZQImageObjaRAW8_0, CZQImageaRAW8_0, CZQImageaRAW8_0Base)
// Packed 16-bit AdobeRGB input in 8.8 fixed point.
ZQ_IMAGE_KIND(CZQImageObjaRAW8_8, CZQImageaRAW8_8, CZQImageaRAW8_8Base)
// Y, Cb, Cr analysis image: the same format as the 8-bit RGB kind.
ZQ_IMAGE_KIND(CZQImageObjYCC24, CZQImageYCC24, CZQImageRAW8_0Base)
// Luminance analysis image and masks.
ZQ_IMAGE_KIND(CZQImageObjY8, CZQImageY8, CZQImageY8Base)
// Summed-area table of a luminance image.
ZQ_IMAGE_KIND(CZQImageObjY32, CZQMatrixY32, CZQImageY32Base)

#undef ZQ_IMAGE_KIND

// The working kind: 16-bit R, G, B in 8.8 fixed point, sRGB, top-down. Every working and stage image
// carries the extended-range lookup table, set up when the image is constructed (code 2 when that
// memory cannot be had).
class CZQImageObjsRAW8_8 : public CZQImageRAW8_8Base {
public:
    ~CZQImageObjsRAW8_8() override = default;
};
class CZQImagesRAW8_8 : public CZQImageObjsRAW8_8 {
public:
    CZQImagesRAW8_8() { lut3Dex.SetUpLUT(); }
    ~CZQImagesRAW8_8() override = default;

    CZQ3DexsRGB lut3Dex;
};
