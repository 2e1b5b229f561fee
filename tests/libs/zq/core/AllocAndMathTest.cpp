/*
 * Checks the allocator, the exception class and the maths and memory wrappers, which report
 * failure by throwing CZQException. codeOf() turns a call into a plain number, its exception code
 * or 0, so failures and successes can sit in the same table. Several tests also look at what a
 * refused call left behind, such as the old block after a failed resize or the target bytes after
 * a rejected copy.
 */
#include "CZQException.h"
#include "ZQAlloc.h"
#include "ZQMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// The code of the CZQException the call throws, 0 when it returns.
int codeOf(const std::function<void()>& call) {
    // Only CZQException is caught; another exception leaves this function and fails the test.
    try {
        call();
    } catch (const CZQException& e) {
        return e.code;
    }
    return 0;
}

} // namespace

TEST(ZQAllocator, SizesAndFailures) {
    EXPECT_EQ(ZQAlloc(0), nullptr);
    ZQFree(nullptr);
    EXPECT_EQ(codeOf([] { ZQAlloc(ULONG_MAX); }), 2);

    void* block = ZQReAlloc(nullptr, 16);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 16);
    // A failed resize leaves the old block as it was.
    EXPECT_EQ(codeOf([&] { ZQReAlloc(block, ULONG_MAX); }), 2);
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0x5A);
    // Size 0 would free the block behind the caller's back: refused.
    EXPECT_EQ(codeOf([&] { ZQReAlloc(block, 0); }), 3);
    // A grown block may move, so the returned pointer replaces the old one; the first 16 bytes
    // must come along.
    block = ZQReAlloc(block, 1 << 20);
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0x5A);
    ZQFree(block);
}

TEST(ZQException, ReportedCodesAndRecovery) {
    // The reported result does not tell whether recovery is possible: bad input, maths and
    // analysis are reported as ZQ_ERR_OTHER just like ZQEX_OTHER, yet they are recoverable and it
    // is not.
    const struct {
        CZQException::CZQEx_t code;
        tagZQRESULT reported;
        bool recoverable;
    } cases[] = {
        {CZQException::ZQEX_MEMORY, ZQ_ERR_MEMORY, false},
        {CZQException::ZQEX_PARAMETER, ZQ_ERR_PARAMETER, false},
        {CZQException::ZQEX_NOIMAGE, ZQ_ERR_NOIMAGE, true},
        {CZQException::ZQEX_TRANSFORM, ZQ_ERR_TRANSFORM, false},
        {CZQException::ZQEX_OTHER, ZQ_ERR_OTHER, false},
        {CZQException::ZQEX_BADINPUT, ZQ_ERR_OTHER, true},
        {CZQException::ZQEX_MATH, ZQ_ERR_OTHER, true},
        {CZQException::ZQEX_ANALYSIS, ZQ_ERR_OTHER, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const CZQException e(c.code);
        EXPECT_EQ(e.getZQResult(), c.reported);
        EXPECT_EQ(e.canRecoveryException(), c.recoverable);
    }
}

TEST(ZQMath, DomainErrorsThrowEleven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The value counts only where code is 0. A result too large throws 11, while one too small
    // becomes 0 and returns normally: compare pow 10, 400 with pow 10, -400.
    const struct {
        const char* name;
        std::function<double()> call;
        int code;
        double value;
    } cases[] = {
        {"log 0", [] { return ZQlog(0.0); }, 11, 0},
        {"log -1", [] { return ZQlog(-1.0); }, 11, 0},
        {"log NaN", [=] { return ZQlog(nan); }, 11, 0},
        {"log e", [] { return ZQlog(2.718281828459045); }, 0, 1.0},
        {"sqrt -1", [] { return ZQsqrt(-1.0); }, 11, 0},
        {"sqrt NaN", [=] { return ZQsqrt(nan); }, 11, 0},
        {"sqrt 0", [] { return ZQsqrt(0.0); }, 0, 0.0},
        {"sqrt 2.25", [] { return ZQsqrt(2.25); }, 0, 1.5},
        {"pow -8, 1/3", [] { return ZQpow(-8.0, 1.0 / 3.0); }, 11, 0},
        {"pow 0, -1 (pole)", [] { return ZQpow(0.0, -1.0); }, 11, 0},
        {"pow 10, 400 (overflow)", [] { return ZQpow(10.0, 400.0); }, 11, 0},
        {"pow 2, 10", [] { return ZQpow(2.0, 10.0); }, 0, 1024.0},
        {"pow 10, -400 (underflow to 0)", [] { return ZQpow(10.0, -400.0); }, 0, 0.0},
        {"exp 1000 (overflow)", [] { return ZQexp(1000.0); }, 11, 0},
        {"exp -1000 (underflow to 0)", [] { return ZQexp(-1000.0); }, 0, 0.0},
        {"exp 0", [] { return ZQexp(0.0); }, 0, 1.0},
        {"fabs", [] { return ZQfabs(-2.5); }, 0, 2.5},
        {"atan2", [] { return ZQatan2(1.0, 1.0) * 4.0; }, 0, 3.141592653589793},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A throw skips the assignment, so the value is compared only for calls that returned.
        double result = -12345.0;
        EXPECT_EQ(codeOf([&] { result = c.call(); }), c.code);
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(result, c.value);
        }
    }
}

TEST(ZQMath, MemoryWrappers) {
    char destination[4] = {'a', 'b', 'c', 'd'};
    const char source[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    // Five bytes do not fit in four; the refusal must come before any copying, so abcd survives.
    EXPECT_EQ(codeOf([&] { ZQmemcpy(destination, sizeof destination, source, 5); }), 9);
    EXPECT_EQ(std::memcmp(destination, "abcd", 4), 0); // nothing copied
    EXPECT_EQ(codeOf([&] { ZQmemcpy(destination, sizeof destination, source, 4); }), 0);
    EXPECT_EQ(std::memcmp(destination, "1234", 4), 0);
    EXPECT_EQ(codeOf([&] { ZQmemcpy(nullptr, 4, source, 4); }), 9);
    // Source and destination overlap: the first three bytes, 123, move up by one and leave 1123.
    EXPECT_EQ(codeOf([&] { ZQmemmove(destination + 1, 3, destination, 3); }), 0);
    EXPECT_EQ(std::memcmp(destination, "1123", 4), 0);
    EXPECT_EQ(codeOf([&] { ZQmemmove(destination, 2, source, 3); }), 9);
    EXPECT_EQ(codeOf([&] { ZQmemset(destination, 'z', 4); }), 0);
    EXPECT_EQ(std::memcmp(destination, "zzzz", 4), 0);
    EXPECT_EQ(codeOf([&] { ZQmemset(nullptr, 0, 4); }), 9);
    // A null pointer is refused for 4 bytes but accepted when there are none to set.
    EXPECT_EQ(codeOf([&] { ZQmemset(nullptr, 0, 0); }), 0);
}

TEST(ZQMath, DisabledDebugServices) {
    char buffer[8] = "keep";
    // These calls return 0 and write nothing, so the buffer keeps its text and callers can't rely
    // on any output.
    EXPECT_EQ(CZQ_GetCurrentTime(), 0);
    EXPECT_EQ(CZQ_strcpy(buffer, 8, "label"), 0);
    EXPECT_EQ(CZQ_sprintf(buffer, "%d", 5), 0);
    EXPECT_EQ(CZQ_printf("%s", "x"), 0);
    EXPECT_STREQ(buffer, "keep");
}
