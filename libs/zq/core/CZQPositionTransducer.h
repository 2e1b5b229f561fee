#pragma once

#include "CZQClassArray.h"
#include "CZQFaceArray.h"
#include "CZQRect.h"

class CZQParamPrv;

// Converts positions between the source, working ("temp"), face-detection and red-eye-detection
// sizes of one picture. Coordinates become trunc(coordinate x factor); a mapping whose sizes hold a 0
// throws CZQException 3 before changing anything.
class CZQPositionTransducer {
public:
    CZQPositionTransducer() { init(); }

    void init();
    void setFaceDetSize(int width, int height);
    void setRedEyeDetSize(int width, int height);
    void setSrcImageSize(int width, int height);
    void setTempImageSize(int width, int height);
    void getSrcImageSize(int& width, int& height) const;
    void getTempImageSize(int& width, int& height) const;

    void transToSrcImageSize(CZQFaceArray& faces) const;
    void transToSrcImageSize(CZQClassArray<CZQRect, 256>& rects) const;
    void transToFaceDetectSize(const CZQFaceArray& in, CZQFaceArray& out) const;
    void transToRedEyeSize(const CZQFaceArray& in, CZQFaceArray& out) const;
    void transToTempImageSize(const CZQFaceArray& in, CZQFaceArray& out) const;
    void transToTempImageSize(const CZQClassArray<CZQRect, 256>& in, CZQClassArray<CZQRect, 256>& out) const;
    void transToTempImageSize(const CZQQuadrangle& in, CZQQuadrangle& out) const;
    void transToTempImageSize(const CZQRect& in, CZQRect& out) const;
    void transToTempImageSize(const CZQPoint& in, CZQPoint& out) const;
    void transToTempImageSize(const int& in, int& out) const;

    void resizeFacePosi(CZQFaceArray& faces, int newWidth, int newHeight) const;
    void resizeRedEyePosi(CZQClassArray<CZQRect, 256>& rects, int newWidth, int newHeight) const;
    void resizeQuadrangle(CZQQuadrangle& q, int newWidth, int newHeight) const;
    void resizeLevel(int& level, int newWidth) const;
    // Rescales every stored position of the state to a new source size, then stores that size.
    void resizeSrcImageSize(CZQParamPrv* prv, int newWidth, int newHeight);

private:
    int faceDetWidth_, faceDetHeight_;
    int redEyeWidth_, redEyeHeight_;
    int srcWidth_, srcHeight_;
    int tempWidth_, tempHeight_;
};
