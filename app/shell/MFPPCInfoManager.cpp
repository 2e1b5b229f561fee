/*
 * Keeps a list of identifier and value pairs in step with a property list on disk and turns it
 * into an XML report for a plug-in. Counting reads, changes and rewrites the whole file under a
 * lock: cuntUpPCInfo reloads the list, raises one entry and saves everything. creatALMFile reloads
 * too, so the report includes what other instances have saved. The static functions forward to one
 * shared object, which is created on first use.
 */
#include "MFPPCInfoManager.h"

#include "AtomicFile.h"
#include "FileLock.h"
#include "Folders.h"
#include "PropertyList.h"
#include "Tallyport.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>
#include <QVersionNumber>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kId = QStringLiteral("ALMID");
const QString kCount = QStringLiteral("ALMCount");
const QString kFirstTime = QStringLiteral("FirstTime");
const QString kVersion = QStringLiteral("Version");
constexpr qint64 kMaxCount = 0xFFFF;
// In bytes, 1048576. A larger file is not read, and the list starts afresh.
constexpr qint64 kMaxFileSize = 1 << 20;

MFPPCInfoManager* gShared = nullptr;

// Identifiers become element names of the report, so only plain names are counted.
bool isPlainName(const QString& id) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    // XML reserves names that begin with "xml" in any letter case, so an identifier such as
    // "XmlExport" is refused.
    return name.match(id).hasMatch() && !id.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

QVariantMap entry(const QString& id, const QVariant& value) {
    return {{kId, id}, {kCount, value}};
}

// The counter folder must be ours and closed to others; an older wide-open folder of ours is closed.
bool privateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    // lstat does not follow links, so a symbolic link fails the directory test even when it points
    // to a folder of ours. A missing folder fails as well; it is not created here.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // The mask picks the group and other bits: 0755 leaves 055 and triggers the chmod, 0700 leaves
    // 0 and passes.
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

MFPPCInfoManager* MFPPCInfoManager::sharedMFPPCInfoManager() {
    if (!gShared)
        gShared = new MFPPCInfoManager;
    return gShared;
}

void MFPPCInfoManager::cuntUPPCInfo(const QString& identifier, int count) {
    sharedMFPPCInfoManager()->cuntUpPCInfo(identifier, count);
}

void MFPPCInfoManager::setCountStop(bool stop) {
    sharedMFPPCInfoManager()->stopCounting(stop);
}

bool MFPPCInfoManager::endPCInfoProcess() {
    return sharedMFPPCInfoManager()->creatALMFile();
}

MFPPCInfoManager::MFPPCInfoManager(QString pluginFolder) : mPluginFolder(std::move(pluginFolder)) {
    loadCountFile();
}

MFPPCInfoManager::~MFPPCInfoManager() {
    // Without this the next shared call would return a dangling pointer. A separately built store
    // leaves the shared one alone.
    if (gShared == this)
        gShared = nullptr;
}

QString MFPPCInfoManager::defaultPluginFolder() {
    return qlr::Tallyport::installedFolder();
}

QString MFPPCInfoManager::countPath() const {
    return qlr::Folders::makerCachesFolder() + QLatin1Char('/') + qlr::Folders::applicationId() +
           QStringLiteral(".plist");
}

