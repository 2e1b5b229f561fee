/*
 * Creates and destroys the working set and the parameter state in blocks from the engine
 * allocator. Running out of memory becomes an error code on the owner, when one is passed, and a
 * null return, while other exceptions reach the caller. Each pointer must go back through its
 * matching exit function, which runs the destructor by hand before ZQFree, as placement new
 * requires.
 */
#include "CZQ.h"
#include "CZQParam.h"

#include "CZQParamPrv.h"
#include "CZQWorkingSet.h"
#include "ZQAlloc.h"

#include <new>

namespace {

// Constructs T in an engine block; the block is released when the constructor throws.
template <typename T> T* makeInEngineBlock() {
    void* block = ZQAlloc(sizeof(T));
    try {
        return new (block) T();
    } catch (...) {
        ZQFree(block);
        throw;
    }
}

template <typename T> void destroyEngineBlock(T* object) {
    if (!object)
        return;
    object->~T();
    ZQFree(object);
}

} // namespace

CZQWorkingSet* CZQ_Init(CZQ* zq) {
    try {
        return makeInEngineBlock<CZQWorkingSet>();
    } catch (const CZQException& e) {
        // Only the memory code falls through to the error store below, as std::bad_alloc does.
        if (e.code != CZQException::ZQEX_MEMORY)
            throw;
    } catch (const std::bad_alloc&) {
    }
    if (zq)
        zq->SetErrorCode(ZQ_ERR_MEMORY);
    return nullptr;
}

void CZQ_Exit(void* workingSet) {
    destroyEngineBlock(static_cast<CZQWorkingSet*>(workingSet));
}

CZQParamPrv* CZQ_ParamInit(CZQParam* param) {
    try {
        return makeInEngineBlock<CZQParamPrv>();
    } catch (const CZQException& e) {
        if (e.code != CZQException::ZQEX_MEMORY)
            throw;
    } catch (const std::bad_alloc&) {
    }
    if (param)
        param->result = ZQ_ERR_MEMORY;
    return nullptr;
}

void CZQ_ParamExit(void* prv) {
    destroyEngineBlock(static_cast<CZQParamPrv*>(prv));
}
