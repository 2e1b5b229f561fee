/*
 * Stores two process ids as eight raw bytes in this machine's byte order, so that running
 * instances can find each other. The public functions work out the path, take a lock on its
 * sibling file and then go through readSlots and writeSlots. Those two helpers take no lock
 * themselves, so a new caller must hold one across the whole read and write.
 */
#include "mfpUtilPID.h"

#include "AtomicFile.h"
#include "FileLock.h"
#include "Folders.h"
#include "MFPGlobal.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr OSErr kFileNotFound = -43;
constexpr OSErr kIOError = -36;

// Every read and update of the process info file holds a lock on this file beside it.
QString lockPathFor(const QString& path) {
    // The lock has its own file because a rename puts a new file at the data path, and a lock on
    // the old one would no longer keep out those who open the new one.
    return path.isEmpty() ? QString() : path + QStringLiteral(".lock");
}

// Both ids are zeroed first and filled only from a complete eight bytes, so after an error the
// caller sees 0, 0 and not half a record.
OSErr readSlots(const QString& path, int32_t ids[2]) {
    ids[0] = ids[1] = 0;
    if (path.isEmpty())
        return kFileNotFound;
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, which is
    // reported like a missing file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return kFileNotFound;
    unsigned char buffer[8];
    size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got < sizeof buffer)
        return kFileNotFound;
    std::memcpy(ids, buffer, sizeof buffer);
    return 0;
}

OSErr writeSlots(const QString& path, const int32_t ids[2]) {
    if (path.isEmpty())
        return kIOError;
    const QByteArray bytes(reinterpret_cast<const char*>(ids), 8);
    return qlr::writeFileAtomically(path, bytes, nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
               ? OSErr(0)
               : kIOError;
}

} // namespace

namespace qlr {
QString pidInfoPath() {
    const QString folder = Folders::applicationTemporaryFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/process info");
}
} // namespace qlr

OSErr mfp_Util_ReadPID_INFO(int32_t* normalPid, int32_t* pushScanPid) {
    int32_t ids[2];
    const QString path = qlr::pidInfoPath();
    OSErr err;
    {
        const qlr::FileLock lock(lockPathFor(path), qlr::FileLock::Mode::Shared);
        err = readSlots(path, ids);
    }
    if (normalPid)
        *normalPid = ids[0];
    if (pushScanPid)
        *pushScanPid = ids[1];
    return err;
}

OSErr mfp_Util_ReadPID_INFO(uint32_t* normalPid, uint32_t* pushScanPid) {
    int32_t a = 0, b = 0;
    const OSErr err = mfp_Util_ReadPID_INFO(&a, &b);
    if (normalPid)
        *normalPid = static_cast<uint32_t>(a);
    if (pushScanPid)
        *pushScanPid = static_cast<uint32_t>(b);
    return err;
}

int mfp_Util_OverwritePID_INFO(int32_t pid) {
    const QString path = qlr::pidInfoPath();
    const qlr::FileLock lock(lockPathFor(path));
    if (!lock.held())
        return kIOError;
    int32_t ids[2];
    readSlots(path, ids); // a missing or short file starts from zeros
    // With 100, 0 stored, launch mode 1 and pid 200, the file becomes 100, 200 and the result is
    // 2; a later pid 0 in that mode clears the slot and gives 1.
    ids[gMFPGlobal.LaunchMode == 1 ? 1 : 0] = pid;
    if (writeSlots(path, ids) != 0)
        return kIOError;
    return (ids[0] != 0 ? 1 : 0) + (ids[1] != 0 ? 1 : 0);
}

OSErr mfp_Util_WritePID_INFO(int32_t normalPid, int32_t pushScanPid) {
    const QString path = qlr::pidInfoPath();
    const qlr::FileLock lock(lockPathFor(path));
    if (!lock.held())
        return kIOError;
    const int32_t ids[2] = {normalPid, pushScanPid};
    return writeSlots(path, ids);
}
