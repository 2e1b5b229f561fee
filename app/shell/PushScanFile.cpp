/*
 * Finds the event file a scan button left in the last seconds, decodes it and hands the result out
 * through plain buffers. GetPushScanFile calls findPushScanEvent, which derives candidate file
 * names from the clock, newest first. Each candidate passes through readEventFile, the
 * property-list checks, matchDevice and decodeEventData. A candidate that fails at any stage is
 * skipped, so a bad newer file does not hide a good older one. Results are built in local objects
 * and copied to the caller only at the end.
 */
#include "PushScanFile.h"

#include "DeviceDatabase.h"
#include "Folders.h"
#include "PropertyList.h"
#include "Str255.h"

#include <QFile>
#include <QVariantMap>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qlr {
namespace {

// The limit itself is excluded: a file of 65536 bytes is refused, one of 65535 is read.
constexpr qint64 kMaxEventFileBytes = 64 * 1024;
constexpr int kSearchSeconds = 20;

// One database file reduced to what matching needs. hasDeviceName keeps a missing name apart from
// an empty one, because the two are matched by different rules.
struct DatabaseEntry {
    QString twainDSName;
    QString deviceName;
    bool hasDeviceName = false;
    bool network = false;
};

// Every database file yields an entry, even one without a "Device" dictionary. Such an entry has
// empty names and cannot match, since matchDevice compares it with a text that starts with
// "Velmora ".
std::vector<DatabaseEntry> readDatabase(const QString& folder) {
    std::vector<DatabaseEntry> entries;
    for (const DeviceDatabaseFile& file : readDeviceDatabase(folder)) {
        const QVariantMap d = file.root.value(QStringLiteral("Device")).toMap();
        DatabaseEntry e;
        e.twainDSName = d.value(QStringLiteral("PLATEN")).toString();
        const QVariant devName = d.value(QStringLiteral("DeviceName"));
        // Only a real string counts as a name. A value of another type leaves hasDeviceName false,
        // so the entry is matched by its data-source name instead.
        if (devName.typeId() == QMetaType::QString) {
            e.hasDeviceName = true;
            e.deviceName = devName.toString();
        }
        const QVariant network = d.value(QStringLiteral("Network"));
        if (network.isValid())
            e.network = network.toBool();
        entries.push_back(e);
    }
    return entries;
}

// The data-source name of the first entry that matches the event's device, empty when none does.
QString matchDevice(const std::vector<DatabaseEntry>& entries, const QString& deviceName, bool isNetwork) {
    const QString vendorName = QStringLiteral("Velmora ") + deviceName;
    for (const DatabaseEntry& e : entries) {
        if (e.network != isNetwork)
            continue;
        // An entry with a device name is judged by that name alone; its data-source name is not
        // tried when the names differ. For the device "X1", an entry without a device name must
        // have the data-source name "Velmora X1".
        if (e.hasDeviceName) {
            // The fallback keeps a match from returning an empty text, which the caller takes as
            // no match.
            if (e.deviceName == deviceName)
                return e.twainDSName.isEmpty() ? vendorName : e.twainDSName;
        } else if (e.twainDSName == vendorName) {
            return e.twainDSName;
        }
    }
    return {};
}

// Both ends are included, hence the + 1: from 5 to 30 tests 26 bytes, up to the last one of the
// record.
bool allZero(const uint8_t* r, int from, int to) {
    return std::all_of(r + from, r + to + 1, [](uint8_t b) { return b == 0; });
}

} // namespace

PushScanSource PushScanSource::defaults() {
    PushScanSource s;
    s.eventFolder = Folders::pushScanEventFolder();
    s.databaseFolder = Folders::dataFolder() + QStringLiteral("/Database");
    s.now = [] { return QDateTime::currentDateTime(); };
    return s;
}

