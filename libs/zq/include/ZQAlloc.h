#pragma once

#include "ZQExport.h"

// The engine allocator. Every engine block goes through it; an exhausted heap is CZQException 2.

// Null for size 0; else a new block; throws CZQException 2 when none can be had.
ZQ_EXPORT void* ZQAlloc(unsigned long size);
// A null pointer behaves as ZQAlloc(size). Otherwise the block is resized (contents kept, may move);
// on failure it throws CZQException 2 and the old block is untouched. Size 0 with a block is refused
// with CZQException 3 (the block stays valid) rather than freeing it behind the caller's back.
ZQ_EXPORT void* ZQReAlloc(void* pointer, unsigned long size);
// Releases a block of ZQAlloc/ZQReAlloc; null is allowed.
ZQ_EXPORT void ZQFree(void* pointer);
