/*
 * Creates and frees the heap-allocated mutex; a failed allocation returns 1 and leaves the
 * caller's pointer null, so later enter and leave calls do nothing instead of locking.
 */
#include "CriticalSectionAPI.h"

#include <new>

int InitializeCriticalSectionAPI(CriticalSectionAPI** region) {
    if (!region)
        return 1;
    *region = new (std::nothrow) CriticalSectionAPI;
    return *region ? 0 : 1;
}

void EnterCriticalSectionAPI(CriticalSectionAPI* region) {
    if (region)
        region->mutex.lock();
}

void LeaveCriticalSectionAPI(CriticalSectionAPI* region) {
    if (region)
        region->mutex.unlock();
}

void DeleteCriticalSectionAPI(CriticalSectionAPI** region) {
    if (!region || !*region)
        return;
    delete *region;
    *region = nullptr;
}
