/*
 * Turns failures into the numeric codes callers understand. Code inside the layer throws,
 * trapPalimpErrors catches at the boundary, logs the message and returns a code, and
 * writeErrorFromErrno picks the code for a failed system call.
 */
#include "PalimpError.h"

#include <QtGlobal>

#include <qpdf/QPDFExc.hh>

#include <cerrno>
#include <new>

namespace qlr {

PalimpError::PalimpError(OSErr code, const QString& what)
    : std::runtime_error(what.toStdString()), m_code(code) {}

OSErr trapPalimpErrors(const char* context, const std::function<void()>& fn) {
    try {
        fn();
        return palimp::kNoErr;
    } catch (const PalimpError& e) {
        qWarning("%s: %s", context, e.what());
        return e.code();
    } catch (const QPDFExc& e) {
        // The specific handlers must stay above std::exception, their common base, or it would
        // swallow them and their codes.
        qWarning("%s: %s", context, e.what());
        return palimp::kBadFile;
    } catch (const std::bad_alloc&) {
        qWarning("%s: out of memory", context);
        return palimp::kOutOfMemory;
    } catch (const std::exception& e) {
        qWarning("%s: %s", context, e.what());
        return palimp::kBadFile;
    } catch (...) {
        qWarning("%s: unknown failure", context);
        return palimp::kIOError;
    }
}

OSErr writeErrorFromErrno(int err) {
    switch (err) {
    // A used-up quota counts as a full disk.
    case ENOSPC:
    case EDQUOT:
        return palimp::kDiskFull;
    case EIO:
        return palimp::kIOError;
    default:
        return palimp::kCannotWrite;
    }
}

} // namespace qlr