QVariantList MFPPCInfoManager::newList() const {
    // Version 5.1.2 is stored as "5.1.0": the third number is always written as 0. Text that does
    // not parse gives "0.0.0".
    const QVersionNumber v = QVersionNumber::fromString(qlr::Folders::applicationVersion());
    const QString bundleVersion = QStringLiteral("%1.%2").arg(v.majorVersion()).arg(v.minorVersion());
    return {entry(kFirstTime, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
            entry(kVersion, QStringLiteral("%1.0").arg(bundleVersion))};
}

void MFPPCInfoManager::loadCountFile() {
    const QString path = countPath();
    const QFileInfo info(path);
    QVariant root;
    if (info.isFile() && !info.isSymLink() && info.size() <= kMaxFileSize)
        root = qlr::PropertyList::readFile(path);
    // A missing, linked, oversized or unreadable file ends up here. The new list exists in memory
    // only, until the next count is written.
    if (root.typeId() != QMetaType::QVariantList) {
        mPCInfoList = newList();
        return;
    }
    // Entries that are no {identifier, value} pair cannot be counted or reported: drop them.
    QVariantList list;
    for (const QVariant& v : root.toList()) {
        const QVariantMap m = v.toMap();
        // The value may be of any type because the first entries hold text and the counters hold
        // numbers.
        if (m.value(kId).typeId() == QMetaType::QString && m.contains(kCount))
            list.append(entry(m.value(kId).toString(), m.value(kCount)));
    }
    mPCInfoList = list;
}

bool MFPPCInfoManager::writeCountFile() {
    const QString path = countPath();
    if (!privateFolder(QFileInfo(path).path()))
        return false;
    const QByteArray bytes = qlr::PropertyList::toData(mPCInfoList);
    // Stops before the write, so a failed conversion leaves the existing file as it was.
    if (bytes.isEmpty())
        return false;
    return qlr::writeFileAtomically(path, bytes, nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void MFPPCInfoManager::cuntUpPCInfo(const QString& identifier, int count) {
    // FirstTime and Version sit in the same list but hold text; counting them would replace a date
    // or version with a number.
    if (mIsStop || identifier.isEmpty() || identifier == kFirstTime || identifier == kVersion ||
        !isPlainName(identifier))
        return;
    const QString path = countPath();
    // Nothing, not even the lock file, goes into a folder that is not ours alone.
    if (!privateFolder(QFileInfo(path).path()))
        return;
    // Another instance may have counted meanwhile.
    const qlr::FileLock lock(path + QStringLiteral(".lock"));
    // The reload has to happen under the lock, which is held until the function returns. If two
    // instances both read 5 before either wrote, both would store 6 and one use would be lost.
    loadCountFile();
    bool found = false;
    for (QVariant& v : mPCInfoList) {
        QVariantMap m = v.toMap();
        if (m.value(kId).toString() != identifier)
            continue;
        // A negative count adds nothing. The sum is 64 bits wide, so 65530 plus 10 gives 65540
        // without overflow and is then cut to 65535.
        const qint64 sum = m.value(kCount).toLongLong() + qMax(count, 0);
        m[kCount] = qMin(sum, kMaxCount);
        // m is a copy, so the list changes only through this assignment.
        v = m;
        found = true;
        break;
    }
    if (!found)
        mPCInfoList.append(entry(identifier, qBound<qint64>(0, qint64(count), kMaxCount)));
    writeCountFile();
}

QString MFPPCInfoManager::creatXMLString(const QString& reportName) const {
    const QString application = QStringLiteral("Application");
    QString xml = QStringLiteral("<%1 NAME=\"Mac%2\">").arg(application, reportName.toHtmlEscaped());
    for (const QVariant& v : mPCInfoList) {
        const QVariantMap m = v.toMap();
        const QString id = m.value(kId).toString();
        // Loading does not check names, so an entry in the file that would break the XML is left
        // out here.
        if (!isPlainName(id))
            continue;
        if (id == kFirstTime || id == kVersion) {
            xml += QStringLiteral("<%1>%2</%1>").arg(id, m.value(kCount).toString().toHtmlEscaped());
        } else {
            // Counters are written as four upper-case hex digits: 26 becomes 001A and 65535
            // becomes FFFF. Clamping also covers out-of-range values from the file, which would
            // not fit the four digits.
            const qint64 n = qBound<qint64>(0, m.value(kCount).toLongLong(), kMaxCount);
            xml += QStringLiteral("<%1>%2</%1>")
                       .arg(id, QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper());
        }
    }
    xml += QStringLiteral("</%1>").arg(application);
    return xml;
}

bool MFPPCInfoManager::creatALMFile() {
    qlr::Tallyport plugin(mPluginFolder);
    // Ends before the counter file is read again when the plug-in cannot be loaded or declines.
    if (!plugin.load() || !plugin.isSupported())
        return false;
    const QString pluginName = pluginNameFor(productName());
    loadCountFile();
    return plugin.writeAppInfoWithContents(creatXMLString(reportNameFor(pluginName)), pluginName, 0);
}

QString MFPPCInfoManager::productName() {
    const QVersionNumber v = QVersionNumber::fromString(qlr::Folders::applicationVersion());
    return QStringLiteral("%1 %2.%3")
        .arg(qlr::Folders::applicationName())
        .arg(v.majorVersion())
        .arg(v.minorVersion());
}

QString MFPPCInfoManager::pluginNameFor(const QString& executableName) {
    QString name = executableName;
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('.'));
    return name;
}

QString MFPPCInfoManager::reportNameFor(const QString& pluginName) {
    // "Quillora 5.1" becomes the plug-in name "Quillora51" and, without the two version digits,
    // the report name "Quillora". Names of two characters or fewer give an empty string.
    return pluginName.left(qMax(0, pluginName.size() - 2));
}
