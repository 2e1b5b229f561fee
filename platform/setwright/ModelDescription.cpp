/*
 * Answers what a scanner can do by joining property-list database entries with the devices SANE
 * reports. setDatabaseFolder() must run first: it loads the entries, then probes, and probing ties
 * each matching device to one entry and sorts the devices by priority. One device is current, and
 * the option and size queries read its entry and capabilities, which are derived on first use and
 * cached in the device. List getters fill a caller's buffer and return a count, with a negative
 * result when the device or source is missing.
 */
#include "ModelDescription.h"

#include "DeviceDatabase.h"
#include "Folders.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// Bounds every scan-type index into DeviceCapabilities::sources; validSource() checks against it.
constexpr int kNumSources = qlr::DeviceCapabilities::kNumSources;

// One database file after parsing. Devices refer to entries by index, so the entry vector must not
// be reordered or rebuilt while devices from an earlier probe are still listed.
struct Entry {
    QString dbName; // file name without ".plist"
    QVariantMap root;
    QString model;
    QStringList match; // SANE name prefixes; "*" matches every device
    // Lower numbers sort first; 100 also applies when the file gives no priority.
    int priority = 100;
    bool generic = false;
};

// One reported device together with the entry it matched. The printer name is the key callers
// select by, and caps stays empty until capsOf() needs it.
struct Device {
    qlr::SaneDeviceInfo sane;
    // Index into Impl::entries. probe() stores matched devices only, so a listed device has a
    // valid index here.
    int entry = -1;
    QString printerName;
    QString modelName;
    bool isNetwork = false;
    QString address;
    std::optional<qlr::DeviceCapabilities> caps;
};

// Judges by the backend prefix of the SANE name alone; probe() also looks at the device type for
// backends not named here.
bool isNetworkName(const QString& name) {
    return name.startsWith(QLatin1String("net:")) || name.startsWith(QLatin1String("airscan:")) ||
           name.startsWith(QLatin1String("escl:"));
}

// The network address inside a SANE device name, where the backend puts one there.
QString addressOf(const QString& name) {
    // The host is the part between the first and second colon: "net:Office:plustek:usb" gives
    // "office". Lower case makes addresses comparable as plain text.
    if (name.startsWith(QLatin1String("net:"))) {
        const QString rest = name.mid(4);
        // A bracketed host contains colons itself, so it is cut at the closing bracket instead of
        // at the next colon. Without a closing bracket the address is empty.
        if (rest.startsWith(QLatin1Char('['))) {
            const int end = rest.indexOf(QLatin1Char(']'));
            return end > 0 ? rest.mid(1, end - 1).toLower() : QString();
        }
        return rest.section(QLatin1Char(':'), 0, 0).toLower();
    }
    // What follows the prefix is parsed as a URL, and its host part is the address.
    if (name.startsWith(QLatin1String("escl:"))) {
        const QUrl url(name.mid(5));
        return url.host().toLower();
    }
    // Other names, "airscan:" ones included, give an empty address, even though such a device
    // still counts as a network device.
    return {};
}

// Copies at most capacity values and returns how many fit. A null buffer is allowed and still gets
// the count; slots past the count are left as they were.
int copyOut(const std::vector<int>& list, int* buffer, int capacity) {
    const int n = std::min(static_cast<int>(list.size()), capacity);
    if (buffer)
        for (int i = 0; i < n; ++i)
            buffer[i] = list[static_cast<std::size_t>(i)];
    return n;
}

// Unlike the int version, this one writes zeros into the slots after the last code, so the buffer
// must really have room for capacity codes, however short the list is.
int copyOut(const std::vector<FourCC>& list, FourCC* buffer, int capacity) {
    const int n = std::min(static_cast<int>(list.size()), capacity);
    if (buffer) {
        for (int i = 0; i < capacity; ++i)
            buffer[i] = i < n ? list[static_cast<std::size_t>(i)] : 0;
    }
    return n;
}

// Text that converts to code 0 is dropped, because 0 marks an empty slot in the output buffers.
// The result can therefore be shorter than the stored list.
std::vector<FourCC> codes(const QVariant& v) {
    std::vector<FourCC> out;
    for (const QVariant& e : v.toList())
        if (const FourCC c = qlr::fourCCFromString(e.toString()))
            out.push_back(c);
    return out;
}

bool validSource(int scanType) {
    return scanType >= 0 && scanType < kNumSources;
}

} // namespace

