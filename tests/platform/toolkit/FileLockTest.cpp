/*
 * Checks that FileLock holds a lock on a file for as long as the object lives. A second open of
 * the same file, through othersCouldLock, plays the part of another process.
 */
#include "FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another open of the lock file could take the lock right now (flock locks belong to the
// open file, so this conflicts with a FileLock of the same process).
bool othersCouldLock(const QString& path, int operation) {
    // Opened without O_CREAT, so a missing lock file also gives false. The tests therefore assert
    // held() before they rely on a false answer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes the probe return at once where it would otherwise wait for the test's own
    // lock. Closing the descriptor gives up whatever the probe took.
    const bool got = ::flock(fd, operation | LOCK_NB) == 0;
    ::close(fd);
    return got;
}

} // namespace

TEST(FileLock, ExclusiveKeepsOthersOutUntilReleased) {
    QTemporaryDir dir;
    const QString path = dir.filePath("counts.lock");
    {
        qlr::FileLock lock(path);
        ASSERT_TRUE(lock.held());
        EXPECT_FALSE(othersCouldLock(path, LOCK_SH));
        EXPECT_FALSE(othersCouldLock(path, LOCK_EX));
    }
    // True also shows that the lock file is still there after release.
    EXPECT_TRUE(othersCouldLock(path, LOCK_EX));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(FileLock, SharedLetsReadersInAndWritersWait) {
    QTemporaryDir dir;
    const QString path = dir.filePath("info.lock");
    qlr::FileLock first(path, qlr::FileLock::Mode::Shared);
    qlr::FileLock second(path, qlr::FileLock::Mode::Shared);
    ASSERT_TRUE(first.held());
    ASSERT_TRUE(second.held());
    EXPECT_FALSE(othersCouldLock(path, LOCK_EX));
}

TEST(FileLock, RefusesASymlinkAndAMissingFolder) {
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere");
    const QString link = dir.filePath("trap.lock");
    // The target does not exist. Opening through the link with creation allowed would make it,
    // which the check on the target below would reveal.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(qlr::FileLock(link).held());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(qlr::FileLock(dir.filePath("no/such/x.lock")).held());
    EXPECT_FALSE(qlr::FileLock(QString()).held());
}
