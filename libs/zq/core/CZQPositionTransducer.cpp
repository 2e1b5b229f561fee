/*
 * Rescales faces, rectangles, quadrangles, points and lengths between the stored sizes of one
 * picture. The source size is the hub: each mapping leads to it, from it, or from it to a new size
 * given by the caller. The sizes involved must be set beforehand; a mapping checks them, forms one
 * factor per axis and truncates the products. The mappings leave the stored sizes alone, and
 * resizeSrcImageSize replaces the source size once the positions have been rescaled.
 */
#include "CZQPositionTransducer.h"

#include "CZQException.h"
#include "CZQParamPrv.h"

#include <type_traits>

namespace {

void require(bool ok) {
    if (!ok)
        throw CZQException(CZQException::ZQEX_PARAMETER);
}

// A zero in the old size would be a zero divisor in factor, and a zero in the new one would
// collapse all coordinates to 0.
void requireSizes(int w1, int h1, int w2, int h2) {
    require(w1 != 0 && h1 != 0 && w2 != 0 && h2 != 0);
}

// Both operands are converted before dividing, since integer division would turn 640 / 4000 into 0
// instead of 0.16.
double factor(int to, int from) {
    return static_cast<double>(to) / static_cast<double>(from);
}

// The cast drops the fraction, so going there and back can lose pixels: 333 x 0.16 = 53.28 becomes
// 53, and 53 x 6.25 = 331.25 becomes 331.
int scaled(int v, double f) {
    return static_cast<int>(v * f);
}

// Each edge is truncated separately, so equal widths can come out different: at factor 0.5, edges
// 10 and 13 become 5 and 6, while 11 and 14 become 5 and 7.
void scale(CZQRect& r, double fx, double fy) {
    r = {scaled(r.left, fx), scaled(r.top, fy), scaled(r.right, fx), scaled(r.bottom, fy)};
}

// Scales every element in place; an empty slot first gets a default element.
template <typename T> void scaleAll(CZQClassArray<T, 256>& array, double fx, double fy) {
    array.FillEmptySlots();
    for (int i = 0; i < array.GetSize(); ++i) {
        // Rectangles go through the helper above, other elements through their own Multiply; the
        // branch is chosen at compile time, so an element type needs to support just its own one.
        if constexpr (std::is_same_v<T, CZQRect>)
            scale(array[i], fx, fy);
        else
            array[i].Multiply(fx, fy);
    }
}

} // namespace

// Zero stands for a size not set yet, which makes the mappings that need it throw until its setter
// has run.
void CZQPositionTransducer::init() {
    faceDetWidth_ = faceDetHeight_ = redEyeWidth_ = redEyeHeight_ = 0;
    srcWidth_ = srcHeight_ = tempWidth_ = tempHeight_ = 0;
}

// Like the other setters, accepts positive values only, and checks both before storing either, so
// a refused call keeps the old pair.
void CZQPositionTransducer::setFaceDetSize(int width, int height) {
    require(width > 0 && height > 0);
    faceDetWidth_ = width;
    faceDetHeight_ = height;
}

void CZQPositionTransducer::setRedEyeDetSize(int width, int height) {
    require(width > 0 && height > 0);
    redEyeWidth_ = width;
    redEyeHeight_ = height;
}

void CZQPositionTransducer::setSrcImageSize(int width, int height) {
    require(width > 0 && height > 0);
    srcWidth_ = width;
    srcHeight_ = height;
}

void CZQPositionTransducer::setTempImageSize(int width, int height) {
    require(width > 0 && height > 0);
    tempWidth_ = width;
    tempHeight_ = height;
}

// Reports 0 x 0 without throwing when no source size has been set.
void CZQPositionTransducer::getSrcImageSize(int& width, int& height) const {
    width = srcWidth_;
    height = srcHeight_;
}

void CZQPositionTransducer::getTempImageSize(int& width, int& height) const {
    width = tempWidth_;
    height = tempHeight_;
}

// Works in place and keeps no mark of it, so call it once per detection result: with a factor of
// 10, x = 30 becomes 300, and a second call would make it 3000.
void CZQPositionTransducer::transToSrcImageSize(CZQFaceArray& faces) const {
    requireSizes(faceDetWidth_, faceDetHeight_, srcWidth_, srcHeight_);
    scaleAll(faces, factor(srcWidth_, faceDetWidth_), factor(srcHeight_, faceDetHeight_));
}

// The element type selects this overload, which starts from the red-eye detection size rather than
// the face detection size.
void CZQPositionTransducer::transToSrcImageSize(CZQClassArray<CZQRect, 256>& rects) const {
    requireSizes(redEyeWidth_, redEyeHeight_, srcWidth_, srcHeight_);
    scaleAll(rects, factor(srcWidth_, redEyeWidth_), factor(srcHeight_, redEyeHeight_));
}