// The state behind the public class. The lister and the reader are replaceable functions, so
// enumeration and option reading can be supplied from elsewhere; the defaults ask SANE.
struct ModelDescription::Impl {
    DeviceLister lister = [] { return qlr::listSaneDevices(); };
    OptionReader reader = [](const QString& n, std::vector<qlr::SaneOptionInfo>& o) {
        return qlr::readSaneOptions(n, o);
    };
    QString folder;
    QStringList skipped;
    std::vector<Entry> entries;
    std::vector<Device> devices; // in priority order
    // Index into devices, -1 when there is none. Because it is an index, it must be set again
    // whenever the devices are rebuilt or sorted.
    int current = -1;

    // The pointer goes into the devices vector and is valid only until the next probe.
    Device* cur() {
        return current >= 0 && current < static_cast<int>(devices.size()) ? &devices[current] : nullptr;
    }
    const Entry* entryOf(const Device* dev) const {
        return dev && dev->entry >= 0 ? &entries[static_cast<std::size_t>(dev->entry)] : nullptr;
    }
    // With no current device the map is empty, so a lookup by key falls back to its default
    // instead of needing its own check.
    QVariantMap entryRoot() { return cur() ? entryOf(cur())->root : QVariantMap(); }

    // Derives the capabilities once per device and keeps them. Even a plain query can thus trigger
    // an option read and change the device, so the first question about a device may be slow.
    const qlr::DeviceCapabilities& capsOf(Device& dev) {
        if (!dev.caps) {
            // The flag is set before the reader runs and the reader's result is not looked at: a
            // device that yields no options is not asked again until a new probe creates a fresh
            // record. Capabilities are then derived from whatever options are there.
            if (!dev.sane.optionsRead) {
                dev.sane.optionsRead = true;
                reader(dev.sane.name, dev.sane.options);
            }
            dev.caps = qlr::DeviceCapabilities::derive(entries[static_cast<std::size_t>(dev.entry)]
                                                           .root.value(QStringLiteral("Capabilities"))
                                                           .toMap(),
                                                       dev.sane.options);
        }
        return *dev.caps;
    }
    const qlr::DeviceCapabilities* caps() {
        Device* dev = cur();
        return dev ? &capsOf(*dev) : nullptr;
    }
    // The common gate of the per-source queries: null when there is no device, when the scan type
    // is out of range, or when the source is not available. Callers turn null into their own "not
    // available" result.
    const qlr::SourceCapabilities* source(int scanType) {
        const qlr::DeviceCapabilities* c = caps();
        if (!c || !validSource(scanType) || !c->sources[scanType].available)
            return nullptr;
        return &c->sources[scanType];
    }

    void loadEntries();
    void probe();
    // Shared body of the option getters generated at the end of the file.
    int option(const char* name, int scanType, int* buffer, int* def);
};

void ModelDescription::Impl::loadEntries() {
    entries.clear();
    skipped.clear();
    for (const qlr::DeviceDatabaseFile& file : qlr::readDeviceDatabase(folder, &skipped)) {
        const QVariantMap& root = file.root;
        const QVariantMap device = root.value(QStringLiteral("Device")).toMap();
        Entry e;
        e.dbName = file.dbName;
        e.root = root;
        // The name is looked up in steps: "Model", then "DeviceName" inside "Device", then the
        // file name. The last step also catches a "Model" key that is present but empty.
        e.model = root.value(QStringLiteral("Model"), device.value(QStringLiteral("DeviceName"))).toString();
        e.match = root.value(QStringLiteral("Match")).toStringList();
        e.priority = root.value(QStringLiteral("Priority"), 100).toInt();
        // A "*" anywhere in the match list makes the entry generic, even beside named prefixes;
        // its devices then prefer the name SANE reports over the entry's own.
        e.generic = e.match.contains(QStringLiteral("*"));
        if (e.model.isEmpty())
            e.model = e.dbName;
        entries.push_back(std::move(e));
    }
}

