/*
 * Wraps the C heap so that exhaustion arrives as a CZQException; a null result means that zero
 * bytes were requested.
 */
#include "ZQAlloc.h"

#include "CZQException.h"

#include <cstdlib>

void* ZQAlloc(unsigned long size) {
    if (size == 0)
        return nullptr;
    void* block = std::malloc(size);
    if (!block)
        throw CZQException(CZQException::ZQEX_MEMORY);
    return block;
}

void* ZQReAlloc(void* pointer, unsigned long size) {
    if (!pointer)
        return ZQAlloc(size);
    // realloc(p, 0) may free the block; refusing keeps the caller's block valid.
    if (size == 0)
        throw CZQException(CZQException::ZQEX_PARAMETER);
    // On failure realloc leaves the old block allocated, so the caller still owns it when the
    // exception arrives.
    void* block = std::realloc(pointer, size);
    if (!block)
        throw CZQException(CZQException::ZQEX_MEMORY);
    return block;
}

void ZQFree(void* pointer) {
    std::free(pointer);
}
