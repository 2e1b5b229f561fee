#pragma once

#include <mutex>

// A critical region shared by the threads of the process: entered with an unbounded wait, never
// entered twice by one caller. Every function accepts a missing region.
struct CriticalSectionAPI {
    std::mutex mutex;
};

int InitializeCriticalSectionAPI(CriticalSectionAPI** region);
void EnterCriticalSectionAPI(CriticalSectionAPI* region);
void LeaveCriticalSectionAPI(CriticalSectionAPI* region);
void DeleteCriticalSectionAPI(CriticalSectionAPI** region);

// Holds a region for a scope.
class CriticalSectionHold {
public:
    explicit CriticalSectionHold(CriticalSectionAPI* region) : held(region) { EnterCriticalSectionAPI(held); }
    ~CriticalSectionHold() { LeaveCriticalSectionAPI(held); }
    CriticalSectionHold(const CriticalSectionHold&) = delete;
    CriticalSectionHold& operator=(const CriticalSectionHold&) = delete;

private:
    CriticalSectionAPI* held;
};