// Rebuilds the device list from a new enumeration: match each device to an entry, name it, sort,
// then restore the selection. Cached capabilities and read options go away with the old list.
void ModelDescription::Impl::probe() {
    // The selection is remembered by printer name because the index means nothing after the
    // rebuild.
    const QString keep = cur() ? cur()->printerName : QString();
    devices.clear();
    current = -1;
    for (qlr::SaneDeviceInfo& s : lister()) {
        // The most specific entry wins: a named prefix before the generic entry.
        int best = -1;
        // Starting at -1 lets "*", which scores 0, beat no match at all. For a device "pixma:X",
        // "*" scores 0, "pixma" scores 5 and "epson" scores -1, so the "pixma" entry wins. On
        // equal scores the earlier entry stays, since only a greater length replaces it.
        int bestLength = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (const QString& m : entries[i].match) {
                const int length = m == QLatin1String("*") ? 0 : (s.name.startsWith(m) ? m.size() : -1);
                if (length > bestLength) {
                    bestLength = length;
                    best = static_cast<int>(i);
                }
            }
        }
        // A device that no entry claims is left out of the list, so without a generic entry
        // unknown models stay invisible to callers.
        if (best < 0)
            continue;
        Device dev;
        // The record is moved out of the lister's result; from here on it must be read through
        // dev.sane.
        dev.sane = std::move(s);
        dev.entry = best;
        const Entry& e = entries[static_cast<std::size_t>(best)];
        const QString saneModel = (dev.sane.vendor + QLatin1Char(' ') + dev.sane.model).trimmed();
        // A generic entry fits many models, so vendor and model from SANE name the device; the
        // entry's own name serves when SANE reports neither.
        dev.modelName = e.generic && !saneModel.isEmpty() ? saneModel : e.model;
        dev.isNetwork = isNetworkName(dev.sane.name) ||
                        dev.sane.type.contains(QLatin1String("network"), Qt::CaseInsensitive);
        dev.address = dev.isNetwork ? addressOf(dev.sane.name) : QString();
        // A network device is known by its model and address; a local one by its SANE name, so that
        // two identical local devices stay apart.
        dev.printerName = dev.isNetwork
                              ? dev.modelName
                              : dev.modelName + QStringLiteral(" (") + dev.sane.name + QLatin1Char(')');
        devices.push_back(std::move(dev));
    }
    // A stable sort keeps devices of equal priority in the order the lister gave them. With
    // priorities 100, 10, 100 the second device comes first and the other two keep their order.
    std::stable_sort(devices.begin(), devices.end(), [&](const Device& a, const Device& b) {
        return entries[static_cast<std::size_t>(a.entry)].priority <
               entries[static_cast<std::size_t>(b.entry)].priority;
    });
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (!keep.isEmpty() && devices[i].printerName == keep)
            current = static_cast<int>(i);
    // Until a caller chooses, the top-priority device answers.
    if (current < 0 && !devices.empty())
        current = 0;
}

// Options are numbered choices, so the buffer receives the indices themselves: a count of 3 gives
// 0, 1, 2. The result is -1 for an unavailable source, and a negative count from the capabilities
// is passed through; in both cases buffer and default stay untouched.
int ModelDescription::Impl::option(const char* name, int scanType, int* buffer, int* def) {
    if (!source(scanType))
        return -1;
    const qlr::OptionCapability o = caps()->option(QLatin1String(name));
    if (o.count < 0)
        return o.count;
    const int n = std::min(o.count, kMaxOptionEntries);
    for (int i = 0; buffer && i < n; ++i)
        buffer[i] = i;
    if (def)
        *def = o.defaultValue;
    return n;
}

ModelDescription::ModelDescription() : d(std::make_unique<Impl>()) {}
ModelDescription::~ModelDescription() = default;

// Takes effect at the next probe; devices already listed remain.
void ModelDescription::setDeviceLister(DeviceLister lister) {
    d->lister = std::move(lister);
}
// Devices whose options were already read keep them; the new reader serves later first reads.
void ModelDescription::setOptionReader(OptionReader reader) {
    d->reader = std::move(reader);
}
QStringList ModelDescription::skippedDatabaseFiles() const {
    return d->skipped;
}
QString ModelDescription::databaseFolderPath() const {
    return d->folder;
}

// Drops the old entries, devices and selection before any check, so a failure cannot leave devices
// that point into a missing database. As the selection is cleared too, the probe starts with the
// top-priority device. The result tells an unusable folder from a usable one with no matching
// device.
int ModelDescription::setDatabaseFolder() {
    d->folder = qlr::Folders::dataFolder() + QStringLiteral("/Database");
    d->entries.clear();
    d->devices.clear();
    d->current = -1;
    if (!QFileInfo(d->folder).isDir())
        return kErrNoDatabaseFolder;
    d->loadEntries();
    if (d->entries.empty())
        return kErrNoDatabaseFolder;
    d->probe();
    return d->devices.empty() ? kErrNoDevice : kNoErr;
}

// Selects the first device that uses the named entry. An empty name fits the first device, which
// is the top-priority one. On failure the earlier selection stays.
int ModelDescription::setDatabase(const Str255& databaseName) {
    const QString name = databaseName.toQString();
    for (std::size_t i = 0; i < d->devices.size(); ++i) {
        if (name.isEmpty() || d->entries[static_cast<std::size_t>(d->devices[i].entry)].dbName == name) {
            d->current = static_cast<int>(i);
            return kNoErr;
        }
    }
    return kErrNoDevice;
}

