/*
 * Wraps C memory and maths functions so that the checked ones raise CZQException instead of
 * running into undefined behaviour or returning a NaN. ZQpow and ZQexp clear the error state, make
 * the call and then let mathFailed judge the outcome. ZQatan2, ZQcos, ZQsin and ZQfabs pass
 * straight through, so a NaN argument comes back as NaN.
 */
#include "ZQMath.h"

#include "CZQException.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>

namespace {

[[noreturn]] void fail(CZQException::CZQEx_t code) {
    throw CZQException(code);
}

// A domain error, a pole or an overflow of the last maths call; an underflow to 0 is a result.
bool mathFailed(double result) {
    // ERANGE counts only with an infinite result: exp(1000) fails, while exp(-1000) gives 0 and
    // passes.
    return errno == EDOM || (errno == ERANGE && std::isinf(result)) || std::isnan(result) ||
           std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

// errno and the floating-point flags are sticky, so a leftover from earlier code would make a good
// result look failed.
void clearMathError() {
    errno = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace

void* ZQmemcpy(void* destination, std::size_t destinationSize, const void* source, std::size_t count) {
    if (count > destinationSize)
        fail(CZQException::ZQEX_OTHER);
    // Tested before the pointers, so null is accepted when there is nothing to copy.
    if (count == 0)
        return destination;
    if (!destination || !source)
        fail(CZQException::ZQEX_OTHER);
    return std::memcpy(destination, source, count);
}

void* ZQmemmove(void* destination, std::size_t destinationSize, const void* source, std::size_t count) {
    if (count > destinationSize)
        fail(CZQException::ZQEX_OTHER);
    if (count == 0)
        return destination;
    if (!destination || !source)
        fail(CZQException::ZQEX_OTHER);
    return std::memmove(destination, source, count);
}

void* ZQmemset(void* destination, int value, std::size_t count) {
    if (count == 0)
        return destination;
    if (!destination)
        fail(CZQException::ZQEX_OTHER);
    return std::memset(destination, value, count);
}

double ZQlog(double x) {
    // The negated comparison is also true for NaN, which x <= 0.0 would let through.
    if (!(x > 0.0))
        fail(CZQException::ZQEX_MATH);
    return std::log(x);
}

double ZQpow(double x, double y) {
    if (std::isnan(x) || std::isnan(y))
        fail(CZQException::ZQEX_MATH);
    clearMathError();
    const double r = std::pow(x, y);
    if (mathFailed(r))
        fail(CZQException::ZQEX_MATH);
    return r;
}

double ZQexp(double x) {
    if (std::isnan(x))
        fail(CZQException::ZQEX_MATH);
    clearMathError();
    const double r = std::exp(x);
    if (mathFailed(r))
        fail(CZQException::ZQEX_MATH);
    return r;
}

double ZQsqrt(double x) {
    // Refuses NaN as well as negatives; zero passes.
    if (!(x >= 0.0))
        fail(CZQException::ZQEX_MATH);
    return std::sqrt(x);
}

double ZQatan2(double y, double x) {
    return std::atan2(y, x);
}

double ZQcos(double x) {
    return std::cos(x);
}

double ZQsin(double x) {
    return std::sin(x);
}

double ZQfabs(double x) {
    return std::fabs(x);
}

int CZQ_GetCurrentTime() {
    return 0;
}

int CZQ_strcpy(char*, int, const char*) {
    return 0;
}

int CZQ_sprintf(char*, const char*, ...) {
    return 0;
}

int CZQ_printf(const char*, ...) {
    return 0;
}
