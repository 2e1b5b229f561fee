/*
 * Checks that catchingFrame() turns what a body throws into a result code on the parameter object
 * and a fallback return value. Each table row sets an earlier result, runs a body and compares
 * both afterwards; the second test takes the private state away. A body that returns leaves the
 * stored result as it was, and a failure replaces it.
 */
#include "CZQParamPrv.h"
#include "ZQCallFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

TEST(ZQCallFrame, TrapsEveryFailureIntoTheResult) {
    // A std::bad_alloc is reported like ZQEX_MEMORY; the other foreign types, even an int, become
    // ZQ_ERR_OTHER.
    const struct {
        const char* name;
        std::function<int()> body;
        tagZQRESULT before;
        int returned;
        tagZQRESULT after;
    } cases[] = {
        {"success", [] { return 7; }, ZQ_SUCCESS, 7, ZQ_SUCCESS},
        {"success keeps an earlier failure", [] { return 7; }, ZQ_ERR_TRANSFORM, 7, ZQ_ERR_TRANSFORM},
        {"memory", []() -> int { throw CZQException(CZQException::ZQEX_MEMORY); }, ZQ_SUCCESS, -1,
         ZQ_ERR_MEMORY},
        {"parameter", []() -> int { throw CZQException(CZQException::ZQEX_PARAMETER); }, ZQ_SUCCESS, -1,
         ZQ_ERR_PARAMETER},
        {"bad input reported as 9", []() -> int { throw CZQException(CZQException::ZQEX_BADINPUT); },
         ZQ_SUCCESS, -1, ZQ_ERR_OTHER},
        {"maths reported as 9", []() -> int { throw CZQException(CZQException::ZQEX_MATH); }, ZQ_SUCCESS, -1,
         ZQ_ERR_OTHER},
        {"analysis reported as 9", []() -> int { throw CZQException(CZQException::ZQEX_ANALYSIS); },
         ZQ_SUCCESS, -1, ZQ_ERR_OTHER},
        {"standard allocation failure", []() -> int { throw std::bad_alloc(); }, ZQ_SUCCESS, -1,
         ZQ_ERR_MEMORY},
        {"foreign exception", []() -> int { throw std::runtime_error("x"); }, ZQ_SUCCESS, -1, ZQ_ERR_OTHER},
        {"anything thrown", []() -> int { throw 42; }, ZQ_SUCCESS, -1, ZQ_ERR_OTHER},
        {"a later failure replaces an earlier one",
         []() -> int { throw CZQException(CZQException::ZQEX_MEMORY); }, ZQ_ERR_TRANSFORM, -1, ZQ_ERR_MEMORY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZQParam param;
        param.result = c.before;
        // -1 is the fallback passed in, returned when the body throws; 7 is the body's own value.
        EXPECT_EQ(qlr::zq::catchingFrame(&param, -1, [&](CZQParamPrv&) { return c.body(); }), c.returned);
        EXPECT_EQ(param.result, c.after);
    }
}

TEST(ZQCallFrame, MissingStateIsThree) {
    CZQParam param;
    CZQ_ParamExit(param.prv);
    // Without private state the body must not run: the fallback 0 comes back and the error goes
    // into result.
    param.prv = nullptr;
    bool ran = false;
    EXPECT_EQ(qlr::zq::catchingFrame(&param, 0,
                                     [&](CZQParamPrv&) {
                                         ran = true;
                                         return 1;
                                     }),
              0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(param.result, ZQ_ERR_PARAMETER);
    // With a null param there is nowhere to store an error, so the fallback 5 is the only sign.
    EXPECT_EQ(qlr::zq::catchingFrame(static_cast<CZQParam*>(nullptr), 5, [](CZQParamPrv&) { return 1; }), 5);
    EXPECT_TRUE(param.Init());
    EXPECT_EQ(param.result, ZQ_ERR_PARAMETER); // Init does not clear the result
}