// The printer name must match exactly; an empty database name accepts any entry. On failure the
// earlier selection stays.
int ModelDescription::setDatabaseByPrinterName(const Str255& printerName, const Str255& databaseName) {
    const QString printer = printerName.toQString();
    const QString db = databaseName.toQString();
    for (std::size_t i = 0; i < d->devices.size(); ++i) {
        const Device& dev = d->devices[i];
        if (dev.printerName == printer &&
            (db.isEmpty() || d->entries[static_cast<std::size_t>(dev.entry)].dbName == db)) {
            d->current = static_cast<int>(i);
            return kNoErr;
        }
    }
    return kErrNotFound;
}

// Index 0 is the top priority because probe() sorts the list. This need not be the current device.
int ModelDescription::getTopPriorityPrinterName(Str255* printerName, Str255* modelName, Str255* dbFileName) {
    if (d->devices.empty())
        return kErrNoDevice;
    return getAvailablePrinterName(0, printerName, modelName, dbFileName, nullptr, nullptr);
}

int ModelDescription::getCurrentPrinterName(Str255* printerName) {
    Device* dev = d->cur();
    if (!dev)
        return kErrNoDevice;
    if (printerName)
        *printerName = Str255::fromQString(dev->printerName);
    return kNoErr;
}

// Gives the bare model, without the SANE name that a local device's printer name carries in
// parentheses.
int ModelDescription::getModelName(Str255* modelName) {
    Device* dev = d->cur();
    if (!dev)
        return kErrNoDevice;
    if (modelName)
        *modelName = Str255::fromQString(dev->modelName);
    return kNoErr;
}

// Prefers the "DeviceName" of the entry. A generic entry's name would not describe the real
// device, so there, and when the name is missing, the probed model name is used.
QString ModelDescription::getDeviceName() {
    Device* dev = d->cur();
    if (!dev)
        return {};
    const QString name = d->entryOf(dev)
                             ->root.value(QStringLiteral("Device"))
                             .toMap()
                             .value(QStringLiteral("DeviceName"))
                             .toString();
    return d->entryOf(dev)->generic || name.isEmpty() ? dev->modelName : name;
}

// Lists the models the database knows, one per line, whether or not such a device is connected.
QString ModelDescription::getScannerListString() {
    QStringList names;
    for (const Entry& e : d->entries)
        names.append(e.model);
    return names.join(QLatin1Char('\n'));
}

int ModelDescription::getNumberOfAvailablePrinters() {
    return static_cast<int>(d->devices.size());
}

// The index follows the priority order and is valid until the next probe. Each output pointer may
// be null, and a bad index leaves all of them untouched.
int ModelDescription::getAvailablePrinterName(int index, Str255* printerName, Str255* modelNameForPopupMenu,
                                              Str255* dbFileName, bool* isNetwork, Str255* macAddress) {
    if (index < 0 || index >= static_cast<int>(d->devices.size()))
        return kErrParam;
    const Device& dev = d->devices[static_cast<std::size_t>(index)];
    if (printerName)
        *printerName = Str255::fromQString(dev.printerName);
    // The menu text is the full printer name, so two local devices of the same model can be told
    // apart in a menu.
    if (modelNameForPopupMenu)
        *modelNameForPopupMenu = Str255::fromQString(dev.printerName);
    if (dbFileName)
        *dbFileName = Str255::fromQString(d->entries[static_cast<std::size_t>(dev.entry)].dbName);
    if (isNetwork)
        *isNetwork = dev.isNetwork;
    // This is the host taken from the SANE name, not a hardware address; it is empty for local
    // devices.
    if (macAddress)
        *macAddress = Str255::fromQString(dev.address);
    return kNoErr;
}

// Success means the printer was found, not that it has an address: a local device returns kNoErr
// with an empty string. When nothing is found the output is cleared, so no old address remains in
// it.
int ModelDescription::getMACAddressByPrinterName(Str255* macAddress, const Str255& printerName) {
    for (const Device& dev : d->devices) {
        if (dev.printerName == printerName.toQString()) {
            if (macAddress)
                *macAddress = Str255::fromQString(dev.address);
            return kNoErr;
        }
    }
    if (macAddress)
        macAddress->clear();
    return kErrNotFound;
}

// The same lookup by SANE device name, the name that getTwainDSName() hands out.
int ModelDescription::getMACAddressByDSName(Str255* macAddress, const Str255& dsName) {
    for (const Device& dev : d->devices) {
        if (dev.sane.name == dsName.toQString()) {
            if (macAddress)
                *macAddress = Str255::fromQString(dev.address);
            return kNoErr;
        }
    }
    if (macAddress)
        macAddress->clear();
    return kErrNotFound;
}

