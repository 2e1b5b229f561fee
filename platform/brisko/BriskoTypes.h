#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>

// What the scanning layer reports for a stored page.
struct QLR_DOCUMENT_INFO {
    int32_t SourceType;        // feeder type the page came from: 0 platen, 1 feeder, 2 film
    int32_t CustomRendered;    // non-zero when the layer corrected the page itself (never here)
    int32_t FaceDetectedCount; // faces found by the layer (none: it runs no detector)
};
static_assert(sizeof(QLR_DOCUMENT_INFO) == 12);

// Called on the layer's scan thread. param: for event 3 a `const QString*` holding the page file's
// absolute path, valid during the call (copy it to keep it); for event 6 a `const int*` with the detail
// code; otherwise null. context is the one given to Scan. Return 0.
using ScanEventCallback = int (*)(int imageID, int event, void* param, void* context);

namespace qlr::brisko {

// Scan events.
enum Event : int {
    kEventPageStored = 3,
    kEventFinished = 4,
    kEventCancelled = 5,
    kEventError = 6,
    kEventNoPaper = 7, // a notice: the run still ends with event 4, 5 or 6
};

// Result codes of OpenScanner and Scan (read as 16-bit values).
enum Result : int {
    kNoErr = 0,
    kResultNoDriver = 2,        // no data-source name, or the layer could not start SANE
    kResultCannotOpen = 3,      // no such device, or it does not answer
    kResultPaperJam = 7,        // the device reports a jam when opened
    kResultCoverOpen = 16,      // the device reports an open cover when opened
    kResultNotOpen = 20,        // Scan before OpenScanner
    kResultNotSupported = 21,   // the device cannot scan from the requested source
    kResultNoFolder = 22,       // no folder for the pages, or it cannot be made
    kResultDeviceError = 23,    // the device refused its settings
    kResultCancelledByUser = 5, // the option dialog was cancelled
    kResultBusy = 516,
};

// Detail codes of event 6.
enum Detail : int {
    kDetailPaperJam = 7,
    kDetailIOError = 8,    // the device reported an I/O error or vanished
    kDetailNoResponse = 9, // the device sent nothing for the stall limit
    kDetailCoverOpen = 16,
    kDetailDeviceError = 18, // any other status of the device
    kDetailWriteFailed = 19, // a page could not be stored (full disk, unwritable folder)
    kDetailPageLimit = 20,   // 1000 pages in one run
};

constexpr int kMaxPagesPerRun = 1000;

// A rectangle in tenths of a millimetre, in the order the settings records keep it.
struct ScanRect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};

// One call recorded by the layer's log (setters, open, scan, close) with the values it got.
struct Call {
    QString name;
    QVariantList args;
    QString toString() const; // "SetSize(9, none)"
    bool operator==(const Call&) const = default;
};

} // namespace qlr::brisko