QByteArray readEventFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps a FIFO planted under the name from hanging the start.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat st {};
    // The checks look at the open descriptor, not at the path, so the file checked is the very
    // file read below, even if the name is replaced in between.
    const bool trusted =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::getuid() || st.st_uid == 0) &&
        (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && st.st_size > 0 && st.st_size < kMaxEventFileBytes;
    if (trusted) {
        bytes.resize(static_cast<qsizetype>(st.st_size));
        qsizetype got = 0;
        // One read may deliver less than asked for, so the loop goes on until the buffer is full.
        // An interrupted call is repeated; end of file or another error stops the loop, and
        // truncate then cuts the buffer to the bytes received.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes;
}

// Leaves path and dsName to the caller. On false the event is unchanged, because it is written
// only once an interpretation has been chosen.
bool decodeEventData(const QByteArray& data, const QString& dsName, PushScanEvent& event) {
    PushScanSettings record{};
    uint8_t* r = record.bytes();
    if (dsName.startsWith(QStringLiteral("Loomwell"))) {
        // The short layout is 31 bytes; shorter data is refused rather than read past its end.
        if (data.size() < static_cast<qsizetype>(sizeof record))
            return false;
        std::memcpy(r, data.constData(), sizeof record);
        event.scanType = 0;
        event.eventType = r[1];
        event.documentType = 0;
        event.settings = record;
        return true;
    }
    if (data.isEmpty())
        return false;
    // The last byte of the data is left out: 31 bytes of data fill record bytes 0 to 29, and it
    // takes 32 to fill all 31. Whatever is not filled stays zero from the initialisation, which
    // the tests below rely on for short data.
    const auto n = std::min<qsizetype>(data.size() - 1, static_cast<qsizetype>(sizeof record));
    std::memcpy(r, data.constData(), static_cast<size_t>(n));
    // Byte 4 is tested before byte 0, so a record with 1 in both is read by this branch.
    if (r[4] == 1) {
        if (allZero(r, 5, 30)) {
            event.scanType = 1, event.eventType = 1, event.documentType = 6;
        } else if (r[5] != 0) {
            event.scanType = -1, event.eventType = -1, event.documentType = -1;
        } else {
            // Byte 0 carries two values: 0x62 gives scan type 2 and document type 6.
            event.scanType = r[0] & 15, event.eventType = r[1], event.documentType = r[0] >> 4;
        }
    } else if (r[0] == 1) {
        // The test starts at byte 2 because byte 0 is the 1 just found. Byte 1 is not tested
        // either; with the rest zero, the event type is 1 whatever byte 1 holds.
        if (allZero(r, 2, 30)) {
            event.scanType = 1, event.eventType = 1, event.documentType = 6;
        } else if (r[5] != 0) {
            event.scanType = -1, event.eventType = -1, event.documentType = -1;
        } else {
            event.scanType = 1, event.eventType = r[1], event.documentType = 0;
        }
    } else {
        // No interpretation fits: the event cannot be run, so it is not taken as found.
        return false;
    }
    event.settings = record;
    return true;
}

bool findPushScanEvent(const PushScanSource& source, PushScanEvent& event) {
    if (source.eventFolder.isEmpty())
        return false;
    // The clock is read once, so all candidate names count back from the same moment and no second
    // is skipped or tried twice.
    const QDateTime now = source.now ? source.now() : QDateTime::currentDateTime();
    for (int back = 0; back < kSearchSeconds; ++back) {
        // With the clock at 12:00:05 the names run from ...120005 back to ...115946, which is 20
        // candidates.
        const QDateTime when = now.addSecs(-back);
        const QString path = source.eventFolder + QStringLiteral("/QRPS.") +
                             when.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".plist");
        const QByteArray bytes = readEventFile(path);
        if (bytes.isEmpty())
            continue;
        const QVariant root = PropertyList::fromData(bytes);
        if (root.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = root.toMap();
        if (map.value(QStringLiteral("FileID")).toString() != QStringLiteral("VelmoraVK_PushScan"))
            continue;
        const QString deviceName = map.value(QStringLiteral("DeviceName")).toString();
        if (deviceName.isEmpty())
            continue;
        const bool isNetwork =
            map.value(QStringLiteral("Connection")).toString() == QStringLiteral("Network");
        // The database is read only for a file that has already passed the identity checks, since
        // most seconds have no file at all.
        const QString dsName = matchDevice(readDatabase(source.databaseFolder), deviceName, isNetwork);
        if (dsName.isEmpty())
            continue;
        const QVariant data = map.value(QStringLiteral("EventData"));
        if (data.typeId() != QMetaType::QByteArray)
            continue;
        // A fresh object for each candidate keeps a failed one from leaving traces in the caller's
        // event.
        PushScanEvent decoded;
        if (!decodeEventData(data.toByteArray(), dsName, decoded))
            continue;
        decoded.path = path;
        decoded.dsName = dsName;
        event = decoded;
        return true;
    }
    return false;
}

} // namespace qlr

int GetPushScanFile(const qlr::PushScanSource& source, char* pathOut, char* dsNameOut, int* scanType,
                    int* eventType, int* documentType, PushScanSettings* settingsOut) {
    // All outputs are required; a single null pointer ends the call before any file is looked at.
    if (!pathOut || !dsNameOut || !scanType || !eventType || !documentType || !settingsOut)
        return 0;
    qlr::PushScanEvent event;
    if (!qlr::findPushScanEvent(source, event))
        return 0;
    const QByteArray path = QFile::encodeName(event.path);
    // A path that does not fit the buffer whole would name another file.
    if (path.size() > 255)
        return 0;
    qlr::copyUtf8ToBuffer({path.constData(), static_cast<size_t>(path.size())}, pathOut, 256);
    qlr::copyTextToBuffer(event.dsName, dsNameOut, 100);
    *scanType = event.scanType;
    *eventType = event.eventType;
    *documentType = event.documentType;
    *settingsOut = event.settings;
    return 1;
}

int GetPushScanFile(char* pathOut, char* dsNameOut, int* scanType, int* eventType, int* documentType,
                    PushScanSettings* settingsOut) {
    return GetPushScanFile(qlr::PushScanSource::defaults(), pathOut, dsNameOut, scanType, eventType,
                           documentType, settingsOut);
}