// Enumerates again with the entries already loaded and keeps the selection if a device with the
// same printer name is still there. It returns kNoErr even when no device is left, so callers have
// to check the number of printers. Device indices obtained earlier may no longer fit.
int ModelDescription::updateDBDescMACAddress() {
    if (d->entries.empty())
        return kErrNoDatabaseFolder;
    d->probe();
    return kNoErr;
}

int ModelDescription::getMACAddressByScanSelectPlist(Str255* macAddress) {
    // There is no scanner-selector application here; SANE itself lists the network devices.
    if (macAddress)
        macAddress->clear();
    return kErrNotFound;
}

// One SANE device serves all its sources, so the scan type is only checked for range; whether that
// source exists is a matter for queryAvaliableForScan().
int ModelDescription::getTwainDSName(int scanType, Str255* twainDSName) {
    Device* dev = d->cur();
    if (!dev || !validSource(scanType))
        return kErrNoDevice;
    if (twainDSName)
        *twainDSName = Str255::fromQString(dev->sane.name);
    return kNoErr;
}

// Returns the number of ids; without a device or the key this is 0 and the list becomes empty.
int ModelDescription::getMemCardProductIDList(QVariantList* list) {
    const QVariantList ids = d->entryRoot().value(QStringLiteral("MemCardProducts")).toList();
    if (list)
        *list = ids;
    return static_cast<int>(ids.size());
}

// Returns 1 when the help file exists, otherwise 0 with the outputs untouched.
int ModelDescription::getHelpFilePath(QString* path, QString* bookName) {
    const QVariantMap root = d->entryRoot();
    const QString rel = root.value(QStringLiteral("HelpFile")).toString();
    // The path is taken relative to the data folder, so one containing ".." is treated as no help
    // file.
    if (rel.isEmpty() || rel.contains(QLatin1String("..")))
        return 0;
    const QString full = qlr::Folders::dataFolder() + QLatin1Char('/') + rel;
    if (!QFileInfo(full).isFile())
        return 0;
    if (path)
        *path = full;
    if (bookName)
        *bookName = root.value(QStringLiteral("HelpBook")).toString();
    return 1;
}

// Looks the device up by both names instead of using the current one, so a caller can ask about a
// printer without selecting it. Unused slots are 0, and codes beyond the array size are dropped.
int ModelDescription::getApplicationListFromDBFile(const Str255& dbFileName, const Str255& printerName,
                                                   std::array<FourCC, kApplicationListSize>* appList) {
    for (const Device& dev : d->devices) {
        const Entry& e = d->entries[static_cast<std::size_t>(dev.entry)];
        if (e.dbName == dbFileName.toQString() && dev.printerName == printerName.toQString()) {
            if (appList) {
                appList->fill(0);
                const std::vector<FourCC> list = codes(e.root.value(QStringLiteral("ApplicationList")));
                for (std::size_t i = 0; i < list.size() && i < appList->size(); ++i)
                    (*appList)[i] = list[i];
            }
            return kNoErr;
        }
    }
    return kErrNotFound;
}

int ModelDescription::getPDFPMApplicationInfo(QString* applicationPath) {
    const QString app = d->entryRoot().value(QStringLiteral("PDFApplication")).toString();
    if (app.isEmpty())
        return kErrNotFound;
    if (applicationPath)
        *applicationPath = app;
    return kNoErr;
}

QString ModelDescription::getScannerSelectorPath() {
    return {};
}
bool ModelDescription::isNetworkDriveAvailable() {
    return false;
}
QString ModelDescription::getNetworkDriveURL() {
    return {};
}
QString ModelDescription::retryMakeNetworkDriveURL(int) {
    return {};
}

// Answers 5 when there is no current device or the entry has no such key.
int ModelDescription::isSFS() {
    return d->entryRoot().value(QStringLiteral("SFS"), 5).toInt();
}
bool ModelDescription::isPushScanSimply() {
    return d->entryRoot().value(QStringLiteral("PushScanSimply")).toBool();
}
// Enabled unless the entry turns it off; this also holds while no device is selected.
bool ModelDescription::isMultipagePushScanEnable() {
    return d->entryRoot().value(QStringLiteral("MultipagePushScan"), true).toBool();
}
// Source 2 is the film source.
bool ModelDescription::isFilmAdapterUnit() {
    return d->source(2) != nullptr;
}

// Works on the named printer, not the current one. Values outside 0 to 3 are clamped, and an
// unknown printer or a missing key gives 0.
int ModelDescription::isOriginTypeLeftBack(const Str255& printerName) {
    for (const Device& dev : d->devices)
        if (dev.printerName == printerName.toQString())
            return std::clamp(d->entries[static_cast<std::size_t>(dev.entry)]
                                  .root.value(QStringLiteral("OriginType"))
                                  .toInt(),
                              0, 3);
    return 0;
}

