/*
 * Sets the default debug file name and appends timing marks at the end of the list, so they stay
 * in call order.
 */
#include "CZQDebug.h"

#include "ZQMath.h"

#include <cstring>

CZQDebug::CZQDebug() {
    std::memset(fileName, 0, sizeof fileName);
    std::strcpy(fileName, "cfdp_debug_param.csv");
}

void CZQDebug::AddTimeMark(const char* label) {
    CZQDebugTime mark{};
    mark.time = CZQ_GetCurrentTime();
    CZQ_strcpy(mark.text, static_cast<int>(sizeof mark.text), label);
    times.InsertAt(times.GetSize(), mark);
}
