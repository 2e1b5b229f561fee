#include "ZQProbe.h"

#include "CZQException.h"
#include "ZQAlloc.h"
#include "ZQMath.h"

#include <climits>

namespace {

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
    return false;
}