// Scales a copy, so the source-size faces remain available for further mappings.
void CZQPositionTransducer::transToFaceDetectSize(const CZQFaceArray& in, CZQFaceArray& out) const {
    requireSizes(srcWidth_, srcHeight_, faceDetWidth_, faceDetHeight_);
    out.CopyFrom(in);
    scaleAll(out, factor(faceDetWidth_, srcWidth_), factor(faceDetHeight_, srcHeight_));
}

void CZQPositionTransducer::transToRedEyeSize(const CZQFaceArray& in, CZQFaceArray& out) const {
    requireSizes(srcWidth_, srcHeight_, redEyeWidth_, redEyeHeight_);
    out.CopyFrom(in);
    scaleAll(out, factor(redEyeWidth_, srcWidth_), factor(redEyeHeight_, srcHeight_));
}

void CZQPositionTransducer::transToTempImageSize(const CZQFaceArray& in, CZQFaceArray& out) const {
    requireSizes(srcWidth_, srcHeight_, tempWidth_, tempHeight_);
    out.CopyFrom(in);
    scaleAll(out, factor(tempWidth_, srcWidth_), factor(tempHeight_, srcHeight_));
}

void CZQPositionTransducer::transToTempImageSize(const CZQClassArray<CZQRect, 256>& in,
                                                 CZQClassArray<CZQRect, 256>& out) const {
    requireSizes(srcWidth_, srcHeight_, tempWidth_, tempHeight_);
    out.CopyFrom(in);
    scaleAll(out, factor(tempWidth_, srcWidth_), factor(tempHeight_, srcHeight_));
}

void CZQPositionTransducer::transToTempImageSize(const CZQQuadrangle& in, CZQQuadrangle& out) const {
    requireSizes(srcWidth_, srcHeight_, tempWidth_, tempHeight_);
    for (int i = 0; i < 4; ++i)
        out.pt[i] = in.pt[i];
    out.Multiply(factor(tempWidth_, srcWidth_), factor(tempHeight_, srcHeight_));
}

void CZQPositionTransducer::transToTempImageSize(const CZQRect& in, CZQRect& out) const {
    requireSizes(srcWidth_, srcHeight_, tempWidth_, tempHeight_);
    out = in;
    scale(out, factor(tempWidth_, srcWidth_), factor(tempHeight_, srcHeight_));
}

void CZQPositionTransducer::transToTempImageSize(const CZQPoint& in, CZQPoint& out) const {
    requireSizes(srcWidth_, srcHeight_, tempWidth_, tempHeight_);
    out = {scaled(in.x, factor(tempWidth_, srcWidth_)), scaled(in.y, factor(tempHeight_, srcHeight_))};
}

// A single length has no axis of its own and follows the width factor: 50 at source width 4000 and
// working width 1000 gives 12.5, stored as 12.
void CZQPositionTransducer::transToTempImageSize(const int& in, int& out) const {
    requireSizes(srcWidth_, srcHeight_, tempWidth_, tempHeight_);
    out = scaled(in, factor(tempWidth_, srcWidth_));
}

// Scales from the stored source size to the one passed in but does not store the new size, so
// several lists can be resized from the same old size.
void CZQPositionTransducer::resizeFacePosi(CZQFaceArray& faces, int newWidth, int newHeight) const {
    requireSizes(srcWidth_, srcHeight_, newWidth, newHeight);
    scaleAll(faces, factor(newWidth, srcWidth_), factor(newHeight, srcHeight_));
}

void CZQPositionTransducer::resizeRedEyePosi(CZQClassArray<CZQRect, 256>& rects, int newWidth,
                                             int newHeight) const {
    requireSizes(srcWidth_, srcHeight_, newWidth, newHeight);
    scaleAll(rects, factor(newWidth, srcWidth_), factor(newHeight, srcHeight_));
}

void CZQPositionTransducer::resizeQuadrangle(CZQQuadrangle& q, int newWidth, int newHeight) const {
    requireSizes(srcWidth_, srcHeight_, newWidth, newHeight);
    q.Multiply(factor(newWidth, srcWidth_), factor(newHeight, srcHeight_));
}

void CZQPositionTransducer::resizeLevel(int& level, int newWidth) const {
    require(srcWidth_ != 0 && srcHeight_ != 0 && newWidth != 0);
    level = scaled(level, factor(newWidth, srcWidth_));
}

void CZQPositionTransducer::resizeSrcImageSize(CZQParamPrv* prv, int newWidth, int newHeight) {
    require(prv != nullptr);
    requireSizes(srcWidth_, srcHeight_, newWidth, newHeight);
    resizeFacePosi(prv->faceArray, newWidth, newHeight);
    resizeRedEyePosi(prv->redEyeRectsAuto, newWidth, newHeight);
    prv->jobManager.resizeJobPosition(*this, newWidth, newHeight);
    // Must stay last, because the steps above divide by the old source size. Going from width 4000
    // to 2000 needs factor 0.5; storing 2000 first would make it 1 and leave the positions
    // unscaled.
    setSrcImageSize(newWidth, newHeight);
}