bool ModelDescription::queryAvaliableForScan(int scanType) {
    return d->source(scanType) != nullptr;
}

// "PushScanKinds" is a list of flags by button position, so a list shorter than the button number
// means the button is not offered.
bool ModelDescription::queryAvailablePushScan(int buttonKind) {
    if (buttonKind < 0 || buttonKind > 2 || !d->cur())
        return false;
    const QVariantList kinds = d->entryRoot().value(QStringLiteral("PushScanKinds")).toList();
    return buttonKind < kinds.size() && kinds[buttonKind].toBool();
}

// The operation number implies the source it scans from: 0 to 3 use source 0, 4 to 11 use source
// 1, and 12 uses source 2. Both the button and that source must be available.
bool ModelDescription::queryAvailablePushScanOperation(int buttonKind, int operationType) {
    if (!queryAvailablePushScan(buttonKind))
        return false;
    if (operationType >= 0 && operationType <= 3)
        return d->source(0) != nullptr;
    if (operationType >= 4 && operationType <= 11)
        return d->source(1) != nullptr;
    if (operationType == 12)
        return d->source(2) != nullptr;
    return false;
}

// Returns 1 only for a duplex device, and only for source 1 or 3 when that source is available.
int ModelDescription::isADFAutoAvailable(int scanType, FourCC, int) {
    const qlr::DeviceCapabilities* c = d->caps();
    return c && c->duplex && (scanType == 1 || scanType == 3) && d->source(scanType) ? 1 : 0;
}

int ModelDescription::isMergeAvailable(int, FourCC) {
    return 0;
}

// Like the option getters this fills in indices, but "no device" and "no high-speed items" both
// return 0, with the outputs untouched.
int ModelDescription::getHighSpeedScan(int* buffer, uint8_t* defaultHighSpeedScan) {
    const qlr::DeviceCapabilities* c = d->caps();
    if (!c || c->highSpeedItems <= 0)
        return 0;
    const int n = std::min(c->highSpeedItems, kMaxOptionEntries);
    for (int i = 0; buffer && i < n; ++i)
        buffer[i] = i;
    if (defaultHighSpeedScan)
        *defaultHighSpeedScan = static_cast<uint8_t>(c->highSpeedDefault);
    return n;
}

bool ModelDescription::hasItemInResolutionListForJHST(int resolution) {
    const qlr::DeviceCapabilities* c = d->caps();
    return c && std::find(c->highSpeedResolutions.begin(), c->highSpeedResolutions.end(), resolution) !=
                    c->highSpeedResolutions.end();
}

// Starts from a built-in table by button kind and lets the database entry replace parts of it.
// Kinds outside 0 to 12 return -1, which also keeps the table index in range.
int ModelDescription::getOneClickSupportedFiles(FourCC* buffer, FourCC* defaultItem, int oneClickKind) {
    if (!d->cur() || oneClickKind < 0 || oneClickKind > 12)
        return -1;
    struct Kinds {
        std::vector<FourCC> list;
        FourCC def;
    };
    const FourCC J = makeFourCC("JPEG"), T = makeFourCC("TIFF"), P = makeFourCC("PICT"),
                 F = makeFourCC("PDF "), M = makeFourCC("PDFM"), A = makeFourCC("PDFA"),
                 U = makeFourCC("AUTO");
    static const Kinds table[13] = {
        {{J, T, P, F, M}, J}, // save
        {{F, M, A}, M},       // PDF
        {{J, F, M}, J},       // mail
        {{J, T}, J},          // OCR
        {{J, T, P}, J},       // film
        {{J, T, P, F, M}, J}, // custom
        {{J}, J},             // copy
        {{J}, J},             // photo 1
        {{J}, J},             // photo 2
        {{J}, J},             // print
        {{F, M}, M},          // monochrome PDF
        {{F, M, A}, M},       // custom PDF
        {{J, F, M, U}, U},    // automatic scan
    };
    // A copy, because the table is shared by all calls and the entry's changes below apply to this
    // answer only.
    Kinds k = table[oneClickKind];
    const QVariantMap over = d->entryRoot()
                                 .value(QStringLiteral("OneClickFiles"))
                                 .toMap()
                                 .value(QString::number(oneClickKind))
                                 .toMap();
    // "Files" and "Default" replace their built-in values separately, so an entry may give just
    // one of them. The keys under "OneClickFiles" are the kind numbers as text, such as "3".
    if (over.contains(QStringLiteral("Files")))
        k.list = codes(over.value(QStringLiteral("Files")));
    if (over.contains(QStringLiteral("Default")))
        k.def = qlr::fourCCFromString(over.value(QStringLiteral("Default")).toString());
    if (defaultItem)
        *defaultItem = k.def;
    return copyOut(k.list, buffer, kMaxFileKinds);
}

