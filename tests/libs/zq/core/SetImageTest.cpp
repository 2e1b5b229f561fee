/*
 * Follows a caller's picture into the engine and checks what is derived from it: the working
 * image, the smaller analysis images, the stored sizes and the temporary image cache.
 * CZQ_SetImageToCZQ throws a CZQException on bad input, while CZQ::SetImage wraps the same work,
 * returns false and stores the code in errorCode. Errors from other exported calls stay in the
 * result of the CZQParam and block a later SetImage until the caller clears them. Exif values set
 * beforehand decide whether the colours are converted from a wide gamut.
 */
#include "CZQ.h"
#include "CZQParamPrv.h"
#include "CZQWorkingSet.h"
#include "ZQExifFace.h"
#include "ZQSetImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Size {
    int w, h;
    bool operator==(const Size&) const = default;
};

template <typename Image> Size sizeOf(const Image& image) {
    return {image.GetWidth(), image.GetHeight()};
}

std::string text(const Size& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// A caller's 8-bit RGB picture of the given size (a gradient), lent to the engine.
struct Picture {
    std::vector<unsigned char> bytes;
    CZQImagesRAW8_0 image;
    Picture(int w, int h) : bytes(static_cast<std::size_t>(w) * h * 3) {
        // The values wrap at 256, so neighbouring bytes differ whatever the size of the picture.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i * 7);
        image.width = w;
        image.height = h;
        image.stride = 3 * w;
        image.buffer = bytes.data();
    }
    // The vector owns the pixels, so the image gives up its pointer before its own destructor
    // runs.
    ~Picture() { image.buffer = nullptr; }
};

} // namespace

TEST(ZQSetImage, SizesOfTheWorkingAndAnalysisImages) {
    // The short side decides the sizes. rgb1200 is only ever reduced: 1201 x 1600 becomes 1200 x
    // 1599, as 1600 x 1200 / 1201 = 1598.7 is rounded. vga and y8 bring the short side to 640 and
    // 768 and also enlarge: 640 x 480 gives 853 x 640. Enlargement has a limit, so the 10 x 5000
    // strip stops at 20 x 10000 instead of growing to a length of 320,000. With a maximum of 1000
    // the working image is 1500 x 1000, yet rgb1200 is still 1800 x 1200, so it follows the
    // source.
    const struct {
        Size source;
        int maxShortSide;
        Size working, rgb1200, vga, y8;
    } cases[] = {
        {{4000, 3000}, 0, {4000, 3000}, {1600, 1200}, {853, 640}, {1024, 768}},
        {{640, 480}, 0, {640, 480}, {640, 480}, {853, 640}, {1024, 768}},
        {{1200, 1600}, 0, {1200, 1600}, {1200, 1600}, {640, 853}, {768, 1024}},
        {{1201, 1600}, 0, {1201, 1600}, {1200, 1599}, {640, 853}, {768, 1023}},
        {{10, 5000}, 0, {10, 5000}, {10, 5000}, {20, 10000}, {20, 10000}},
        {{641, 641}, 0, {641, 641}, {641, 641}, {640, 640}, {768, 768}},
        {{3000, 2000}, 1000, {1500, 1000}, {1800, 1200}, {960, 640}, {1152, 768}},
        {{3000, 2000}, 4000, {3000, 2000}, {1800, 1200}, {960, 640}, {1152, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.source) + " max " + std::to_string(c.maxShortSide));
        CZQ zq;
        CZQParam param;
        ASSERT_TRUE(zq.Init());
        ASSERT_TRUE(param.Init());
        // Has to be set before the picture is given. 0 means no limit, and a value above the short
        // side, such as 4000 for 3000 x 2000, changes nothing.
        zq.maxShortSide = c.maxShortSide;
        Picture picture(c.source.w, c.source.h);
        CZQ_SetImageToCZQ(picture.image, &zq, &param);
        const CZQWorkingSet& set = *zq.workingSet;
        EXPECT_EQ(sizeOf(zq), c.working);
        EXPECT_EQ(sizeOf(set.imgRGB1200), c.rgb1200);
        EXPECT_EQ(sizeOf(set.imgRGBVGA), c.vga);
        EXPECT_EQ(sizeOf(set.imgYCCVGA), c.vga);
        EXPECT_EQ(sizeOf(set.imgY8), c.y8);
        int w = 0, h = 0;
        CZQ_GetFaceDetectImageSize(&param, w, h);
        EXPECT_EQ((Size{w, h}), c.vga);
        // The stored source size is that of the caller's picture, even where the working image is
        // smaller.
        param.prv->posTransducer.getSrcImageSize(w, h);
        EXPECT_EQ((Size{w, h}), c.source);
        CZQTempImage& cache = zq.workingSet->tempImages;
        EXPECT_EQ(sizeOf(*cache.getTempIamge(2)), c.working);
    }
}

