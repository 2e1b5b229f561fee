/*
 * Finds a shared library on disk, checks who could have changed it, and calls two C functions in
 * it. load() runs the ownership check, opens the library and looks up both functions; the object
 * keeps the handle and the pointers until its destructor closes the library. Until load() has
 * succeeded, the calling methods answer false.
 */
#include "Tallyport.h"

#include "TallyportPlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/stat.h>

namespace qlr {
namespace {

bool fail(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}

bool rootOwnedClosed(const struct stat& st, bool allowSticky) {
    if (st.st_uid != 0)
        return false;
    // Mode 0755 passes here and 0775 does not. A folder with mode 1777 passes through the line
    // below, but only when allowSticky is set.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    // Others may add their own entries to a sticky folder but not replace root's.
    return allowSticky && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

} // namespace

QString Tallyport::installedFolder() {
    return QStringLiteral(QUILLORA_INSTALL_PLUGINDIR);
}

QString Tallyport::fileName() {
    return QStringLiteral("Tallyport.so");
}

Tallyport::Tallyport(QString folder) : folder_(std::move(folder)) {}

Tallyport::~Tallyport() {
    if (handle_)
        ::dlclose(handle_);
}

bool Tallyport::isTrustedLocation(const QString& folder, const QString& file, QString* why) {
    if (!QDir::isAbsolutePath(folder))
        return fail(why, QStringLiteral("plug-in folder is not an absolute path"));
    // Cleaning removes dot-dot parts and doubled slashes, so that the climb below goes through
    // real parents and ends at the root.
    const QString clean = QDir::cleanPath(folder);
    struct stat st {};
    const QString path = clean + QLatin1Char('/') + file;
    // lstat looks at the entry itself, so a symlink is refused by the regular-file test instead of
    // being followed.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return fail(why, QStringLiteral("no plug-in at %1").arg(path));
    if (!S_ISREG(st.st_mode))
        return fail(why, QStringLiteral("%1 is not a regular file").arg(path));
    if (!rootOwnedClosed(st, false))
        return fail(why, QStringLiteral("%1 is not owned by root or is writable by others").arg(path));
    // The folder itself must be closed; the folders above it may be sticky (like /tmp).
    QString dir = clean;
    bool first = true;
    while (true) {
        if (::lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return fail(why, QStringLiteral("%1 is not a folder").arg(dir));
        if (!rootOwnedClosed(st, !first))
            return fail(why, QStringLiteral("%1 is not owned by root or is writable by others").arg(dir));
        if (dir == QLatin1String("/"))
            break;
        // /usr/lib/plugins is followed by /usr/lib, /usr and /, each checked in turn; the root is
        // checked before the loop ends.
        dir = QFileInfo(dir).path();
        first = false;
    }
    return true;
}

bool Tallyport::load(QString* why) {
    if (handle_)
        return true;
    if (!isTrustedLocation(folder_, fileName(), why))
        return false;
    // Built from the same cleaned folder and name that were just checked.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder_) + QLatin1Char('/') + fileName());
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps the
    // plug-in's symbols out of the lookup for other libraries.
    void* handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail(why, QString::fromLocal8Bit(::dlerror()));
    void* supported = ::dlsym(handle, TALLYPORT_IS_SUPPORTED_SYMBOL);
    void* write = ::dlsym(handle, TALLYPORT_WRITE_APP_INFO_SYMBOL);
    if (!supported || !write) {
        ::dlclose(handle);
        return fail(why, QStringLiteral("the plug-in lacks its functions"));
    }
    // The members are set only after both lookups succeed, so a non-null handle_ means both
    // function pointers can be called.
    handle_ = handle;
    isSupported_ = supported;
    writeAppInfo_ = write;
    return true;
}

bool Tallyport::isSupported() const {
    if (!handle_)
        return false;
    return reinterpret_cast<TallyportIsSupportedFunction>(isSupported_)() != 0;
}

bool Tallyport::writeAppInfoWithContents(const QString& contents, const QString& name, int option) const {
    if (!handle_)
        return false;
    // The named arrays keep the UTF-8 bytes alive for the whole call.
    const QByteArray c = contents.toUtf8();
    const QByteArray n = name.toUtf8();
    return reinterpret_cast<TallyportWriteAppInfoFunction>(writeAppInfo_)(c.constData(), n.constData(),
                                                                          option) != 0;
}

} // namespace qlr
