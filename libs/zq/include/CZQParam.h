#pragma once

#include "ZQExport.h"
#include "tagZQRESULT.h"

class CZQParam;
class CZQParamPrv;

// Makes the engine state of a handle; on out-of-memory stores 2 in param->result and returns null.
ZQ_EXPORT CZQParamPrv* CZQ_ParamInit(CZQParam* param);
// Destroys an engine state; null is allowed.
ZQ_EXPORT void CZQ_ParamExit(void* prv);

// The caller's correction-state handle.
//
// Sticky result: `result` holds the code of the last failed exported call. Exported functions write it
// only when they fail and never clear it on success (the one exception is CZQ_TransPosition). While it
// is non-zero, CZQ::SetImage and CZQ::Exec refuse to run with code 3, so a failure sticks until the
// caller sets `result` back to ZQ_SUCCESS itself: clear it before each call whose outcome you check.
class CZQParam {
public:
    CZQParam() : prv(nullptr), result(ZQ_SUCCESS) { prv = CZQ_ParamInit(this); }
    CZQParam(const CZQParam&) = delete;
    CZQParam& operator=(const CZQParam&) = delete;
    ~CZQParam() {
        try {
            CZQ_ParamExit(prv);
        } catch (...) {
        }
    }

    // A fresh engine state; `result` is not cleared.
    bool Init() {
        CZQ_ParamExit(prv);
        prv = nullptr;
        prv = CZQ_ParamInit(this);
        return prv != nullptr;
    }

    CZQParamPrv* prv;
    tagZQRESULT result;
};