TEST(ZQSetImage, TopDownAndBottomUpPicturesGiveTheSameWorkingImage) {
    const int w = 5, h = 3, dibStride = 16; // 15 bytes padded to 4
    std::vector<unsigned char> bgra(static_cast<std::size_t>(w) * h * 4),
        dib(static_cast<std::size_t>(dibStride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char r = static_cast<unsigned char>(40 * x + y),
                                g = static_cast<unsigned char>(7 * y),
                                b = static_cast<unsigned char>(200 - 9 * x);
            unsigned char* p = &bgra[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
            // The DIB stores its bottom row first, so row y lies at h - 1 - y: the top row of
            // three starts at byte 32.
            unsigned char* q = &dib[static_cast<std::size_t>(h - 1 - y) * dibStride + 3 * x];
            q[0] = b, q[1] = g, q[2] = r;
        }
    CZQImagesBGRA8_0 top;
    top.SetBufferWithoutCopy(bgra.data(), w, h, 4 * w);
    CZQImagesDIB8_0 bottom;
    // The negative stride marks the bottom-up order, while the pointer still gives the start of
    // the memory.
    bottom.SetBufferWithoutCopy(dib.data(), w, h, -dibStride);

    CZQ a, b;
    CZQParam pa, pb;
    CZQ_SetImageToCZQ(top, &a, &pa);
    // The wrapper takes the parameters before the picture, the reverse of the call above.
    ASSERT_TRUE(b.SetImage(&pb, &bottom));
    ASSERT_EQ(a.GetImageBufSize(), b.GetImageBufSize());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r1, g1, b1, r2, g2, b2;
            a.GetPixelRaw(x, y, r1, g1, b1);
            b.GetPixelRaw(x, y, r2, g2, b2);
            EXPECT_EQ(r1, r2);
            EXPECT_EQ(g1, g2);
            EXPECT_EQ(b1, b2);
            // An 8-bit value becomes the high byte of a 16-bit one, so the largest red here, 162,
            // is stored as 0xA200.
            EXPECT_EQ(r1, (40 * x + y) << 8);
        }
    EXPECT_EQ(b.errorCode, ZQ_SUCCESS);
    EXPECT_TRUE(b.imageSet);
}

TEST(ZQSetImage, SixteenBitPictureIsLimitedAndTheCacheStartsClean) {
    // The working range ends at 0xFF00, which is 255 << 8. 0xFFFF and 0xFF01 are both brought down
    // to it, and 0x8000 passes unchanged.
    std::vector<unsigned short> pixels = {0xFFFF, 0xFF01, 0x8000, 1, 2, 3};
    CZQImagesRAW8_8 caller;
    caller.SetBufferWithoutCopy(pixels.data(), 2, 1, 12);
    CZQ zq;
    CZQParam param;
    // The cache does not clear its flags when it takes a new picture, so these would outlive the
    // old pixels if setting the image did not reset them.
    zq.workingSet->tempImages.setTempImageFlag(0, 0x1);
    zq.workingSet->tempImages.setTempImageFlag(2, 0x40);
    CZQ_SetImageToCZQ(caller, &zq, &param);
    int r, g, b;
    zq.GetPixelRaw(0, 0, r, g, b);
    EXPECT_EQ(r, 0xFF00);
    EXPECT_EQ(g, 0xFF00);
    EXPECT_EQ(b, 0x8000);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zq.workingSet->tempImages.getTempImageFlag(i), 0) << i;
    EXPECT_EQ(pixels[0], 0xFFFF); // the caller's pixels are only read
}

