/*
 * Grows and cuts a list of separately allocated records, so a reference from appendCleared
 * survives later appends and ends when truncate drops its record.
 */
#include "PrinterPrefList.h"

int PrinterPrefList::append(const PrinterPrefRecord& record) {
    records_.push_back(std::make_unique<PrinterPrefRecord>(record));
    return size() - 1;
}

PrinterPrefRecord& PrinterPrefList::appendCleared() {
    records_.push_back(std::make_unique<PrinterPrefRecord>());
    return *records_.back();
}

void PrinterPrefList::truncate(int count) {
    if (count >= 0 && count < size())
        records_.resize(static_cast<std::size_t>(count));
}
