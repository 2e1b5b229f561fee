#pragma once

#include "ZQExport.h"

#include <cstddef>

// Memory and maths wrappers of the engine: they report size and domain errors as CZQException.

// Copies count bytes when count <= destinationSize, else throws 9 and copies nothing.
ZQ_EXPORT void* ZQmemcpy(void* destination, std::size_t destinationSize, const void* source,
                         std::size_t count);
// As ZQmemcpy, the areas may overlap.
ZQ_EXPORT void* ZQmemmove(void* destination, std::size_t destinationSize, const void* source,
                          std::size_t count);
// Fills count bytes; a null destination throws 9.
ZQ_EXPORT void* ZQmemset(void* destination, int value, std::size_t count);

ZQ_EXPORT double ZQlog(double x);           // x <= 0 (or NaN): 11
ZQ_EXPORT double ZQpow(double x, double y); // domain, pole or overflow: 11
ZQ_EXPORT double ZQexp(double x);           // overflow: 11
ZQ_EXPORT double ZQsqrt(double x);          // x < 0 (or NaN): 11
ZQ_EXPORT double ZQatan2(double y, double x);
ZQ_EXPORT double ZQcos(double x);
ZQ_EXPORT double ZQsin(double x);
ZQ_EXPORT double ZQfabs(double x);

// Debug services; disabled in this engine: the time is 0 and no text is produced.
ZQ_EXPORT int CZQ_GetCurrentTime();
ZQ_EXPORT int CZQ_strcpy(char* destination, int size, const char* source);
ZQ_EXPORT int CZQ_sprintf(char* buffer, const char* format, ...);
ZQ_EXPORT int CZQ_printf(const char* format, ...);
