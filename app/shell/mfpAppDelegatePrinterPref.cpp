/*
 * Builds one preference record per available device from the defaults in the device database and
 * gives the rest of the application access to those records. mInitializePreferences walks the
 * devices and appends a record for each one not yet known; mInitializeScanInfo fills it, calling
 * mSetScanInfo for each scan setting. The accessors then find a record by name and network address
 * and copy settings in or out. Records live in the list shared through the global record, while
 * database queries depend on which device is selected, so building and validating switch the
 * selection for a while and restore it.
 */
#include "mfpAppDelegate.h"

#include "Folders.h"
#include "ModelDescription.h"
#include "NotificationCenter.h"
#include "PreferenceManager.h"
#include "PrinterPrefList.h"
#include "RegionCode.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

mfpAppDelegate* gSharedDelegate = nullptr;

// The folder is kept both as text and as a C string, and both forms must change together. The
// launch application is emptied in both forms as well.
void setFolders(ScanActionInfo& a, const QString& folder) {
    a.folderURL = folder;
    a.addSrcFileURL = folder;
    a.launchAppURL.clear();
    qlr::copyTextToBuffer(folder, a.folderCStr, sizeof a.folderCStr);
    qlr::copyTextToBuffer(folder, a.addSrcFileCStr, sizeof a.addSrcFileCStr);
    std::memset(a.launchAppCStr, 0, sizeof a.launchAppCStr);
}

// Gives -1 when the kind is absent, so callers must handle that before using the result as an
// index. limit must not exceed the array size.
int indexOfKind(const FourCC (&kinds)[kNumSupportFileTypes], FourCC kind, int limit = kNumSupportFileTypes) {
    for (int i = 0; i < limit; ++i)
        if (kinds[i] == kind)
            return i;
    return -1;
}

// Any nonzero default becomes kOptionOn. Assigning the result replaces the whole byte, including a
// kOptionUnavailable bit set earlier.
uint8_t optionByte(int value) {
    return value ? kOptionOn : 0;
}

// The first enabled record among the counted ones that matches.
template <class Match> PrinterPrefRecord* findEnabledRecord(MFPGlobal& global, const Match& match) {
    PrinterPrefList* list = global.printerPrefHandle.get();
    if (!list)
        return nullptr;
    // The smaller of the two counts keeps at() within the list even if printerPrefCount and the
    // list disagree. The returned pointer refers to the record in the list itself, so writing
    // through it changes the stored preferences.
    const int n = std::min(global.printerPrefCount, list->size());
    for (int i = 0; i < n; ++i) {
        PrinterPrefRecord& r = list->at(i);
        if (r.enabled && match(r))
            return &r;
    }
    return nullptr;
}

// Selects a device in the database for a while and puts the previous one back.
class ScopedDeviceSelection {
public:
    ScopedDeviceSelection(ModelDescription* desc, const Str255& printerName, const Str255& dbName)
        : desc_(desc) {
        if (!desc_)
            return;
        // The current name has to be read before the new device is selected, otherwise the
        // destructor would put back the wrong one. Both calls report success with 0.
        hadCurrent_ = desc_->getCurrentPrinterName(&oldPrinter_) == 0;
        selected_ = desc_->setDatabaseByPrinterName(printerName, dbName) == 0;
    }
    ~ScopedDeviceSelection() {
        // The old device is selected again even if the temporary selection failed. When no device
        // was current beforehand there is nothing to go back to, and the selection stays.
        if (desc_ && hadCurrent_)
            desc_->setDatabaseByPrinterName(oldPrinter_, Str255());
    }
    // A copy would run the destructor a second time and switch the device back too early.
    ScopedDeviceSelection(const ScopedDeviceSelection&) = delete;
    ScopedDeviceSelection& operator=(const ScopedDeviceSelection&) = delete;
    bool selected() const { return selected_; }

private:
    ModelDescription* desc_;
    Str255 oldPrinter_;
    bool hadCurrent_ = false;
    bool selected_ = false;
};

} // namespace

mfpAppDelegate::mfpAppDelegate(MFPGlobal& global, QObject* parent)
    : QObject(parent), mGlobal(global), mRegionCode(qlr::systemRegionCode()) {
    // The newest delegate takes over both pointers, replacing any earlier one.
    gSharedDelegate = this;
    mGlobal.appDelegate = this;
}

mfpAppDelegate::~mfpAppDelegate() {
    // The comparisons keep an older delegate that is destroyed late from clearing the pointers of
    // a newer one.
    if (gSharedDelegate == this)
        gSharedDelegate = nullptr;
    if (mGlobal.appDelegate == this)
        mGlobal.appDelegate = nullptr;
}

mfpAppDelegate* mfpAppDelegate::sharedDelegate() {
    return gSharedDelegate;
}

