#pragma once

#include <QString>
#include <QVariant>

namespace qlr {

// Reading and writing the store's property-list files with the same rules everywhere.
namespace SetwrightFiles {

enum class ReadResult { Read, Missing, Damaged };

// Reads a file whose root must be a dictionary. A file that exists but does not parse (or is
// empty, or holds another root) is moved aside to a new "<name>.damaged-<stamp>" beside it, so
// nothing the user had is lost, and Damaged is answered with *backupPath set.
ReadResult readDictionary(const QString& path, QVariantMap& out, QString* backupPath = nullptr);

// Writes the dictionary as an XML property list: temporary file, flush, rename; owner-only.
bool writeDictionary(const QString& path, const QVariantMap& dict, QString* error = nullptr);

} // namespace SetwrightFiles
} // namespace qlr
