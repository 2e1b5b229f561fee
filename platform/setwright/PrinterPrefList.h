#pragma once

#include "PrinterPrefRecord.h"

#include <memory>
#include <vector>

// The device records of gMFPGlobal (printerPrefHandle), one after another. A record is large (about
// half a megabyte), so each lives on the heap and the list moves only pointers.
// Thread contract: main thread.
class PrinterPrefList {
public:
    int size() const { return static_cast<int>(records_.size()); }
    PrinterPrefRecord& at(int index) { return *records_.at(static_cast<std::size_t>(index)); }
    const PrinterPrefRecord& at(int index) const { return *records_.at(static_cast<std::size_t>(index)); }
    // Appends a copy and answers its index.
    int append(const PrinterPrefRecord& record);
    // Appends a cleared record and answers it.
    PrinterPrefRecord& appendCleared();
    void truncate(int count);

private:
    std::vector<std::unique_ptr<PrinterPrefRecord>> records_;
};
