/*
 * Loads a caller's picture into the engine. ZQ_SetImageMain checks the handles and the picture,
 * fills the working image, has CZQ_MakeSencingImage build the analysis images and then refreshes
 * the cached stage images. The analysis images form a chain: imgRGB1200 is made from the caller's
 * picture, and both imgRGBVGA and imgY8 derive from imgRGB1200, so it has to come first. The sizes
 * reached are recorded last, for position mapping.
 */
#include "ZQSetImage.h"

#include "CZQParamPrv.h"
#include "CZQWorkingSet.h"
#include "ZQImageConvert.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLongSideLimit = 10000;

// Borrowed references to both states, owning nothing; engineOf has already ruled out null
// pointers.
struct Engine {
    CZQParamPrv& prv;
    CZQWorkingSet& set;
};

Engine engineOf(CZQ* engine, CZQParam* param) {
    if (!param || !param->prv || !engine || !engine->workingSet)
        throw CZQException(CZQException::ZQEX_PARAMETER);
    return {*param->prv, *engine->workingSet};
}

// A caller's picture the engine can read: a size, pixels, and rows at least as long as their pixels.
// Refused with 3 before anything of the handle changes.
template <typename Kind> void requireReadable(const Kind* src) {
    // Computed in 64 bits so that a huge width cannot overflow. A negative stride is legal and
    // counts by its magnitude.
    const long long rowBytes = static_cast<long long>(src->width) * Kind::kBytesPerPixel;
    if (src->width < 1 || src->height < 1 || !src->buffer ||
        std::abs(static_cast<long long>(src->stride)) < rowBytes)
        throw CZQException(CZQException::ZQEX_PARAMETER);
}

// An analysis image of short side s made from imgRGB1200: block average when imgRGB1200 is larger,
// else nearest-neighbour enlargement from the picture's size rule, the long side kept to 10000.
void makeAnalysisImage(int s, int srcW, int srcH, CZQImagesRAW8_0& rgb1200, CZQImagesRAW8_0& out) {
    const int s1200 = std::min(rgb1200.GetWidth(), rgb1200.GetHeight());
    int w, h;
    if (s1200 <= s) {
        ZQ_ShortSideSize(s, srcW, srcH, w, h);
        const int longer = std::max(w, h);
        if (longer > kLongSideLimit) {
            // Both sides shrink by the same factor to keep the proportions. A 125 x 2 picture with
            // s = 640 asks for 40000 x 640; f is 4, giving 10000 x 160.
            const double f = static_cast<double>(longer) / kLongSideLimit;
            w = static_cast<int>(w / f);
            h = static_cast<int>(h / f);
        }
        CZQ_ResizeNNBitmapMainFast<CZQImagesRAW8_0, CZQImagesRAW8_0>(&rgb1200, &out, w, h);
    } else {
        ZQ_ShortSideSize(s, rgb1200.GetWidth(), rgb1200.GetHeight(), w, h);
        CZQ_ResizeAveBitmap<CZQImagesRAW8_0, CZQImagesRAW8_0>(&rgb1200, &out, w, h);
    }
}

} // namespace

void ZQ_ShortSideSize(int s, int w, int h, int& width, int& height) {
    if (w < 1 || h < 1)
        throw CZQException(CZQException::ZQEX_PARAMETER);
    // A square picture takes the second branch and gets s on both sides. For 4000 x 3000 and s =
    // 640 the height is 640 and the width 853.33 + 0.5, cut to 853.
    if (w < h) {
        width = s;
        height = static_cast<int>(h * (static_cast<double>(s) / w) + 0.5);
    } else {
        height = s;
        width = static_cast<int>(w * (static_cast<double>(s) / h) + 0.5);
    }
}

