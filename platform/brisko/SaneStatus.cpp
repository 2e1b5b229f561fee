/*
 * Three switches turn a SANE status into an open result, an error detail or the way a run ends,
 * each with a default for statuses it does not list.
 */
#include "SaneStatus.h"

#include "BriskoTypes.h"

namespace qlr::brisko {

int openResultFor(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_GOOD:
        return kNoErr;
    case SANE_STATUS_DEVICE_BUSY:
        return kResultBusy;
    case SANE_STATUS_JAMMED:
        return kResultPaperJam;
    case SANE_STATUS_COVER_OPEN:
        return kResultCoverOpen;
    case SANE_STATUS_INVAL:
    case SANE_STATUS_IO_ERROR:
    case SANE_STATUS_UNSUPPORTED:
        return kResultCannotOpen;
    // Also takes statuses that are no open failure by nature, such as NO_DOCS or CANCELLED.
    default:
        return kResultNoDriver;
    }
}

int detailFor(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_JAMMED:
        return kDetailPaperJam;
    case SANE_STATUS_COVER_OPEN:
        return kDetailCoverOpen;
    case SANE_STATUS_IO_ERROR:
        return kDetailIOError;
    default:
        return kDetailDeviceError;
    }
}

// EOF and NO_DOCS count as a normal end; the caller must handle a cancel it asked for itself,
// since a device may answer one with another status.
RunEnd runEndFor(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_GOOD:
    case SANE_STATUS_EOF:
    case SANE_STATUS_NO_DOCS:
        return RunEnd::Finished;
    case SANE_STATUS_CANCELLED:
        return RunEnd::Cancelled;
    default:
        return RunEnd::Failed;
    }
}

} // namespace qlr::brisko
