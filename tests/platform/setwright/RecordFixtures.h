#pragma once

#include "PrinterPrefRecord.h"

#include <memory>

// Records with a distinct value in every field, so that a lost or swapped field shows.
namespace qlr::test {
void fillScanInfo(ScanInfo& info, int seed);
void fillAction(ScanActionInfo& action, int seed);
std::unique_ptr<PrinterPrefRecord> makeFilledRecord(int seed);
} // namespace qlr::test