template <typename Kind> void CZQ_MakeSencingImage(Kind* src, CZQ* engine, CZQParam* param) {
    Engine e = engineOf(engine, param);
    const int srcW = src->GetWidth(), srcH = src->GetHeight();

    e.prv.debug.AddTimeMark("Create imgRGB1200 - before");
    int w = srcW, h = srcH;
    // ZQ_ShortSideSize throws on an empty size, so it is asked only about real ones.
    if (srcW >= 1 && srcH >= 1) {
        int tw, th;
        ZQ_ShortSideSize(1200, srcW, srcH, tw, th);
        // Shrinks but never enlarges: 4000 x 3000 becomes 1600 x 1200, while 1500 x 1000 keeps its
        // size.
        if (std::min(srcW, srcH) > std::min(tw, th)) {
            w = tw;
            h = th;
        }
    }
    CZQ_ResizeNNBitmapMainFast(src, static_cast<CZQImagesRAW8_0*>(&e.set.imgRGB1200), w, h);
    e.prv.debug.AddTimeMark("Create imgRGB1200 - after");

    e.prv.debug.AddTimeMark("Create imgRGBVGA - before");
    makeAnalysisImage(640, srcW, srcH, e.set.imgRGB1200, e.set.imgRGBVGA);
    CZQ_CopyRGBToYCC<CZQImagesRAW8_0, CZQImageYCC24>(&e.set.imgRGBVGA, &e.set.imgYCCVGA);
    e.prv.debug.AddTimeMark("Create imgRGBVGA - after");
    // Read back from the finished image, because the long-side limit can leave its short side
    // below 640.
    e.prv.faceDetWidth = e.set.imgRGBVGA.GetWidth();
    e.prv.faceDetHeight = e.set.imgRGBVGA.GetHeight();

    e.prv.debug.AddTimeMark("Create imgY8 - before");
    // Needed only until its mono copy is in imgY8; it goes away when the function returns.
    CZQImagesRAW8_0 work;
    makeAnalysisImage(768, srcW, srcH, e.set.imgRGB1200, work);
    CZQ_CopyToMono<CZQImagesRAW8_0, CZQImageY8>(&work, &e.set.imgY8);
    e.prv.debug.AddTimeMark("Create imgY8 - after");

    // These calls must follow the resizing above, since they hand over the sizes the images really
    // got.
    e.prv.posTransducer.setFaceDetSize(e.set.imgRGBVGA.GetWidth(), e.set.imgRGBVGA.GetHeight());
    e.prv.posTransducer.setRedEyeDetSize(e.set.imgRGB1200.GetWidth(), e.set.imgRGB1200.GetHeight());
    e.prv.posTransducer.setSrcImageSize(srcW, srcH);
    e.prv.posTransducer.setTempImageSize(srcW, srcH);
    e.prv.debug.AddTimeMark("SetImage - after");
}

template <typename Kind> void ZQ_SetImageMain(Kind* src, CZQ* engine, CZQParam* param) {
    Engine e = engineOf(engine, param);
    requireReadable(src);
    // The handle is itself the working image through its base class; the base pointer lets the
    // templates see the image kind instead of CZQ.
    CZQImageObjsRAW8_8* working = engine;
    e.prv.debug.AddTimeMark("Set Src to Dst - before");
    const int m = engine->maxShortSide;
    const int srcW = src->GetWidth(), srcH = src->GetHeight();
    if (m < 1) {
        // Every kind goes through the converting copy, so a 16-bit picture is limited to 0xFF00 too.
        CZQ_CopyTo(src, working);
    } else {
        int w = srcW, h = srcH;
        // A limit at or above the picture's short side changes nothing. With m = 2000, a 4000 x
        // 3000 picture becomes 2667 x 2000.
        if (m < std::min(srcW, srcH))
            ZQ_ShortSideSize(m, srcW, srcH, w, h);
        CZQ_ResizeNNBitmapMainFast(src, working, w, h);
    }
    e.prv.debug.AddTimeMark("Set Src to Dst - after");
    // Reads src and not the working copy, so maxShortSide has no effect on the analysis images.
    CZQ_MakeSencingImage(src, engine, param);
    // Has to wait until the working image is filled, because that is what it receives.
    e.set.tempImages.setTempImage(*engine);
    // A new picture: nothing of the cached stage images is applied yet.
    for (int i = 0; i < CZQTempImage::kCount; ++i)
        e.set.tempImages.setTempImageFlag(i, 0);
}

// Emits both template instantiations and the public overload for one picture kind. The template
// bodies exist only in this source, so a kind must be listed below before other sources can link
// against it.
#define ZQ_SET_IMAGE(Kind)                                                                                   \
    template void ZQ_SetImageMain<Kind>(Kind*, CZQ*, CZQParam*);                                             \
    template void CZQ_MakeSencingImage<Kind>(Kind*, CZQ*, CZQParam*);                                        \
    void CZQ_SetImageToCZQ(Kind& src, CZQ* zq, CZQParam* param) {                                            \
        ZQ_SetImageMain(&src, zq, param);                                                                    \
    }

ZQ_SET_IMAGE(CZQImagesDIB8_0)
ZQ_SET_IMAGE(CZQImageaDIB8_0)
ZQ_SET_IMAGE(CZQImagesRGBA8_0)
ZQ_SET_IMAGE(CZQImageaRGBA8_0)
ZQ_SET_IMAGE(CZQImagesBGRA8_0)
ZQ_SET_IMAGE(CZQImageaBGRA8_0)
ZQ_SET_IMAGE(CZQImagesRAW8_0)
ZQ_SET_IMAGE(CZQImageaRAW8_0)
ZQ_SET_IMAGE(CZQImagesRAW8_8)
ZQ_SET_IMAGE(CZQImageaRAW8_8)

#undef ZQ_SET_IMAGE
