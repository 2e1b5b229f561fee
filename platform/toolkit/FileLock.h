#pragma once

#include <QString>

namespace qlr {

// Holds an advisory flock on a lock file for its lifetime, so that our own processes take turns at
// a read-modify-write of a file they share. The lock file is created owner-only when missing and is
// never reached through a symlink; held() is false when it could not be opened or locked.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    explicit FileLock(const QString& lockPath, Mode mode = Mode::Exclusive);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace qlr
