/*
 * Loads the property lists of one folder and keeps those with the expected structure, reporting
 * the names of the rest.
 */
#include "DeviceDatabase.h"

#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>

namespace qlr {

std::vector<DeviceDatabaseFile> readDeviceDatabase(const QString& folder, QStringList* skipped) {
    std::vector<DeviceDatabaseFile> entries;
    // An empty path would make QDir search the current directory.
    if (folder.isEmpty())
        return entries;
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.plist")}, QDir::Files, QDir::Name)) {
        const QVariant v = PropertyList::readFile(fi.absoluteFilePath());
        const QVariant device = v.toMap().value(QStringLiteral("Device"));
        // toMap() turns other types into an empty map, so the root's type is tested separately.
        if (v.typeId() != QMetaType::QVariantMap || device.typeId() != QMetaType::QVariantMap ||
            device.toMap().value(QStringLiteral("PLATEN")).typeId() != QMetaType::QString) {
            if (skipped)
                skipped->append(fi.fileName());
            continue;
        }
        // Only the last suffix is cut: "a.b.plist" becomes "a.b".
        entries.push_back({fi.completeBaseName(), v.toMap()});
    }
    return entries;
}

} // namespace qlr