int ModelDescription::getPushScanSupportedFiles(FourCC* buffer, int pushScanType, int operationType) {
    if (!queryAvailablePushScanOperation(pushScanType, operationType))
        return -1;
    const FourCC J = makeFourCC("JPEG"), T = makeFourCC("TIFF"), P = makeFourCC("PICT"),
                 F = makeFourCC("PDF "), M = makeFourCC("PDFM"), A = makeFourCC("PDFA"),
                 U = makeFourCC("AUTO");
    std::vector<FourCC> list;
    // Operation 12 needs its own branch: 12 % 4 is 0, so the switch would offer the automatic type
    // for film as well. The others repeat in groups of four, so operations 1, 5 and 9 all get the
    // PDF types.
    if (operationType == 12)
        list = {J, T, P, F, M};
    else
        switch (operationType % 4) {
        case 0:
            list = {J, T, P, F, M, U};
            break;
        case 1:
            list = {F, M, A};
            break;
        case 2:
            list = {J, F, M};
            break;
        default:
            list = {J, T};
            break;
        }
    return copyOut(list, buffer, kMaxFileKinds);
}

int ModelDescription::getOneClickLaunchApps(FourCC* appList, int oneClickKind) {
    if (!d->cur())
        return -1;
    const QVariantMap apps = d->entryRoot().value(QStringLiteral("OneClickLaunchApps")).toMap();
    return copyOut(codes(apps.value(QString::number(oneClickKind))), appList, kMaxLaunchApps);
}

// The key joins the button and the operation's place in its group of four: button 1 with operation
// 6 reads "1/2", because 6 % 4 is 2. A missing key gives a count of 0 and a zeroed buffer.
int ModelDescription::getPushScanLaunchApps(FourCC* appList, int pushScanType, int operationType) {
    if (!d->cur())
        return -1;
    const QVariantMap apps = d->entryRoot().value(QStringLiteral("PushScanLaunchApps")).toMap();
    return copyOut(codes(apps.value(QStringLiteral("%1/%2").arg(pushScanType).arg(operationType % 4))),
                   appList, kMaxLaunchApps);
}

// Any current device has the same two entries, 0 and 1, with 0 as default.
int ModelDescription::getEzButtonList(int* buffer, int* defaultEzButton, int) {
    if (!d->cur())
        return -1;
    for (int i = 0; buffer && i < 2; ++i)
        buffer[i] = i;
    if (defaultEzButton)
        *defaultEzButton = 0;
    return 2;
}

int ModelDescription::getCustomSize(float* mmLeft, float* mmTop, float* mmRight, float* mmBottom,
                                    uint8_t* unitType) {
    const qlr::DeviceCapabilities* c = d->caps();
    if (!c)
        return kErrNoDevice;
    if (mmLeft)
        *mmLeft = c->customLeft;
    if (mmTop)
        *mmTop = c->customTop;
    if (mmRight)
        *mmRight = c->customRight;
    if (mmBottom)
        *mmBottom = c->customBottom;
    if (unitType)
        *unitType = c->customUnit;
    return kNoErr;
}

// Sizes are in tenths of a millimetre, so a maximum width of 216 mm is returned as 2160. The
// source must be available, although the limits belong to the device and are the same for each
// source.
int ModelDescription::getCustomMaxMinimum(int scanType, float* minWidth, float* minHeight, float* maxWidth,
                                          float* maxHeight) {
    const qlr::DeviceCapabilities* c = d->caps();
    if (!c || !d->source(scanType))
        return kErrNoDevice;
    constexpr float kSmallestSide = 100; // 10 mm
    if (minWidth)
        *minWidth = kSmallestSide;
    if (minHeight)
        *minHeight = kSmallestSide;
    if (maxWidth)
        *maxWidth = c->maxWidthMM * 10;
    if (maxHeight)
        *maxHeight = c->maxHeightMM * 10;
    return kNoErr;
}

int ModelDescription::getTypeList(int scanType, FourCC, int* buffer, int* defaultType, int,
                                  bool highSpeedTransfer) {
    const qlr::SourceCapabilities* s = d->source(scanType);
    if (!s)
        return -1;
    // Worked on as a copy, because the cached capabilities must keep the full list for normal
    // transfers.
    std::vector<int> types = s->sheetTypes;
    int def = s->defaultSheetType;
    if (highSpeedTransfer) {
        // High-speed transfer cannot carry the sheet types 5 and 8.
        types.erase(std::remove_if(types.begin(), types.end(), [](int t) { return t == 5 || t == 8; }),
                    types.end());
        // The default must be one of the types still offered. Types 1, 5, 8 with default 5 become
        // just 1 with default 1; if nothing is left the default is 0.
        if (std::find(types.begin(), types.end(), def) == types.end())
            def = types.empty() ? 0 : types.front();
    }
    if (defaultType)
        *defaultType = def;
    return copyOut(types, buffer, kMaxSheetTypes);
}