// The shared manager is looked up on first use. After mSetPrefManager(nullptr) the next call falls
// back to it again.
PreferenceManager* mfpAppDelegate::mGetPrefManager() {
    if (!mPrefManager)
        mPrefManager = PreferenceManager::sharedManager();
    return mPrefManager;
}

void mfpAppDelegate::mSetPrefManager(PreferenceManager* manager) {
    mPrefManager = manager;
}

// The configured save folder comes first, and a subfolder of the pictures folder is used when none
// is set. The folder is created on the way if it does not exist yet.
QString mfpAppDelegate::mDefaultSaveFolderPath() {
    QString path = mGlobal.saveDir.path;
    if (path.isEmpty())
        path = qlr::Folders::picturesFolder() + QLatin1Char('/') + qtTrId("Quillora");
    QDir().mkpath(path);
    return path;
}

// The name alone is not enough, since two devices may share it; the address the database gives now
// must equal the stored one. Without a database the address stays empty and matches only records
// stored without one.
PrinterPrefRecord* mfpAppDelegate::mFindPrinterPref(const Str255& printerName) {
    Str255 address;
    if (mGlobal.modelDesc)
        mGlobal.modelDesc->getMACAddressByPrinterName(&address, printerName);
    return findEnabledRecord(mGlobal, [&](const PrinterPrefRecord& r) {
        return r.printerName == printerName && r.macAddress == address;
    });
}

PrinterPrefRecord* mfpAppDelegate::mFindPrinterPrefByDSName(const Str255& dsName) {
    Str255 address;
    if (mGlobal.modelDesc)
        mGlobal.modelDesc->getMACAddressByDSName(&address, dsName);
    return findEnabledRecord(mGlobal, [&](const PrinterPrefRecord& r) {
        return r.twainDSName == dsName && r.macAddress == address;
    });
}

// Existing records are left as they are, so this can run again to pick up new devices without
// losing settings, as mCheckMACAddress does. It returns true even when no device is available.
bool mfpAppDelegate::mInitializePreferences() {
    mUsePrefPrinterName = false;
    ModelDescription* desc = mGlobal.modelDesc;
    const int n = desc ? desc->getNumberOfAvailablePrinters() : 0;
    PreferenceManager* prefs = mGetPrefManager();
    const Str255 lastPrinter = prefs ? prefs->lastSelectedPrinter() : Str255();
    const Str255 lastDatabase = prefs ? prefs->lastSelectedDatabase() : Str255();

    for (int i = 0; i < n; ++i) {
        Str255 printerName, dbName, address;
        bool isNetwork = false;
        if (desc->getAvailablePrinterName(i, &printerName, nullptr, &dbName, &isNetwork, &address) != 0)
            continue;
        // Name and database must both match, so the same printer name under another database does
        // not count as the last selection.
        if (!lastPrinter.empty() && lastPrinter == printerName && lastDatabase == dbName)
            mUsePrefPrinterName = true;

        // A device without an address matches any record with its name and database. If a record
        // holds address X, a device reporting no address is known, while one reporting Y gets a
        // record of its own. The enabled flag plays no part here.
        bool known = false;
        if (PrinterPrefList* list = mGlobal.printerPrefHandle.get()) {
            for (int k = 0; k < list->size() && !known; ++k) {
                const PrinterPrefRecord& r = list->at(k);
                known = r.printerName == printerName && r.dbName == dbName &&
                        (address.empty() || r.macAddress == address);
            }
        }
        if (known)
            continue;

        auto record = std::make_unique<PrinterPrefRecord>();
        record->printerName = printerName;
        record->dbName = dbName;
        record->macAddress = address;
        record->ocrRegion = static_cast<int16_t>(mRegionCode);
        record->ocrCombine = 1;
        record->linkButtonCopy = 2;
        record->linkButtonMail = 4;
        record->linkButtonPhoto = 0;
        record->linkButtonPdf = 7;
        // This can return early when the device cannot be selected. The record is appended all the
        // same, but without having its enabled flag set there.
        mInitializeScanInfo(*record);
        if (!mGlobal.printerPrefHandle)
            mGlobal.printerPrefHandle = std::make_shared<PrinterPrefList>();
        const int index = mGlobal.printerPrefHandle->append(*record);
        // The count has to cover the new entry, because lookups stop at it: a returned index of 2
        // makes the count 3.
        mGlobal.printerPrefCount = index + 1;
    }
    return true;
}

