/*
 * Keeps the stored settings in memory as app_, objects_ and global_, filled from Preferences.plist
 * on first use and written back whole. Getters load and then answer from memory; setters load,
 * edit the member and save. Device records take another path: readPref decodes Printers.plist into
 * the caller's MFPGlobal and writePref writes that list back, with no copy kept here. Because
 * writePref replaces the stored list, readPref has to fill the global record first if the stored
 * devices are to survive.
 */
#include "PreferenceManager.h"

#include "Folders.h"
#include "PrinterPrefList.h"
#include "PropertyList.h"
#include "RecordCoding.h"
#include "SetwrightFiles.h"

#include <QDir>

#include <QFileInfo>

#include <cmath>

namespace {

// AppPref, Objects and Global are the top-level dictionaries of Preferences.plist; scanTempDir
// sits inside Global. Printers is the array in Printers.plist, and both files carry Version.
const QString kAppKey = QStringLiteral("AppPref");
const QString kObjectsKey = QStringLiteral("Objects");
const QString kGlobalKey = QStringLiteral("Global");
const QString kScanTempDirKey = QStringLiteral("scanTempDir");
const QString kPrintersKey = QStringLiteral("Printers");
const QString kVersionKey = QStringLiteral("Version");

// One slot serves both shared getters, so sharedManagerWithoutInit can look at it without creating
// a manager.
std::unique_ptr<PreferenceManager>& sharedSlot() {
    static std::unique_ptr<PreferenceManager> shared;
    return shared;
}

} // namespace

PreferenceManager* PreferenceManager::sharedManager() {
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<PreferenceManager>(qlr::Folders::applicationPreferencesFolder());
    return slot.get();
}

PreferenceManager* PreferenceManager::sharedManagerWithoutInit() {
    return sharedSlot().get();
}

// Reads no file; app_ holds the defaults until the first call that loads.
PreferenceManager::PreferenceManager(const QString& folder) : folder_(folder), app_(defaultAppPref()) {}

PreferenceManager::~PreferenceManager() = default;

QString PreferenceManager::preferenceFilePath() const {
    return folder_ + QStringLiteral("/Preferences.plist");
}

QString PreferenceManager::printerFilePath() const {
    return folder_ + QStringLiteral("/Printers.plist");
}

// Sets the values that differ from a fresh AppPrefRecord; a field not named here keeps the
// record's own initial value.
AppPrefRecord PreferenceManager::defaultAppPref() {
    AppPrefRecord r;
    const Str255 img = Str255::fromQString(QStringLiteral("IMG"));
    r.saveName_BOOK = r.saveName_FILM = img;
    r.pdfName_BOOK = r.pdfName_FILM = r.pdfName_MEMCARD = img;
    r.mailName = img;
    r.saveSigName_PELORAN = img;
    r.jpegQuality_ForPC = 1;
    r.searchablePDF_ForPC = 1;
    r.mailChangeFileSize = 1;
    r.mailFileSize = 1;
    r.mailJpegQuality = 1;
    r.mailApplKind = -1;
    r.pdfSearchable = 1;
    return r;
}

void PreferenceManager::ensureLoaded() {
    if (loaded_)
        return;
    // Set before reading, so a missing or damaged file is tried once and not again by each getter.
    loaded_ = true;
    QVariantMap root;
    QString backup;
    const auto result = qlr::SetwrightFiles::readDictionary(preferenceFilePath(), root, &backup);
    if (result == qlr::SetwrightFiles::ReadResult::Damaged)
        lastBackup_ = backup;
    // Defaults go in first because decoding overwrites a field only when its key is present and
    // usable. A file without jpegQuality_ForPC therefore leaves 1 there.
    app_ = defaultAppPref();
    qlr::RecordCoding::decodeAppPrefRecord(root.value(kAppKey), app_);
    objects_ = root.value(kObjectsKey).toMap();
    global_ = root.value(kGlobalKey).toMap();
    // Puts a readable file back at once instead of waiting for the next change.
    if (result == qlr::SetwrightFiles::ReadResult::Damaged)
        save();
}