TEST(ZQSetImage, RefusalsAndStickyResults) {
    Picture picture(8, 8);
    CZQ zq;
    CZQParam param;
    // Without engine state the throwing group throws 3 and the wrapper reports it.
    CZQParam broken;
    CZQ_ParamExit(broken.prv);
    // The state has just been released, so the pointer is cleared to keep later calls and the
    // destructor away from it.
    broken.prv = nullptr;
    try {
        CZQ_SetImageToCZQ(picture.image, &zq, &broken);
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.code, CZQException::ZQEX_PARAMETER);
    }
    CZQImagesDIB8_0 dib;
    std::vector<unsigned char> bytes(8 * 8 * 3);
    // Eight pixels of 3 bytes make 24, already a multiple of 4, so the rows have no padding.
    dib.SetBufferWithoutCopy(bytes.data(), 8, 8, -24);
    EXPECT_FALSE(zq.SetImage(&broken, &dib));
    EXPECT_EQ(zq.errorCode, ZQ_ERR_PARAMETER);
    EXPECT_FALSE(zq.imageSet);
    // The catching group stores 3 in the result, and it sticks.
    EXPECT_EQ(CZQ_GetFacePosNum(&broken), 0);
    EXPECT_EQ(broken.result, ZQ_ERR_PARAMETER);

    // A failed exported call sticks until the caller clears it, even across later successes.
    EXPECT_FALSE(CZQ_CheckDeviceType(&param, 2, 0));
    EXPECT_EQ(param.result, ZQ_ERR_PARAMETER);
    EXPECT_TRUE(CZQ_CheckDeviceType(&param, 1, 0));
    EXPECT_EQ(param.result, ZQ_ERR_PARAMETER);
    // There is nothing wrong with the picture: the error still held in param makes the call fail
    // and is passed on to errorCode. The same call succeeds once the result is cleared.
    EXPECT_FALSE(zq.SetImage(&param, &dib));
    EXPECT_EQ(zq.errorCode, ZQ_ERR_PARAMETER);
    param.result = ZQ_SUCCESS;
    EXPECT_TRUE(zq.SetImage(&param, &dib));
    EXPECT_EQ(zq.errorCode, ZQ_SUCCESS);

    // Pictures the engine cannot read are refused before the handle changes.
    std::vector<unsigned char> pixels(4 * 4 * 3);
    // The third case has a stride of 8, while 4 pixels of 3 bytes need 12.
    const struct {
        const char* name;
        int w, h, stride;
        unsigned char* buffer;
    } bad[] = {
        {"empty", 0, 0, 0, pixels.data()},
        {"no pixels", 4, 4, 12, nullptr},
        {"rows shorter than their pixels", 4, 4, 8, pixels.data()},
        {"negative size", -4, 4, 12, pixels.data()},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        CZQImagesRAW8_0 image;
        image.SetBufferWithoutCopy(c.buffer, c.w, c.h, c.stride);
        try {
            CZQ_SetImageToCZQ(image, &zq, &param);
            ADD_FAILURE() << "no exception";
        } catch (const CZQException& e) {
            EXPECT_EQ(e.code, CZQException::ZQEX_PARAMETER);
        }
        // The vector owns the pixels, so the pointer is dropped before the image goes out of
        // scope.
        image.buffer = nullptr;
        EXPECT_EQ(zq.GetWidth(), 8); // the earlier picture stays
    }
    // Both release functions accept null, so a caller need not check first.
    CZQ_Exit(nullptr);
    CZQ_ParamExit(nullptr);
    dib.buffer = nullptr;
}

