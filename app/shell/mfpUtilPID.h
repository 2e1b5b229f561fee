#pragma once

#include "FourCC.h"

#include <QString>

#include <cstdint>

// The process-information file "process info" in the application's temporary folder: two 32-bit
// process ids, the normal instance (slot 0) and the device-button instance (slot 1), 0 for none.
// Instances starting together may update it at once: every change is a read-modify-write under an
// exclusive lock on a lock file beside it, and the file is replaced whole by a rename, so a reader
// never sees half a file and no update is lost.

namespace qlr {
// The file's path; empty when the temporary folder cannot be made private.
QString pidInfoPath();
} // namespace qlr

// Both ids (zeroed first); -43 when the file is missing or shorter than 8 bytes.
OSErr mfp_Util_ReadPID_INFO(int32_t* normalPid, int32_t* pushScanPid);
OSErr mfp_Util_ReadPID_INFO(uint32_t* normalPid, uint32_t* pushScanPid);
// Writes pid into this launch's slot (slot 1 in launch mode 1, else 0), starting from zeros when
// the file is missing; the number of non-zero slots afterwards, or -36 when the write failed.
int mfp_Util_OverwritePID_INFO(int32_t pid);
// Writes both ids; 0, or -36 when the write failed.
OSErr mfp_Util_WritePID_INFO(int32_t normalPid, int32_t pushScanPid);