// Builds the file from the members alone, so top-level keys other than these four are not carried
// over. It does not load: a caller that skipped ensureLoaded would overwrite the stored settings
// with defaults.
bool PreferenceManager::save() {
    QDir().mkpath(folder_);
    QVariantMap root;
    root[kVersionKey] = 1;
    root[kAppKey] = qlr::RecordCoding::encodeAppPrefRecord(app_);
    root[kObjectsKey] = objects_;
    root[kGlobalKey] = global_;
    return qlr::SetwrightFiles::writeDictionary(preferenceFilePath(), root);
}

// Loading has to come before f runs, since a later load would reset app_ and lose the edit.
template <typename F> void PreferenceManager::change(F f) {
    ensureLoaded();
    f(app_);
    save();
}

bool PreferenceManager::createNewPrefFile() {
    // Loading first lets a damaged file be replaced before the existence test; a file that is
    // still absent is then written with defaults.
    ensureLoaded();
    if (QFileInfo::exists(preferenceFilePath()))
        return true;
    return save();
}

bool PreferenceManager::readPref(MFPGlobal* global) {
    if (!global)
        return false;
    ensureLoaded();
    qlr::RecordCoding::decodeDirInfo(global_.value(kScanTempDirKey), global->scanTempDir);

    QVariantMap root;
    QString backup;
    if (qlr::SetwrightFiles::readDictionary(printerFilePath(), root, &backup) ==
        qlr::SetwrightFiles::ReadResult::Damaged)
        lastBackup_ = backup;
    auto list = std::make_shared<PrinterPrefList>();
    for (const QVariant& entry : root.value(kPrintersKey).toList()) {
        // Each record is decoded in place to avoid copying it, and a refused entry is cut off
        // again. With three entries and the second refused, the size goes 1, 2, 1, 2 and the order
        // of the others is kept.
        PrinterPrefRecord& record = list->appendCleared();
        if (!qlr::RecordCoding::decodePrinterPrefRecord(entry, record))
            list->truncate(list->size() - 1);
    }
    // The size is taken before the move below leaves list empty. With no records the handle
    // becomes null and the count 0.
    global->printerPrefCount = list->size();
    global->printerPrefHandle = list->size() > 0 ? std::move(list) : nullptr;
    return true;
}

bool PreferenceManager::writePref(const MFPGlobal* global) {
    if (!global)
        return false;
    ensureLoaded();
    QVariantList printers;
    if (global->printerPrefHandle) {
        // The smaller number wins: a count of 5 with 3 records writes 3, a count of 2 writes 2. A
        // null handle writes an empty array.
        const int n = std::min(global->printerPrefCount, global->printerPrefHandle->size());
        for (int i = 0; i < n; ++i)
            printers.append(qlr::RecordCoding::encodePrinterPrefRecord(global->printerPrefHandle->at(i)));
    }
    QDir().mkpath(folder_);
    // The result is held rather than returned at once, so a failure here does not stop the
    // preferences from being saved.
    const bool printersSaved = qlr::SetwrightFiles::writeDictionary(
        printerFilePath(), QVariantMap{{kVersionKey, 1}, {kPrintersKey, printers}});
    global_[kScanTempDirKey] = qlr::RecordCoding::encodeDirInfo(global->scanTempDir);
    // A run without a device keeps the choice of the last run that had one.
    if (!global->printerName.empty()) {
        // Printer and database change together, so the stored pair always comes from the same
        // selection.
        app_.lastSelectedPrinter = global->printerName;
        app_.lastSelectedDatabase = global->databaseName;
    }
    // save() stands first because && would skip it if printersSaved were tested first and were
    // false.
    return save() && printersSaved;
}

Str255 PreferenceManager::lastSelectedPrinter() {
    ensureLoaded();
    return app_.lastSelectedPrinter;
}

Str255 PreferenceManager::lastSelectedDatabase() {
    ensureLoaded();
    return app_.lastSelectedDatabase;
}

qlr::WinPos PreferenceManager::winPos() {
    ensureLoaded();
    return {app_.winPos[0], app_.winPos[1], app_.winPos[2], app_.winPos[3]};
}

