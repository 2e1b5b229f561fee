#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace qlr {

// One entry of the device database: a property-list file of the database folder.
struct DeviceDatabaseFile {
    QString dbName; // the file name without ".plist"
    QVariantMap root;
};

// The usable entries of the database folder in name order: every "*.plist" file whose root is a
// dictionary with a "Device" dictionary that names its "PLATEN" data source. The file names of the
// others go to *skipped. The model list and the device-button event matcher both read it here, so
// they always agree on what an entry is.
std::vector<DeviceDatabaseFile> readDeviceDatabase(const QString& folder, QStringList* skipped = nullptr);

} // namespace qlr