// Fills a record from the database in a fixed order: select the device, read its names and
// high-speed setting, then build the source, push-scan and one-click settings that depend on them.
// An early return leaves the record without its enabled flag being set.
void mfpAppDelegate::mInitializeScanInfo(PrinterPrefRecord& record) {
    record.signature = kPrinterPrefSignature;
    ModelDescription* desc = mGlobal.modelDesc;
    // The queries below answer for the selected device; the current one comes back afterwards.
    ScopedDeviceSelection selection(desc, record.printerName, record.dbName);
    if (!selection.selected() || desc->getModelName(&record.modelName) != 0)
        return;
    desc->getTwainDSName(0, &record.twainDSName);

    // The record's own high-speed setting, not the current device's: the lists must fit this device.
    uint8_t highSpeedDefault = 0;
    record.highSpeedItems = desc->getHighSpeedScan(nullptr, &highSpeedDefault);
    // A count of zero or less is stored as 0, and highSpeedTransfer then keeps the value it had.
    if (record.highSpeedItems > 0)
        record.highSpeedTransfer = highSpeedDefault;
    else
        record.highSpeedItems = 0;
    // Passing 0 or 1 on keeps mSetScanInfo from looking up the current printer's setting, which
    // may belong to another device.
    const int highSpeed = record.highSpeedTransfer ? 1 : 0;

    for (int source = 0; source < kNumScanSources; ++source)
        mSetScanInfo(record.scanPref[source], kScanInfoSig_Main, source, -1, -1, highSpeed);

    const QString folder = mDefaultSaveFolderPath();
    const Str255 img = Str255::fromQString(qtTrId("IMG"));
    const auto region = static_cast<int16_t>(mRegionCode);
    // device says whether the second set of fields, those ending in _device, gets the same
    // defaults too.
    auto pdfAndJpeg = [&](ScanActionInfo& a, bool device) {
        a.pdfSearchable = 1;
        a.pdfRegCode = region;
        a.pdfQuality = 0;
        a.pdfCorrection = 0;
        a.jpegQuality = 1;
        if (device) {
            a.pdfSearchable_device = 1;
            a.pdfRegCode_device = region;
            a.pdfQuality_device = 0;
            a.pdfCorrection_device = 0;
            a.jpegQuality_device = 1;
        }
    };
    auto common = [&](ScanActionInfo& a) {
        a.enable = 1;
        a.autoSave = 1;
        a.makeTodayDir = 1;
        setFolders(a, folder);
        a.fileName = img;
    };

    PushScanPref& push = record.pushScanPref;
    for (int k = 0; k < kNumPushScanKinds; ++k) {
        // A kind the device lacks is marked 0 and its actions stay untouched.
        push.pushScanEnable[k] = desc->queryAvailablePushScan(k) ? 1 : 0;
        if (!push.pushScanEnable[k])
            continue;
        const FourCC family = k == 0 ? kScanInfoSig_PushPC : kScanInfoSig_PushMFP;
        // Operations come in three groups of four: 0 to 3 use scan type 0, while 4 to 7 and 8 to
        // 11 use scan type 1. Within a group, op % 4 picks the defaults, so operation 6 is in
        // group 1 and takes case 2. Operation 12 stands apart and is handled after the loop.
        for (int g = 0; g < 3; ++g) {
            const int scanType = g == 0 ? 0 : 1;
            for (int op = 4 * g; op < 4 * g + 4; ++op) {
                if (!desc->queryAvailablePushScanOperation(k, op))
                    continue;
                ScanActionInfo& a = push.pushScanInfo[k][op];
                common(a);
                desc->getPushScanSupportedFiles(a.supportFileTypes, k, op);
                mSetScanInfo(a.scanInfo, family, scanType, op, -1, highSpeed);
                switch (op % 4) {
                case 0: {
                    pdfAndJpeg(a, true);
                    // If the list has no AUTO entry, the index -1 becomes 0 and the first file
                    // type is preselected.
                    const int autoIndex = indexOfKind(a.supportFileTypes, kFileKindAUTO);
                    a.curSpportFileID = a.curSpportFileID_ADF =
                        static_cast<int16_t>(autoIndex < 0 ? 0 : autoIndex);
                    a.curAutoSaveID_Pict = 0;
                    a.curAutoSaveID_Text = 3;
                    break;
                }
                case 1: {
                    pdfAndJpeg(a, false);
                    // Only the first three entries are searched. If PDFM stands at 0 and 2, group
                    // 0 takes 2 for both file IDs, while the other groups take 0 and set only
                    // curSpportFileID. Without a PDFM entry the IDs keep their values.
                    int first = -1, last = -1;
                    for (int i = 0; i < 3; ++i)
                        if (a.supportFileTypes[i] == kFileKindPDFM) {
                            if (first < 0)
                                first = i;
                            last = i;
                        }
                    if (g == 0) {
                        if (last >= 0)
                            a.curSpportFileID = a.curSpportFileID_ADF = static_cast<int16_t>(last);
                    } else if (first >= 0) {
                        a.curSpportFileID = static_cast<int16_t>(first);
                    }
                    break;
                }
                case 2:
                    a.changeSendFileSize = 0;
                    a.sendMailFileSize = 1;
                    pdfAndJpeg(a, true);
                    desc->getPushScanLaunchApps(a.applicationList, k, op);
                    a.curAutoSaveID_Pict = 0;
                    a.curAutoSaveID_Text = 3;
                    break;
                default:
                    a.jpegQuality = 1;
                    desc->getPushScanLaunchApps(a.applicationList, k, op);
                    break;
                }
            }
        }
        // This action scans with type 2 and passes -1 as operation, so mSetScanInfo asks for the
        // general type list and not the feeder list.
        if (desc->queryAvailablePushScanOperation(k, 12)) {
            ScanActionInfo& a = push.pushScanInfo[k][12];
            common(a);
            pdfAndJpeg(a, false);
            desc->getPushScanSupportedFiles(a.supportFileTypes, k, 12);
            mSetScanInfo(a.scanInfo, family, 2, -1, -1, highSpeed);
        }
    }

    for (int kind = 0; kind < kNumOneClickKinds; ++kind) {
        ScanActionInfo& a = record.oneClickPref[static_cast<std::size_t>(kind)];
        // The film kind depends on scan type 2 being available; the other kinds are always
        // enabled.
        a.enable = kind == kOneClickKind_Film ? (desc->queryAvaliableForScan(2) ? 1 : 0) : 1;
        if (!a.enable)
            continue;
        common(a);
        FourCC defaultKind = 0;
        desc->getOneClickSupportedFiles(a.supportFileTypes, &defaultKind, kind);
        // The file ID counts only nonzero entries, as if gaps were removed. For the entries 0, A,
        // B with default B, A raises the counter to 1 and the ID becomes 1, although B sits in
        // slot 2. A default that is not found gives 0.
        int index = 0;
        for (int i = 0, nonZero = 0; i < kNumSupportFileTypes; ++i) {
            if (!a.supportFileTypes[i])
                continue;
            if (a.supportFileTypes[i] == defaultKind) {
                index = nonZero;
                break;
            }
            ++nonZero;
        }
        a.curSpportFileID = static_cast<int16_t>(index);
        a.curAutoSaveID_Pict = 0;
        a.curAutoSaveID_Text = 3;
        desc->getOneClickLaunchApps(a.applicationList, kind);
        a.curApplicationID = 0;
        a.changeSendFileSize = 1;
        a.sendMailFileSize = 1;
        pdfAndJpeg(a, false);
        mSetScanInfo(a.scanInfo, kScanInfoSig_OneClick, kind == kOneClickKind_Film ? 2 : 0, -1, kind,
                     highSpeed);
    }
    // Set last, so only a completely filled record becomes visible to the lookups, which skip
    // records that are not enabled.
    record.enabled = 1;
}