void PreferenceManager::setWinPos(const qlr::WinPos& pos) {
    change([&](AppPrefRecord& r) {
        // The array order top, left, bottom, right has to match winPos() and the four window keys
        // in the record's field table.
        r.winPos[0] = pos.top;
        r.winPos[1] = pos.left;
        r.winPos[2] = pos.bottom;
        r.winPos[3] = pos.right;
    });
}

QSizeF PreferenceManager::subWinSize() {
    ensureLoaded();
    return QSizeF(app_.subWinWidth, app_.subWinHeight);
}

void PreferenceManager::setSubWinSize(const QSizeF& size) {
    change([&](AppPrefRecord& r) {
        // The record holds whole numbers; lround rounds halves away from zero, so 640.5 is stored
        // as 641.
        r.subWinWidth = static_cast<int32_t>(std::lround(size.width()));
        r.subWinHeight = static_cast<int32_t>(std::lround(size.height()));
    });
}

// Getter and record field share one name, so the macro works only for fields spelled like their
// getter. Each setter call writes the file.
#define QLR_PREF_ACCESSORS(type, name, setter)                                                               \
    type PreferenceManager::name() {                                                                         \
        ensureLoaded();                                                                                      \
        return app_.name;                                                                                    \
    }                                                                                                        \
    void PreferenceManager::setter(type value) {                                                             \
        change([&](AppPrefRecord& r) { r.name = value; });                                                   \
    }

QLR_PREF_ACCESSORS(int32_t, sortKind_Scan, setSortKind_Scan)
QLR_PREF_ACCESSORS(int32_t, sortKind_MemCard, setSortKind_MemCard)
QLR_PREF_ACCESSORS(int32_t, sortKind_MyBox, setSortKind_MyBox)
QLR_PREF_ACCESSORS(int32_t, sortKind_Folder, setSortKind_Folder)
QLR_PREF_ACCESSORS(int32_t, sortKind_History, setSortKind_History)
QLR_PREF_ACCESSORS(int16_t, separateMode_MemCard, setSeparateMode_MemCard)
QLR_PREF_ACCESSORS(int16_t, separateMode_MyBox, setSeparateMode_MyBox)
QLR_PREF_ACCESSORS(int16_t, separateMode_History, setSeparateMode_History)
#undef QLR_PREF_ACCESSORS

void PreferenceManager::getPref(AppPrefRecord* record) {
    ensureLoaded();
    if (record)
        *record = app_;
}

void PreferenceManager::setPref(const AppPrefRecord& record) {
    // Replaces the whole record, including window position and last selected printer; to alter one
    // field, start from a getPref copy.
    change([&](AppPrefRecord& r) { r = record; });
}

int16_t PreferenceManager::pdfRegCode_ForPC() {
    ensureLoaded();
    return app_.pdfRegCode_ForPC;
}

bool PreferenceManager::searchablePDF_ForPC() {
    ensureLoaded();
    return app_.searchablePDF_ForPC != 0;
}

bool PreferenceManager::openDirAfterSave_ForPC() {
    ensureLoaded();
    return app_.openDirAfterSave_ForPC != 0;
}

bool PreferenceManager::saveTodayDir_ForPC() {
    ensureLoaded();
    return app_.saveTodayDir_ForPC != 0;
}

QString PreferenceManager::saveSigName_PELORAN() {
    ensureLoaded();
    return app_.saveSigName_PELORAN.toQString();
}

void PreferenceManager::setSaveSigName_PELORAN(const QString& name) {
    change([&](AppPrefRecord& r) { r.saveSigName_PELORAN = Str255::fromQString(name); });
}

QVariant PreferenceManager::prefObjectForKey(const QString& key) {
    ensureLoaded();
    return objects_.value(key);
}

void PreferenceManager::setPrefObject(const QVariant& object, const QString& key) {
    ensureLoaded();
    if (key.isEmpty())
        return;
    // A value no property list can carry would make every later save fail: refuse it.
    if (object.isValid() && qlr::PropertyList::toData(QVariantList{object}).isEmpty())
        return;
    // An invalid object removes the key, and the file is written even if the key was not there.
    if (object.isValid())
        objects_[key] = object;
    else
        objects_.remove(key);
    save();
}
