/*
 * Exported accessors for the Exif values and face results kept in the engine state of a picture
 * handle. Their bodies run inside catchingFrame, which turns a missing state or an exception into
 * an error code in param->result. The scalar setters store what they are given without range
 * checks, while the array setters share setRationals, which insists on an exact element count.
 */
#include "ZQExifFace.h"

#include "CZQParamPrv.h"
#include "ZQCallFrame.h"

#include <algorithm>

using qlr::zq::catchingFrame;

namespace {

// The field callback picks the destination only inside the frame, once the engine state is known
// to exist. The expected count must not exceed the destination's length, since that many elements
// are copied.
void setRationals(CZQParam* param, stCzqRational* (*field)(CZQExif&), const stCzqRational* values, int count,
                  int expected) {
    catchingFrame(param, [&](CZQParamPrv& prv) {
        // A wrong count or a null array is ignored silently: the old values stay and param->result
        // is not touched.
        if (count != expected || !values)
            return;
        std::copy(values, values + expected, field(prv.exif));
    });
}

} // namespace

void CZQ_SetExifReset(CZQParam* param) {
    catchingFrame(param, [](CZQParamPrv& prv) { prv.exif.init(); });
}

void CZQ_SetExifVersion(CZQParam* param, int version) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.version = version; });
}

void CZQ_SetExifExpTime(CZQParam* param, stCzqRational value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.expTime = value; });
}

void CZQ_SetExifFlash(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.flash = value; });
}

void CZQ_SetExifExpMode(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.expMode = value; });
}

void CZQ_SetExifWBMode(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.wbMode = value; });
}

void CZQ_SetExifSceneCaptureType(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.sceneCaptureType = value; });
}

void CZQ_SetExifCustomRendered(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.customRendered = value; });
}

void CZQ_SetExifISOSpeedRatings(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.isoSpeedRatings = value; });
}

void CZQ_SetExifFileSource(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.fileSource = value; });
}

void CZQ_SetExifColorSpace(CZQParam* param, int value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.colorSpace = value; });
}

// Two rationals: the x and y chromaticity of the white point.
void CZQ_SetExifWhitePoint(CZQParam* param, const stCzqRational* values, int count) {
    setRationals(
        param, [](CZQExif& e) { return e.whitePoint; }, values, count, 2);
}

// Six rationals: an x, y pair for each of the three primaries.
void CZQ_SetExifPrimaryChroma(CZQParam* param, const stCzqRational* values, int count) {
    setRationals(
        param, [](CZQExif& e) { return e.primaryChroma; }, values, count, 6);
}

void CZQ_SetExifGamma(CZQParam* param, stCzqRational value) {
    catchingFrame(param, [&](CZQParamPrv& prv) { prv.exif.gamma = value; });
}

void CZQ_SetExifYCbCrCoef(CZQParam* param, const stCzqRational* values, int count) {
    setRationals(
        param, [](CZQExif& e) { return e.yCbCrCoef; }, values, count, 3);
}

// False is also the failure value, so only param->result can tell an error from another colour
// space.
bool CZQ_IsAdobeRGB(CZQParam* param) {
    return catchingFrame(param, false, [](CZQParamPrv& prv) { return prv.exif.IsAdobeRGB(); });
}

int CZQ_GetFacePosNum(CZQParam* param) {
    return catchingFrame(param, 0, [](CZQParamPrv& prv) { return prv.faceArray.GetSize(); });
}

// Writes at most n entries and leaves the rest of the caller's array alone: with 3 faces stored
// and n = 5, entries 3 and 4 keep their contents. A null array or an n below 1 writes nothing.
void CZQ_GetFacePos(CZQParam* param, CZQFacePosition* faces, int n) {
    catchingFrame(param, [&](CZQParamPrv& prv) {
        const int count = std::min(prv.faceArray.GetSize(), n);
        if (!faces || count <= 0)
            return;
        const CZQFacePosition blank;
        for (int i = 0; i < count; ++i) {
            const CZQFacePosition* face = prv.faceArray.GetAt(i);
            // A null entry becomes a default-constructed face, so indices still match those of the
            // stored array.
            faces[i] = face ? *face : blank;
        }
    });
}

// On failure neither output is written, so callers should initialise both.
void CZQ_GetFaceDetectImageSize(CZQParam* param, int& width, int& height) {
    catchingFrame(param, [&](CZQParamPrv& prv) {
        width = prv.faceDetWidth;
        height = prv.faceDetHeight;
    });
}

// The mode is accepted but not stored; the call can still report a missing engine state.
void CZQ_SetFaceDetectMode(CZQParam* param, int) {
    catchingFrame(param, [](CZQParamPrv&) {});
}

bool CZQ_CheckDeviceType(CZQParam* param, int type, int subType) {
    return catchingFrame(param, false, [&](CZQParamPrv&) {
        // Only the pair (1, 0) is accepted. For others the frame catches the exception, records
        // its code and returns false.
        if (type != 1 || subType != 0)
            throw CZQException(CZQException::ZQEX_PARAMETER);
        return true;
    });
}
