#pragma once

#include "CZQClassArray.h"
#include "CZQDebugImage.h"
#include "CZQDebugTime.h"

// The timing marks of the engine state. The time source is disabled (0) and labels are not copied; the
// marks are kept until the owner is destroyed and nothing reads or writes them out.
class CZQDebug {
public:
    CZQDebug();
    CZQDebug(const CZQDebug&) = delete;
    CZQDebug& operator=(const CZQDebug&) = delete;
    virtual ~CZQDebug() = default;

    void AddTimeMark(const char* label);
    int GetTimeMarkCount() const { return times.GetSize(); }

    CZQClassArray<CZQDebugTime, 256> times;
    CZQClassArray<CZQDebugImage, 256> images; // destroyed first
    char fileName[256];
};
