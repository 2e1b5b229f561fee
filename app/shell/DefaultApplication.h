#pragma once

#include <QString>
#include <QStringList>

namespace qlr {

// The desktop's choice of application for a kind of file, from the freedesktop MIME defaults:
// mimeapps.list in the XDG config and data folders, then the desktop entries' own MimeType lists.
class DefaultApplication {
public:
    // The desktop-entry id ("org.example.Viewer.desktop") that opens files of the MIME type; empty
    // when none is installed.
    static QString desktopIdForMimeType(const QString& mimeType);
    // The entry's display name (Name, localized when the entry has the locale's), empty when the
    // entry is not installed.
    static QString displayName(const QString& desktopId);
    // The MIME type of a file extension without its dot; empty when the extension is unknown.
    static QString mimeTypeForExtension(const QString& extension);

private:
    static QStringList configFolders();
    static QStringList applicationFolders();
    static QString desktopFilePath(const QString& desktopId);
};

} // namespace qlr