TEST(ZQExif, AdobeRgbDecisionAndFaceQueries) {
    CZQParam param;
    EXPECT_FALSE(CZQ_IsAdobeRGB(&param));
    CZQ_SetExifVersion(&param, 221);
    CZQ_SetExifColorSpace(&param, 65535);
    const stCzqRational white[2] = {{313, 1000}, {329, 1000}};
    const stCzqRational primaries[6] = {{64, 100}, {33, 100}, {21, 100}, {71, 100}, {15, 100}, {6, 100}};
    CZQ_SetExifWhitePoint(&param, white, 2);
    CZQ_SetExifPrimaryChroma(&param, primaries, 6);
    CZQ_SetExifGamma(&param, {22, 10});
    EXPECT_TRUE(CZQ_IsAdobeRGB(&param));
    // These values, 0.3127 and 0.3290, lie close to 0.313 and 0.329, yet the answer turns to false
    // although all the other Exif values still match.
    const stCzqRational otherWhite[2] = {{3127, 10000}, {3290, 10000}};
    CZQ_SetExifWhitePoint(&param, otherWhite, 2);
    EXPECT_FALSE(CZQ_IsAdobeRGB(&param));
    CZQ_SetExifWhitePoint(&param, white, 3); // wrong count: unchanged, nothing reported
    // Had the call taken the values, the answer would be true again; false shows that the other
    // white point is still in place.
    EXPECT_FALSE(CZQ_IsAdobeRGB(&param));
    EXPECT_EQ(param.result, ZQ_SUCCESS);
    CZQ_SetExifWhitePoint(&param, white, 2);
    EXPECT_TRUE(CZQ_IsAdobeRGB(&param));
    CZQ_SetExifReset(&param);
    EXPECT_FALSE(CZQ_IsAdobeRGB(&param));

    EXPECT_EQ(CZQ_GetFacePosNum(&param), 0);
    for (int i = 0; i < 3; ++i) {
        CZQFacePosition f;
        f.mouth = {i, i};
        param.prv->faceArray.InsertAt(i, f);
    }
    CZQFacePosition out[4];
    // One entry is asked for and one is written, so out[1] keeps its default of -1.
    CZQ_GetFacePos(&param, out, 1);
    EXPECT_EQ(out[0].mouth.x, 0);
    EXPECT_EQ(out[1].mouth.x, -1);
    // Three faces are stored, so the fourth entry is left alone. CZQ_GetFacePosNum tells a caller
    // how many entries to expect.
    CZQ_GetFacePos(&param, out, 4);
    EXPECT_EQ(out[2].mouth.x, 2);
    EXPECT_EQ(out[3].mouth.x, -1);
    CZQ_SetFaceDetectMode(&param, 7);
    EXPECT_FALSE(CZQ_CheckDeviceType(&param, 1, 1));
    EXPECT_EQ(param.result, ZQ_ERR_PARAMETER);
}

TEST(ZQSetImage, AdobeRgbExifTakesTheWideGamutPath) {
    // A saturated green is outside sRGB: only the wide-gamut path changes it.
    std::vector<unsigned char> bytes(4, 0);
    // A DIB pixel runs blue, green, red, so byte 1 is the green value. The fourth byte only pads
    // the row.
    bytes[1] = 200;
    CZQImagesDIB8_0 dib;
    dib.SetBufferWithoutCopy(bytes.data(), 1, 1, 4);
    CZQ plain, wide;
    CZQParam p1, p2;
    // The Exif values have to be in place before SetImage, which picks the colour path from them.
    // p1 keeps its fresh values and takes the plain path.
    CZQ_SetExifVersion(&p2, 230);
    CZQ_SetExifColorSpace(&p2, 65535);
    const stCzqRational white[2] = {{313, 1000}, {329, 1000}};
    const stCzqRational primaries[6] = {{64, 100}, {33, 100}, {21, 100}, {71, 100}, {15, 100}, {6, 100}};
    CZQ_SetExifWhitePoint(&p2, white, 2);
    CZQ_SetExifPrimaryChroma(&p2, primaries, 6);
    CZQ_SetExifGamma(&p2, {22, 10});
    ASSERT_TRUE(plain.SetImage(&p1, &dib));
    ASSERT_TRUE(wide.SetImage(&p2, &dib)); // given with a positive stride: the wrapper makes it negative
    EXPECT_EQ(plain.GetPixelRawG(0, 0), 200 << 8);
    EXPECT_GT(wide.GetPixelRawG(0, 0), 200 << 8);
    // A green outside sRGB would need a negative red, and the stored value stops at 0.
    EXPECT_EQ(wide.GetPixelRawR(0, 0), 0);
    dib.buffer = nullptr;
}
