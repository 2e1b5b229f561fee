#pragma once

#include "ZQExport.h"
#include "tagZQRESULT.h"

// The one exception of the engine: thrown by value, caught by reference. Its type information has
// default visibility so that libraries linking the engine can catch what it throws.
class ZQ_EXPORT CZQException {
public:
    enum CZQEx_t : std::int32_t {
        ZQEX_MEMORY = 2,
        ZQEX_PARAMETER = 3,
        ZQEX_NOIMAGE = 5,
        ZQEX_TRANSFORM = 8,
        ZQEX_OTHER = 9,
        ZQEX_BADINPUT = 10, // bad input to a correction step
        ZQEX_MATH = 11,     // numeric domain error
        ZQEX_ANALYSIS = 12, // analysis found nothing to measure, or the progress callback cancelled
    };

    explicit CZQException(CZQEx_t c) : code(c) {}

    // The internal codes 10 to 12 never reach a caller as such: they are reported as 9.
    tagZQRESULT getZQResult() const {
        if (code == ZQEX_BADINPUT || code == ZQEX_MATH || code == ZQEX_ANALYSIS)
            return ZQ_ERR_OTHER;
        return static_cast<tagZQRESULT>(code);
    }

    // Recoverable failures let a pipeline step end with a neutral result.
    bool canRecoveryException() const {
        return code == ZQEX_NOIMAGE || code == ZQEX_BADINPUT || code == ZQEX_MATH || code == ZQEX_ANALYSIS;
    }

    CZQEx_t code;
};
