/*
 * Finds the installed desktop entry that opens a MIME type by reading the XDG text files anew on
 * each call; nothing is cached. A lookup goes through the mimeapps.list files first, configuration
 * folders before data folders, and then through the cache and the entries of each data folder. An
 * id taken from a list counts only when desktopFilePath finds its file, so a default that was
 * uninstalled gives way to the next candidate. Unreadable files act like empty ones.
 */
#include "DefaultApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QTextStream>

namespace qlr {
namespace {

// The fallback applies only when the variable is unset. A variable set to an empty string or to
// relative paths alone yields no folders.
QStringList envFolders(const char* name, const QString& fallback) {
    QStringList out;
    for (const QString& f :
         qEnvironmentVariable(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(f))
            out << QDir::cleanPath(f);
    }
    return out;
}

// Unset, empty and relative values all fail the absolute-path test and give the folder below the
// home directory.
QString envFolder(const char* name, const QString& belowHome) {
    const QString v = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(v) ? QDir::cleanPath(v) : QDir::homePath() + QLatin1Char('/') + belowHome;
}

// The raw value of key in [group] of a desktop-style file; null when absent.
QString groupValue(const QString& path, const QString& group, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each header decides anew, so a key of the same name in another group is not picked
            // up.
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign, so the value may contain more of them; a line that
        // starts with one has no key and is skipped. The first match wins.
        if (inGroup && eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// A list value ("a;b;" → a, b).
QStringList groupValues(const QString& path, const QString& group, const QString& key) {
    return groupValue(path, group, key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

QStringList DefaultApplication::configFolders() {
    // The user's folder comes first, which lets a personal choice override the system-wide ones.
    QStringList folders{envFolder("XDG_CONFIG_HOME", QStringLiteral(".config"))};
    folders << envFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    return folders;
}

QStringList DefaultApplication::applicationFolders() {
    QStringList folders{envFolder("XDG_DATA_HOME", QStringLiteral(".local/share"))};
    folders << envFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (QString& f : folders)
        f += QStringLiteral("/applications");
    return folders;
}

QString DefaultApplication::desktopFilePath(const QString& desktopId) {
    // Refusing slashes keeps the id a bare file name, so the paths built from it cannot climb out
    // of the applications folder.
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')) ||
        !desktopId.endsWith(QLatin1String(".desktop")))
        return {};
    for (const QString& folder : applicationFolders()) {
        const QString path = folder + QLatin1Char('/') + desktopId;
        if (QFileInfo(path).isFile())
            return path;
        // "vendor-app.desktop" may also live as vendor/app.desktop.
        const qsizetype dash = desktopId.indexOf(QLatin1Char('-'));
        // Only the first dash is split: "a-b-c.desktop" is tried as a/b-c.desktop and not as
        // a/b/c.desktop.
        if (dash > 0) {
            const QString nested =
                folder + QLatin1Char('/') + desktopId.left(dash) + QLatin1Char('/') + desktopId.mid(dash + 1);
            if (QFileInfo(nested).isFile())
                return nested;
        }
    }
    return {};
}

QString DefaultApplication::desktopIdForMimeType(const QString& mimeType) {
    if (mimeType.isEmpty())
        return {};
    QStringList lists;
    for (const QString& f : configFolders())
        lists << f + QStringLiteral("/mimeapps.list");
    for (const QString& f : applicationFolders())
        lists << f + QStringLiteral("/mimeapps.list");
    for (const QString& list : lists) {
        for (const QString& id : groupValues(list, QStringLiteral("Default Applications"), mimeType)) {
            if (!desktopFilePath(id).isEmpty())
                return id;
        }
    }
    // No default chosen: any installed entry that says it opens the type.
    for (const QString& folder : applicationFolders()) {
        const QStringList ids =
            groupValues(folder + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"), mimeType);
        for (const QString& id : ids) {
            if (!desktopFilePath(id).isEmpty())
                return id;
        }
        // Reached only when the folder's cache named no installed entry. Sorting by name makes the
        // choice the same on each run.
        const QStringList entries =
            QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& id : entries) {
            const QString path = folder + QLatin1Char('/') + id;
            if (groupValues(path, QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"))
                    .contains(mimeType) &&
                groupValue(path, QStringLiteral("Desktop Entry"), QStringLiteral("Hidden")) !=
                    QLatin1String("true"))
                return id;
        }
    }
    return {};
}

QString DefaultApplication::displayName(const QString& desktopId) {
    const QString path = desktopFilePath(desktopId);
    if (path.isEmpty())
        return {};
    const QString group = QStringLiteral("Desktop Entry");
    const QString locale = QLocale().name(); // "de_DE"
    // For de_DE the keys tried are Name[de_DE], then Name[de], then the plain Name.
    for (const QString& key : {QStringLiteral("Name[%1]").arg(locale),
                               QStringLiteral("Name[%1]").arg(locale.section(QLatin1Char('_'), 0, 0))}) {
        const QString localized = groupValue(path, group, key);
        if (!localized.isEmpty())
            return localized;
    }
    return groupValue(path, group, QStringLiteral("Name"));
}

QString DefaultApplication::mimeTypeForExtension(const QString& extension) {
    if (extension.isEmpty())
        return {};
    // Matching by extension looks at the name alone, so "file.pdf" need not exist. An unknown
    // extension yields Qt's default type, which is turned into an empty string.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QString() : type.name();
}

} // namespace qlr
