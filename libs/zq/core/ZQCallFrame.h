#pragma once

#include "CZQException.h"
#include "CZQParam.h"

#include <new>

namespace qlr::zq {

// The one trap of the catching group of exported functions: without engine state the result is 3;
// a CZQException leaves its reported code (10 to 12 as 9), running out of memory 2 and anything else
// 9 in param->result, and the failure value is returned. Success leaves param->result as it was, so
// earlier failures stick. Nothing escapes.
template <typename R, typename Body> R catchingFrame(CZQParam* param, R failure, Body&& body) {
    if (!param)
        return failure;
    if (!param->prv) {
        param->result = ZQ_ERR_PARAMETER;
        return failure;
    }
    try {
        return body(*param->prv);
    } catch (const CZQException& e) {
        param->result = e.getZQResult();
    } catch (const std::bad_alloc&) {
        param->result = ZQ_ERR_MEMORY;
    } catch (...) {
        param->result = ZQ_ERR_OTHER;
    }
    return failure;
}

// The same for functions without a result.
template <typename Body> void catchingFrame(CZQParam* param, Body&& body) {
    catchingFrame(param, 0, [&](CZQParamPrv& prv) {
        body(prv);
        return 0;
    });
}

} // namespace qlr::zq
