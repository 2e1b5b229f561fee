#pragma once

#include "CZQException.h"
#include "CZQImageKinds.h"
#include "CZQParam.h"
#include "ZQExport.h"

class CZQ;
class CZQWorkingSet;

// Progress callback: percentage done and the caller's pointer; returning false cancels.
typedef bool (*CZQProgressProc)(int percent, void* user);

// Lifecycle of the working set: CZQ_Init stores 2 in the handle's error code and returns null when
// memory runs out. CZQ_Exit accepts null.
ZQ_EXPORT CZQWorkingSet* CZQ_Init(CZQ* zq);
ZQ_EXPORT void CZQ_Exit(void* workingSet);

// Set image: throw CZQException (3 without engine state or working set) to the caller.
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImagesDIB8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImageaDIB8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImagesRGBA8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImageaRGBA8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImagesBGRA8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImageaBGRA8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImagesRAW8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImageaRAW8_0& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImagesRAW8_8& src, CZQ* zq, CZQParam* param);
ZQ_EXPORT void CZQ_SetImageToCZQ(CZQImageaRAW8_8& src, CZQ* zq, CZQParam* param);

// Whether the caller's EXIF values ask for the AdobeRGB path.
ZQ_EXPORT bool CZQ_IsAdobeRGB(CZQParam* param);
// Analysis-only execution (throws).
ZQ_EXPORT void CZQ_Exec(CZQParam* param, CZQ* zq);

// Threads: the engine starts none and takes no locks; use a CZQ and its CZQParam from one thread at a
// time.
//
// The caller's picture handle. The base image is the engine's working copy of the picture; its error
// code holds the code of the last failed wrapper call. The wrapper methods never throw.
class CZQ : public CZQImagesRAW8_8 {
public:
    CZQ() { workingSet = CZQ_Init(this); }
    ~CZQ() override {
        try {
            CZQ_Exit(workingSet);
        } catch (...) {
        }
        workingSet = nullptr;
    }

    // Drops the picture and makes a fresh working set.
    bool Init() {
        Delete();
        CZQ_Exit(workingSet);
        workingSet = nullptr;
        progress = nullptr;
        progressUser = nullptr;
        maxShortSide = 0;
        imageSet = false;
        SetErrorCode(ZQ_SUCCESS);
        workingSet = CZQ_Init(this);
        return workingSet != nullptr;
    }

    // Copies a bottom-up B, G, R picture into the engine (the AdobeRGB path when the EXIF values of
    // the handle say so). Refused with 3 while param->result is non-zero.
    bool SetImage(CZQParam* param, CZQImagesDIB8_0* image) {
        try {
            if (!param || !image || param->result != ZQ_SUCCESS)
                throw CZQException(CZQException::ZQEX_PARAMETER);
            if (CZQ_IsAdobeRGB(param)) {
                CZQImageaDIB8_0 adobe;
                adobe.width = image->width;
                adobe.height = image->height;
                adobe.buffer = image->buffer;
                adobe.stride = image->stride < 0 ? image->stride : -image->stride;
                adobe.ownsBuffer = 0; // lends the caller's pixels
                CZQ_SetImageToCZQ(adobe, this, param);
            } else {
                CZQ_SetImageToCZQ(*image, this, param);
            }
            SetErrorCode(ZQ_SUCCESS);
            imageSet = true;
            return true;
        } catch (const CZQException& e) {
            SetErrorCode(e.getZQResult());
        } catch (...) {
            SetErrorCode(ZQ_ERR_OTHER);
        }
        imageSet = false;
        return false;
    }

    // Analysis only. 3 without a handle or while param->result is non-zero, 5 before a picture is set.
    bool Exec(CZQParam* param) {
        try {
            if (!param || param->result != ZQ_SUCCESS)
                throw CZQException(CZQException::ZQEX_PARAMETER);
            if (!imageSet)
                throw CZQException(CZQException::ZQEX_NOIMAGE);
            CZQ_Exec(param, this);
            SetErrorCode(ZQ_SUCCESS);
            return true;
        } catch (const CZQException& e) {
            SetErrorCode(e.getZQResult());
        } catch (...) {
            SetErrorCode(ZQ_ERR_OTHER);
        }
        return false;
    }

    CZQWorkingSet* workingSet = nullptr;
    int maxShortSide = 0; // 1 or more: the working copy's short side is shrunk to it
    bool imageSet = false;
    CZQProgressProc progress = nullptr;
    void* progressUser = nullptr;
};
