#pragma once

#include "FourCC.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace qlr {

// Result codes of the PDF layer: 0 or an operating-system file error the callers already know how
// to show.
namespace palimp {
constexpr OSErr kNoErr = 0;
constexpr OSErr kDiskFull = -34;      // dskFulErr
constexpr OSErr kIOError = -36;       // ioErr
constexpr OSErr kBadFile = -39;       // eofErr: not a PDF, corrupt or truncated, undecodable picture
constexpr OSErr kFileNotFound = -43;  // fnfErr
constexpr OSErr kParamError = -50;    // paramErr
constexpr OSErr kPermission = -54;    // permErr: encrypted input, or no right to read
constexpr OSErr kOutOfMemory = -108;  // memFullErr
constexpr OSErr kBusy = -47;          // fBsyErr: a multi-page PDF is already open
constexpr OSErr kNotOpen = -51;       // rfNumErr: no multi-page PDF is open
constexpr OSErr kCannotWrite = -1010; // the destination cannot be written
} // namespace palimp

// Thrown inside the layer; turned into a code at the edge by trapPalimpErrors.
class PalimpError : public std::runtime_error {
public:
    PalimpError(OSErr code, const QString& what);
    OSErr code() const { return m_code; }

private:
    OSErr m_code;
};

// Runs fn and maps what it throws (ours, qpdf's, allocation failures) to a code; never lets an
// exception out. The message of a failure goes to the log with the given context.
OSErr trapPalimpErrors(const char* context, const std::function<void()>& fn);

// The code for an errno value met while writing.
OSErr writeErrorFromErrno(int err);

} // namespace qlr
