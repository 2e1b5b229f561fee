/*
 * Loads and saves dictionaries kept as property-list files. The reader hands the bytes to
 * PropertyList and accepts the result only when its root is a map; an existing regular file that
 * fails this is renamed out of the way. The writer encodes first and then replaces the file
 * atomically.
 */
#include "SetwrightFiles.h"

#include "AtomicFile.h"
#include "PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace qlr::SetwrightFiles {
namespace {

QString moveAside(const QString& path) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        // The first try is the bare stem, then stem-2, stem-3 and so on up to stem-999, for
        // several damaged copies within one second.
        const QString candidate = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (renameNoReplace(path, candidate))
            return candidate;
        // Another number helps only when the name was taken; other errors would repeat.
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

ReadResult readDictionary(const QString& path, QVariantMap& out, QString* backupPath) {
    out.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return ReadResult::Missing;
    QFile file(path);
    QVariant value;
    if (info.isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        if (!bytes.isEmpty())
            value = PropertyList::fromData(bytes);
    }
    // An unopened, empty or unparsable file leaves value invalid, so one check covers them all.
    if (value.typeId() == QMetaType::QVariantMap) {
        out = value.toMap();
        return ReadResult::Read;
    }
    const QString backup = info.isFile() ? moveAside(path) : QString();
    if (backupPath)
        *backupPath = backup;
    return ReadResult::Damaged;
}

bool writeDictionary(const QString& path, const QVariantMap& dict, QString* error) {
    const QByteArray bytes = PropertyList::toData(dict, PropertyList::Format::Xml, error);
    if (bytes.isEmpty())
        return false;
    return writeFileAtomically(path, bytes, error, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace qlr::SetwrightFiles