int ModelDescription::getTypeListForADFPushScan(int operationType, FourCC scanInfoSig, int* buffer,
                                                int* defaultType) {
    // These are the operations that queryAvailablePushScanOperation() ties to source 1, hence the
    // fixed scan type below.
    if (operationType < 4 || operationType > 11)
        return -1;
    return getTypeList(1, scanInfoSig, buffer, defaultType);
}

int ModelDescription::getSizeList(int scanType, FourCC, int, int* buffer, int* defaultSize, int, bool) {
    const qlr::SourceCapabilities* s = d->source(scanType);
    if (!s)
        return -1;
    if (defaultSize)
        *defaultSize = s->defaultSize;
    return copyOut(s->sizes, buffer, kMaxSizes);
}

// Automatic feeding has no user-drawn area, so the custom size is taken out and "as is" is added
// at the end and made the default. Sizes 1, 2 and custom thus become 1, 2 and as-is.
int ModelDescription::getSizeList_ADFAuto(int scanType, FourCC sig, int, int* buffer, int* defaultSize,
                                          int kind) {
    const qlr::SourceCapabilities* s = d->source(scanType);
    if (!s || !isADFAutoAvailable(scanType, sig, kind))
        return -1;
    std::vector<int> sizes = s->sizes;
    sizes.erase(std::remove(sizes.begin(), sizes.end(), qlr::kSizeCodeCustom), sizes.end());
    sizes.push_back(qlr::kSizeCodeAsIs);
    if (defaultSize)
        *defaultSize = qlr::kSizeCodeAsIs;
    return copyOut(sizes, buffer, kMaxSizes);
}

// Agrees with isMergeAvailable(), which answers 0 for every source.
int ModelDescription::getSizeList_Merge(int, FourCC, int, int*, int*, int) {
    return -1;
}

int ModelDescription::getResolusionList(int scanType, FourCC scanInfoSig, int, int* buffer,
                                        int* defaultResolution, int, bool highSpeedTransfer) {
    const qlr::SourceCapabilities* s = d->source(scanType);
    if (!s)
        return -1;
    const qlr::DeviceCapabilities* c = d->caps();
    // High-speed transfer, asked for by flag or by the "PHIT" signature, has its own resolutions
    // and default. A device without such a list falls through to the source's normal one. The
    // capabilities pointer cannot be null here, since source() has already found it.
    if ((highSpeedTransfer || scanInfoSig == makeFourCC("PHIT")) && !c->highSpeedResolutions.empty()) {
        if (defaultResolution)
            *defaultResolution = c->highSpeedDefaultResolution;
        return copyOut(c->highSpeedResolutions, buffer, kMaxResolutions);
    }
    if (defaultResolution)
        *defaultResolution = s->defaultResolution;
    return copyOut(s->resolutions, buffer, kMaxResolutions);
}

int ModelDescription::getColorModeList(int scanType, FourCC, int, int* buffer, int* defaultColor, int, bool) {
    const qlr::SourceCapabilities* s = d->source(scanType);
    if (!s)
        return -1;
    if (defaultColor)
        *defaultColor = s->defaultColor;
    return copyOut(s->colorModes, buffer, kMaxColorModes);
}

// These getters differ only in the option key; the macro keeps their handling of sources, counts
// and defaults the same. The unnamed parameters have no effect on the answer.
#define QLR_OPTION_LIST(method, key)                                                                         \
    int ModelDescription::method(int scanType, FourCC, int, int* buffer, int* def, int) {                    \
        return d->option(key, scanType, buffer, def);                                                        \
    }
// The key text has to match the name under which DeviceCapabilities holds the option; the compiler
// does not check it.
QLR_OPTION_LIST(getMoireList, "Moire")
QLR_OPTION_LIST(getOutlineList, "Outline")
QLR_OPTION_LIST(getPreviewList, "Preview")
QLR_OPTION_LIST(getDirectionDetectionList, "DirectionDetection")
QLR_OPTION_LIST(getTiltCorrectionList, "TiltCorrection")
QLR_OPTION_LIST(getShadowList, "Shadow")
QLR_OPTION_LIST(getPreventShowThroughList, "PreventShowThrough")
QLR_OPTION_LIST(getAutoColorCorrectList, "AutoColorCorrect")
QLR_OPTION_LIST(getRejectionList, "Rejection")
#undef QLR_OPTION_LIST
