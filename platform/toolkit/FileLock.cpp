/*
 * Takes a flock in the constructor and gives it up by closing the descriptor in the destructor.
 */
#include "FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qlr {

FileLock::FileLock(const QString& lockPath, Mode mode) {
    if (lockPath.isEmpty())
        return;
    const QByteArray native = QFile::encodeName(lockPath);
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return;
    const int operation = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
    // flock blocks until its turn comes; a signal can interrupt the wait, which is then started
    // again.
    while (::flock(fd_, operation) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace qlr
