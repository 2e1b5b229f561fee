#pragma once

#include "CZQFacePosition.h"
#include "CZQParam.h"
#include "ZQExport.h"
#include "stCzqRational.h"

// EXIF values handed in by the caller, and queries of the face-detection result. All of them trap
// their failures: without engine state they store 3 in param->result (sticky, see CZQParam) and
// return their failure value; nothing escapes.

ZQ_EXPORT void CZQ_SetExifReset(CZQParam* param);
ZQ_EXPORT void CZQ_SetExifVersion(CZQParam* param, int version);
ZQ_EXPORT void CZQ_SetExifExpTime(CZQParam* param, stCzqRational value);
ZQ_EXPORT void CZQ_SetExifFlash(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifExpMode(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifWBMode(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifSceneCaptureType(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifCustomRendered(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifISOSpeedRatings(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifFileSource(CZQParam* param, int value);
ZQ_EXPORT void CZQ_SetExifColorSpace(CZQParam* param, int value);
// Copies the values only when count is 2 (white point), 6 (primaries) or 3 (YCbCr coefficients).
ZQ_EXPORT void CZQ_SetExifWhitePoint(CZQParam* param, const stCzqRational* values, int count);
ZQ_EXPORT void CZQ_SetExifPrimaryChroma(CZQParam* param, const stCzqRational* values, int count);
ZQ_EXPORT void CZQ_SetExifGamma(CZQParam* param, stCzqRational value);
ZQ_EXPORT void CZQ_SetExifYCbCrCoef(CZQParam* param, const stCzqRational* values, int count);

// True only for uncalibrated EXIF 2.21-2.99 with the AdobeRGB white point, primaries and gamma.
ZQ_EXPORT bool CZQ_IsAdobeRGB(CZQParam* param);
ZQ_EXPORT int CZQ_GetFacePosNum(CZQParam* param);
// Copies the first min(stored, n) faces.
ZQ_EXPORT void CZQ_GetFacePos(CZQParam* param, CZQFacePosition* faces, int n);
ZQ_EXPORT void CZQ_GetFaceDetectImageSize(CZQParam* param, int& width, int& height);
ZQ_EXPORT void CZQ_SetFaceDetectMode(CZQParam* param, int mode);
// True only for type 1, sub-type 0; anything else stores 3.
ZQ_EXPORT bool CZQ_CheckDeviceType(CZQParam* param, int type, int subType);