// Asks the database for the sheet types of one scan source, then fills the entry of each offered
// type with its defaults. The right device must already be selected, because the queries name
// none. If the source is unavailable, numTypes is -1 and the enable flag is not touched.
void mfpAppDelegate::mSetScanInfo(ScanInfo& info, FourCC scanInfoSig, int scanType, int operationType,
                                  int oneClickKind, int highSpeed) {
    ModelDescription* desc = mGlobal.modelDesc;
    info.numTypes = -1;
    if (!desc || !desc->queryAvaliableForScan(scanType))
        return;
    bool highSpeedOn = highSpeed > 0;
    // Without an explicit value the setting comes from the current printer's record; when no
    // record is found it counts as off.
    if (highSpeed < 0)
        highSpeedOn =
            mGetJHSTInfoByPrinterName(mGlobal.printerName).value(QStringLiteral("curItem")).toBool();

    int types[ModelDescription::kMaxSheetTypes] = {};
    int defaultType = 0;
    // Operations 4 to 11 have type lists of their own. All others, including -1 for no operation,
    // use the general list, which also depends on the one-click kind and high-speed setting.
    if (operationType >= 4 && operationType <= 11)
        info.numTypes = desc->getTypeListForADFPushScan(operationType, scanInfoSig, types, &defaultType);
    else
        info.numTypes =
            desc->getTypeList(scanType, scanInfoSig, types, &defaultType, oneClickKind, highSpeedOn);
    // Sheet type 7 is accepted as a default only for operation 0. With operation 1 or -1 a default
    // of 7 becomes 0, and other defaults pass unchanged.
    if (info.numTypes > 0)
        info.sheetType = defaultType == 7 && operationType != 0 ? 0 : defaultType;

    const bool oneClick = oneClickKind >= 0;
    const bool adfAuto = desc->isADFAutoAvailable(scanType, scanInfoSig) == 1;
    for (int i = 0; i < info.numTypes && i < ModelDescription::kMaxSheetTypes; ++i) {
        // The listed values are themselves indexes into typeInfo, so a value outside its range is
        // skipped.
        const int t = types[i];
        if (t < 0 || t >= kNumSheetTypes)
            continue;
        ScanTypeInfo& ti = info.typeInfo[t];
        ti.enable = 1;
        const int32_t keepColors = ti.numColors;
        // A count of -1 means the list was not obtained. For example, numSizes_Merge stays -1 when
        // merging is not available for this source.
        for (int32_t* n :
             {&ti.numSizes, &ti.numResolusions, &ti.numMoires, &ti.numSharpness, &ti.numPreviews,
              &ti.numSizes_ADFAuto, &ti.numRejections, &ti.numSizes_Merge, &ti.numDirectionDetections,
              &ti.numTiltCorrections, &ti.numPrevents, &ti.numShadows, &ti.numAutoColorCorrect})
            *n = -1;
        ti.numColors = keepColors;
        ti.nowADFAuto = ti.nowMerge = ti.uiscan = 0;
        ti.brightness = 0;
        ti.threshold = 72;
        ti.copyZoom = 4;
        info.copyZoomCustom = 100;
        // Only sheet type 0 of a push scan gets this flag; main and one-click settings start with
        // 0.
        ti.useForADF = t == 0 && !oneClick && scanInfoSig != kScanInfoSig_Main ? 1 : 0;
        ti.useForPlaten = 0;
        ti.regCode = mRegionCode;
        ti.feederDirection = ti.bindDirection = 0;

        // buffer and def are reused by all the queries below. def may still hold the default of an
        // earlier list, so it is taken only after the current query reports a positive count.
        int buffer[ModelDescription::kMaxSizes] = {};
        int def = 0;
        // Sheet types 6 to 8 take their normal sizes from the automatic list when the source
        // offers it.
        const bool autoSizes = t >= 6 && t <= 8 && adfAuto;
        ti.numSizes =
            autoSizes ? desc->getSizeList_ADFAuto(scanType, scanInfoSig, t, buffer, &def, oneClickKind)
                      : desc->getSizeList(scanType, scanInfoSig, t, buffer, &def, oneClickKind, highSpeedOn);
        if (ti.numSizes > 0) {
            ti.sheetSize = def;
            float l = 0, top = 0, r = 0, b = 0;
            uint8_t unit = 0;
            if (desc->getCustomSize(&l, &top, &r, &b, &unit) == 0) {
                // Stored in the order top, left, bottom, right, in tenths of the unit and cut off,
                // not rounded: 8.27 becomes 82. The scaled value has to fit into 16 bits.
                ti.sheetSizeCustom[0] = static_cast<int16_t>(top * 10);
                ti.sheetSizeCustom[1] = static_cast<int16_t>(l * 10);
                ti.sheetSizeCustom[2] = static_cast<int16_t>(b * 10);
                ti.sheetSizeCustom[3] = static_cast<int16_t>(r * 10);
                ti.customScanSize_filler = unit;
            }
            desc->getCustomMaxMinimum(scanType, &ti.customScanSize_MiniWidth, &ti.customScanSize_MiniHeight,
                                      &ti.customScanSize_MaxWidth, &ti.customScanSize_MaxHeight);
        }
        if (desc->isMergeAvailable(scanType, scanInfoSig)) {
            ti.numSizes_Merge = desc->getSizeList_Merge(scanType, scanInfoSig, t, buffer, &def, oneClickKind);
            if (ti.numSizes_Merge > 0)
                ti.sheetSize_Merge = def;
        }
        if (desc->isADFAutoAvailable(scanType, scanInfoSig, oneClickKind) == 1) {
            ti.numSizes_ADFAuto =
                desc->getSizeList_ADFAuto(scanType, scanInfoSig, t, buffer, &def, oneClickKind);
            if (ti.numSizes_ADFAuto > 0) {
                ti.sheetSize_ADFAuto = def;
                // Automatic size starts switched on unless the default is 25 or the scan type is
                // 3.
                ti.nowADFAuto = def != 25 && scanType != 3 ? 1 : 0;
            }
        }
        ti.numResolusions =
            desc->getResolusionList(scanType, scanInfoSig, t, buffer, &def, oneClickKind, highSpeedOn);
        if (ti.numResolusions > 0)
            ti.resolution = def;
        // In high-speed mode the database is not asked: the option gets a single entry and is off.
        // The shadow option below is treated the same way.
        if (highSpeedOn) {
            ti.numMoires = 1;
            ti.moire = 0;
        } else if ((ti.numMoires = desc->getMoireList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) >
                   0) {
            ti.moire = optionByte(def);
        }
        if ((ti.numSharpness = desc->getOutlineList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) >
            0)
            ti.sharpness = optionByte(def);
        if ((ti.numPreviews = desc->getPreviewList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0)
            ti.preview = optionByte(def);
        if ((ti.numDirectionDetections =
                 desc->getDirectionDetectionList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0)
            ti.directionDetection = optionByte(def);
        if ((ti.numTiltCorrections =
                 desc->getTiltCorrectionList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0)
            ti.tiltCorrection = optionByte(def);
        if ((ti.numPrevents =
                 desc->getPreventShowThroughList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0)
            ti.prevent = optionByte(def);
        if (highSpeedOn) {
            ti.numShadows = 1;
            ti.shadow = 0;
        } else if ((ti.numShadows =
                        desc->getShadowList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0) {
            ti.shadow = optionByte(def);
        }
        // Colour modes are loaded only for one-click settings; elsewhere numColors and color keep
        // the values they had.
        if (oneClick) {
            ti.numColors =
                desc->getColorModeList(scanType, scanInfoSig, t, buffer, &def, oneClickKind, highSpeedOn);
            if (ti.numColors > 0)
                ti.color = def;
            if (desc->getEzButtonList(buffer, &def, oneClickKind) > 0)
                ti.uiscan = static_cast<uint8_t>(def);
        }
        if ((ti.numRejections =
                 desc->getRejectionList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0)
            ti.paperRejection = def;
        if ((ti.numAutoColorCorrect =
                 desc->getAutoColorCorrectList(scanType, scanInfoSig, t, buffer, &def, oneClickKind)) > 0)
            ti.autoColorCorrect = optionByte(def);
    }
    // mGetCurrentScanPref and mSetCurrentScanPref refuse a source without this flag. It is set
    // whenever the source is available, even if no sheet type was listed.
    info.enable = 1;
}

// Brings saved settings in line with the high-speed flag of the record, which must be set before
// the call. Switching on replaces values the mode does not offer; switching off only makes the
// shadow option available again and does not bring back earlier resolutions, sheet types or
// colours.
void mfpAppDelegate::mValidateScanSettingsForJHST(PrinterPrefRecord& record) {
    ModelDescription* desc = mGlobal.modelDesc;
    if (!desc)
        return;
    const bool on = record.highSpeedTransfer != 0;
    // The lists must be those of the record's device, whichever device is current.
    ScopedDeviceSelection selection(desc, record.printerName, record.dbName);
    if (!selection.selected())
        return;
    int buffer[ModelDescription::kMaxResolutions] = {};
    // If the query supplies no default this stays 0, and the fix below then leaves resolutions
    // alone.
    int defaultResolution = 0;
    desc->getResolusionList(0, kScanInfoSig_HighSpeed, 0, buffer, &defaultResolution, -1, true);

    auto fix = [&](ScanTypeInfo& ti) {
        // A resolution that the high-speed list contains is kept. One that is missing is replaced,
        // so a value of 5 with a default of 2 becomes 2.
        if (on && !desc->hasItemInResolutionListForJHST(ti.resolution) && defaultResolution > 0)
            ti.resolution = defaultResolution;
        // Only the availability bit changes, so the rest of the shadow byte is still there once
        // high speed is switched off.
        if (on)
            ti.shadow |= kOptionUnavailable;
        else
            ti.shadow &= static_cast<uint8_t>(~kOptionUnavailable);
    };
    for (int source = 0; source < 2; ++source) {
        ScanInfo& info = record.scanPref[source];
        if (!info.enable)
            continue;
        // Sheet types 5 and 8 are swapped for the default of the high-speed type list; if that
        // list is empty the choice stays.
        if (on && (info.sheetType == 5 || info.sheetType == 8)) {
            int types[ModelDescription::kMaxSheetTypes] = {};
            int defaultType = 0;
            if (desc->getTypeList(source, kScanInfoSig_Main, types, &defaultType, -1, true) > 0)
                info.sheetType = defaultType;
        }
        for (ScanTypeInfo& ti : info.typeInfo)
            if (ti.enable)
                fix(ti);
    }
    for (int kind = 0; kind < kNumOneClickKinds; ++kind) {
        ScanActionInfo& a = record.oneClickPref[static_cast<std::size_t>(kind)];
        if (!a.enable || !a.scanInfo.enable)
            continue;
        for (int t : {0, 1, 5, 6, 7}) {
            ScanTypeInfo& ti = a.scanInfo.typeInfo[t];
            if (!ti.enable)
                continue;
            // Colour 2 is replaced by the default of the high-speed colour list. defaultColor
            // starts with the present value, so a query that does not write it changes nothing.
            if (on && ti.color == 2) {
                int colors[ModelDescription::kMaxColorModes] = {};
                int defaultColor = ti.color;
                const int scanType = kind == kOneClickKind_Film ? 2 : 0;
                if (desc->getColorModeList(scanType, kScanInfoSig_OneClick, t, colors, &defaultColor, kind,
                                           true) > 0)
                    ti.color = defaultColor;
            }
            fix(ti);
        }
    }
    // Listeners are told only when the changed record carries the current printer's name; changes
    // to other devices stay silent.
    if (record.printerName == mGlobal.printerName)
        qlr::NotificationCenter::defaultCenter().post(QStringLiteral("MFPScanInfoChangedNotification"),
                                                      nullptr);
}

// Checks that the current printer has a record for the network address now in use. The database
// addresses are refreshed first so that mInitializePreferences compares and stores the new ones.
// Without a database or a network device there is nothing to check, and the answer is true.
bool mfpAppDelegate::mCheckMACAddress() {
    ModelDescription* desc = mGlobal.modelDesc;
    if (desc)
        desc->updateDBDescMACAddress();
    mInitializePreferences();
    if (!desc || !desc->isNetworkDriveAvailable())
        return true;
    // A failed query, an empty address and one of twelve zeros are all treated as having no
    // address, and the check fails.
    Str255 address;
    if (desc->getMACAddressByScanSelectPlist(&address) != 0 || address.empty() ||
        address.toQString() == QLatin1String("000000000000"))
        return false;
    PrinterPrefList* list = mGlobal.printerPrefHandle.get();
    const int n = list ? std::min(mGlobal.printerPrefCount, list->size()) : 0;
    for (int i = 0; i < n; ++i)
        if (list->at(i).printerName == mGlobal.printerName && list->at(i).macAddress == address)
            return true;
    return false;
}

// Besides name and address, the record must belong to the current database and the source must be
// enabled. When this returns false, scanPref is left unchanged.
bool mfpAppDelegate::mGetCurrentScanPref(int source, ScanInfo& scanPref) {
    if (source < 0 || source >= kNumScanSources)
        return false;
    const PrinterPrefRecord* r = mFindPrinterPref(mGlobal.printerName);
    if (!r || !(r->dbName == mGlobal.databaseName) || !r->scanPref[source].enable)
        return false;
    scanPref = r->scanPref[source];
    return true;
}

bool mfpAppDelegate::mSetCurrentScanPref(int source, const ScanInfo& scanPref) {
    if (source < 0 || source >= kNumScanSources)
        return false;
    PrinterPrefRecord* r = mFindPrinterPref(mGlobal.printerName);
    if (!r || !r->scanPref[source].enable)
        return false;
    // The whole structure is replaced, its enable flag included. Storing one whose flag is 0 makes
    // later reads and writes of this source fail.
    r->scanPref[source] = scanPref;
    return true;
}

bool mfpAppDelegate::mGetCurrentPushScanPref(PushScanPref& pref, const Str255& printerName) {
    const PrinterPrefRecord* r = mFindPrinterPref(printerName);
    if (!r)
        return false;
    pref = r->pushScanPref;
    // The copy is stamped with its device so that mSetCurrentPushScanPref can refuse to store it
    // elsewhere: a copy taken from printer A and offered for printer B gives false. A copy without
    // an owner name is accepted for any device.
    pref.ownerPrinterName = r->printerName;
    pref.ownerMacAddress = r->macAddress;
    return true;
}

bool mfpAppDelegate::mSetCurrentPushScanPref(const PushScanPref& pref, const Str255& printerName) {
    PrinterPrefRecord* r = mFindPrinterPref(printerName);
    if (!r)
        return false;
    // A working copy taken from one device never lands in another device's record.
    if (!pref.ownerPrinterName.empty() &&
        (!(pref.ownerPrinterName == r->printerName) || !(pref.ownerMacAddress == r->macAddress)))
        return false;
    r->pushScanPref = pref;
    // The owner marks belong to working copies only, so they are cleared in the stored record and
    // filled in again on the next read.
    r->pushScanPref.ownerPrinterName.clear();
    r->pushScanPref.ownerMacAddress.clear();
    return true;
}

bool mfpAppDelegate::mGetPushScanPrefByDSName(PushScanPref& pref, const Str255& dsName) {
    const PrinterPrefRecord* r = mFindPrinterPrefByDSName(dsName);
    if (!r)
        return false;
    pref = r->pushScanPref;
    // The mark holds the printer name, not the name used for the search, because the setter
    // compares against the printer name.
    pref.ownerPrinterName = r->printerName;
    pref.ownerMacAddress = r->macAddress;
    return true;
}

bool mfpAppDelegate::mGetOneClickPref(OneClickPref& pref, QString& launchAppURL, const Str255& printerName) {
    const PrinterPrefRecord* r = mFindPrinterPref(printerName);
    if (!r)
        return false;
    pref = r->oneClickPref;
    launchAppURL = r->oneClickLaunchAppURL;
    return true;
}

bool mfpAppDelegate::mSetCurrentOneClickPref(const OneClickPref& pref, const QString& launchAppURL,
                                             const Str255& printerName) {
    PrinterPrefRecord* r = mFindPrinterPref(printerName);
    if (!r)
        return false;
    r->oneClickPref = pref;
    r->oneClickLaunchAppURL = launchAppURL;
    return true;
}

bool mfpAppDelegate::mGetPrinterScanPref(const Str255& printerName, const Str255& dbFileName,
                                         PrinterPrefRecord& pref) {
    PrinterPrefList* list = mGlobal.printerPrefHandle.get();
    if (!list)
        return false;
    Str255 address;
    if (mGlobal.modelDesc)
        mGlobal.modelDesc->getMACAddressByPrinterName(&address, printerName);
    const int n = std::min(mGlobal.printerPrefCount, list->size());
    for (int i = 0; i < n; ++i) {
        const PrinterPrefRecord& r = list->at(i);
        // The database name is a third key here, and the enabled flag is not looked at, unlike in
        // the lookups through findEnabledRecord. On success the caller gets a copy, so changes to
        // it do not reach the list.
        if (r.printerName == printerName && r.dbName == dbFileName && r.macAddress == address) {
            pref = r;
            return true;
        }
    }
    return false;
}

QVariantMap mfpAppDelegate::mGetSimpleOCRRegInfoByPrinterName(const Str255& printerName) {
    const PrinterPrefRecord* r = mFindPrinterPref(printerName);
    if (!r)
        return {};
    return {{QStringLiteral("curRegion"), int(r->ocrRegion)},
            {QStringLiteral("isCombine"), r->ocrCombine != 0},
            {QStringLiteral("printerName"), printerName.toQString()}};
}

void mfpAppDelegate::mSetSimpleOCRParam(int region, bool isCombine, const QString& printerName) {
    // An unknown printer name is ignored without any report. The region is stored in 16 bits.
    if (PrinterPrefRecord* r = mFindPrinterPref(Str255::fromQString(printerName))) {
        r->ocrRegion = static_cast<int16_t>(region);
        r->ocrCombine = isCombine ? 1 : 0;
    }
}

int mfpAppDelegate::mGetCurrentSimpleOCRRegion() {
    // A missing record gives region 0, which a caller cannot tell from a stored 0.
    return mGetSimpleOCRRegInfoByPrinterName(mGlobal.printerName)
        .value(QStringLiteral("curRegion"), 0)
        .toInt();
}

bool mfpAppDelegate::mGetCurrentSimpleOCRCombine() {
    return mGetSimpleOCRRegInfoByPrinterName(mGlobal.printerName)
        .value(QStringLiteral("isCombine"), false)
        .toBool();
}

namespace {
// Serves both lookups, so under printerName the map carries whichever name was searched for; for a
// lookup by DS name that is the DS name.
QVariantMap jhstInfo(const PrinterPrefRecord* r, const QString& name) {
    if (!r)
        return {};
    return {{QStringLiteral("curItem"), r->highSpeedTransfer != 0},
            {QStringLiteral("numItems"), int(r->highSpeedItems)},
            {QStringLiteral("printerName"), name}};
}
} // namespace

QVariantMap mfpAppDelegate::mGetJHSTInfoByPrinterName(const Str255& printerName) {
    return jhstInfo(mFindPrinterPref(printerName), printerName.toQString());
}

QVariantMap mfpAppDelegate::mGetJHSTInfoByDSName(const Str255& dsName) {
    return jhstInfo(mFindPrinterPrefByDSName(dsName), dsName.toQString());
}

bool mfpAppDelegate::mGetCurrentJHST() {
    return mGetJHSTInfoByPrinterName(mGlobal.printerName).value(QStringLiteral("curItem"), false).toBool();
}

void mfpAppDelegate::mSetJHSTInfo(bool on, const QString& printerName) {
    PrinterPrefRecord* r = mFindPrinterPref(Str255::fromQString(printerName));
    // An unchanged setting stops here, which avoids another validation pass and its notification.
    if (!r || (r->highSpeedTransfer != 0) == on)
        return;
    // The flag has to be stored first, because the validation reads the new state from the record.
    r->highSpeedTransfer = on ? 1 : 0;
    mValidateScanSettingsForJHST(*r);
}

QVariantMap mfpAppDelegate::mGetLinkButtonInfoByPrinterName(const Str255& printerName) {
    const PrinterPrefRecord* r = mFindPrinterPref(printerName);
    if (!r)
        return {};
    return {{QStringLiteral("linkButtonCopy"), int(r->linkButtonCopy)},
            {QStringLiteral("linkButtonMail"), int(r->linkButtonMail)},
            {QStringLiteral("linkButtonPhoto"), int(r->linkButtonPhoto)},
            {QStringLiteral("linkButtonPdf"), int(r->linkButtonPdf)},
            {QStringLiteral("printerName"), printerName.toQString()}};
}

void mfpAppDelegate::mSetLinkButtonInfoInfo(const QVariantMap& info, const QString& printerName) {
    PrinterPrefRecord* r = mFindPrinterPref(Str255::fromQString(printerName));
    if (!r)
        return;
    // Accepts partial maps: a missing key or a value that does not convert to an integer leaves
    // its field alone. A map with linkButtonMail 5 and linkButtonPdf "x" changes only the mail
    // entry.
    auto take = [&](const char* key, int32_t& field) {
        bool ok = false;
        const int v = info.value(QLatin1String(key)).toInt(&ok);
        if (ok && info.contains(QLatin1String(key)))
            field = v;
    };
    take("linkButtonCopy", r->linkButtonCopy);
    take("linkButtonMail", r->linkButtonMail);
    take("linkButtonPhoto", r->linkButtonPhoto);
    take("linkButtonPdf", r->linkButtonPdf);
}
