/*
 * Small file-system steps that other code builds on: replacing a file in one move, claiming a
 * name, renaming without overwriting and making a folder. Each leaves the deciding check to the
 * kernel or to QSaveFile.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qlr {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Set on the temporary file, so the new file already has these permissions when it appears
    // under path.
    file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool createFileExclusively(const QString& path, int mode) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    // The kernel tests and renames in one step, leaving no gap in which another process could take
    // the name.
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0;
}

bool ensureFolder(const QString& path, int mode) {
    QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    const QString parent = info.absolutePath();
    if (parent != path && !QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // EEXIST means someone made the entry since the check above; the last line decides whether it
    // is a folder. The chmod restores bits that the umask took from mkdir: 0770 under umask 022
    // would give 0750.
    if (::mkdir(native.constData(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return false;
    ::chmod(native.constData(), static_cast<mode_t>(mode));
    // A fresh QFileInfo is needed because info may hold cached answers from before.
    return QFileInfo(path).isDir();
}

} // namespace qlr
