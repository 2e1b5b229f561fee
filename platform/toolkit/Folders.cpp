/*
 * Works out the folders the application uses, from environment variables with fixed fallbacks.
 * Several functions also create the folder they name. The temporary folder goes through
 * makePrivate and may come back empty, while the preferences and cache folders are returned
 * whether or not creation worked.
 */
#include "Folders.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace qlr::Folders {
namespace {

QString envFolder(const char* name, const QString& fallbackBelowHome) {
    const QByteArray v = qgetenv(name);
    // A relative value is ignored like an unset one, since it would depend on the current
    // directory.
    if (!v.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(v)))
        return QDir::cleanPath(QString::fromLocal8Bit(v));
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackBelowHome);
}

// A private folder must be ours and closed to others, or an attacker could have prepared it.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The mask 077 covers all group and other bits: 0700 passes, 0750 does not. lstat makes a
    // symlink fail the folder test.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString makePrivate(const QString& path) {
    // ensureFolder accepts an existing folder without looking at its owner or mode, so the second
    // check is needed.
    if (!ensureFolder(path, 0700) || !isPrivateFolder(path))
        return {};
    return path;
}

} // namespace

QString applicationId() {
    return QStringLiteral("com.velmora.Quillora");
}
QString applicationName() {
    return QStringLiteral("Quillora");
}
QString applicationVersion() {
    return QStringLiteral("5.1.0");
}

QString applicationTemporaryFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return makePrivate(QString::fromLocal8Bit(runtime) + QStringLiteral("/Quillora"));
    // The user id keeps users apart in the shared /tmp: id 1000 gets /tmp/Quillora-1000.
    return makePrivate(QStringLiteral("/tmp/Quillora-%1").arg(::getuid()));
}

QString preferencesFolder() {
    return envFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString applicationPreferencesFolder() {
    const QString path = preferencesFolder() + QStringLiteral("/Quillora");
    ensureFolder(path, 0700);
    return path;
}

QString makerCachesFolder() {
    const QString path = envFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/Velmora");
    ensureFolder(path, 0700);
    return path;
}

QString picturesFolder() {
    const QString p = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return p.isEmpty() ? QDir::homePath() + QStringLiteral("/Pictures") : p;
}

QString dataFolder() {
    const QByteArray over = qgetenv("QUILLORA_DATA_DIR");
    // The override is taken without testing that the folder exists, unlike the installed folder
    // below.
    if (!over.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(over));
    const QString installed = QStringLiteral(QUILLORA_INSTALL_DATADIR);
    if (QFileInfo(installed).isDir())
        return installed;
    return QStringLiteral(QUILLORA_DATA_STAGE);
}

QString pushScanEventFolder() {
    return QStringLiteral("/tmp");
}

} // namespace qlr::Folders
