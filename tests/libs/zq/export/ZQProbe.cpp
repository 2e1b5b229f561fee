/*
 * Runs engine calls inside a separate library and turns what they throw into plain return values,
 * so the tests can check the catching without handling the exceptions themselves.
 */
#include "ZQProbe.h"

#include "CZQ.h"
#include "CZQException.h"
#include "ZQAlloc.h"
#include "ZQMath.h"

#include <climits>

namespace {

// The typed handler must come first: an exception whose type is not recognised here falls through
// to the catch-all and gives -1.
template <typename Call> int caughtCode(Call call) {
    try {
        call();
    } catch (const CZQException& e) {
        return e.code;
    } catch (...) {
        return -1;
    }
    return 0;
}

} // namespace

int zqProbeCatchAllocationFailure() {
    return caughtCode([] { ZQAlloc(ULONG_MAX); });
}

int zqProbeCatchLogOfZero() {
    return caughtCode([] { ZQlog(0.0); });
}

bool zqProbeLogOfZeroIsRecoverable() {
    try {
        ZQlog(0.0);
    } catch (const CZQException& e) {
        return e.canRecoveryException();
    }
    // Reached when nothing was thrown, which the caller cannot tell from an unrecoverable
    // exception.
    return false;
}

int zqProbeSetImage(bool dropState, int* workingWidth) {
    unsigned char pixels[2 * 12] = {};
    CZQ zq;
    CZQParam param;
    if (!zq.Init() || !param.Init())
        return -1;
    if (dropState) {
        CZQ_ParamExit(param.prv);
        param.prv = nullptr;
    }
    CZQImagesDIB8_0 picture;
    // Each row is 12 bytes for 4 pixels, and the negative stride marks the bottom-up order.
    picture.SetBufferWithoutCopy(pixels, 4, 2, -12);
    zq.SetImage(&param, &picture);
    // The pixels are on the stack and only borrowed, so the picture lets go of them before it is
    // destroyed.
    picture.buffer = nullptr;
    if (workingWidth)
        *workingWidth = zq.GetWidth();
    return zq.errorCode;
}
