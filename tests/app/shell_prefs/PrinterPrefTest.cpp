/*
 * Builds printer preference records from a database and a list of scanners, then checks their
 * defaults, the calls that read and change them, and the way to disk and back. First
 * setDatabaseFolder loads the database and finds the devices, then mInitializePreferences adds
 * records for those not yet known. Tests that need a particular scanner write their own database
 * entry and install fake device functions before these two steps. The calls for the current device
 * go by the printer and database names in the global state, which makeCurrent sets.
 */
#include "mfpAppDelegate.h"

#include "ModelDescription.h"
#include "NotificationCenter.h"
#include "PreferenceManager.h"
#include "PrinterPrefList.h"
#include "PropertyList.h"
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using qlr::SaneDeviceInfo;
using qlr::SaneOptionInfo;

// One application's worth of state: its own global record (not the application's), database,
// preference files and save folder, all in a temporary folder.
struct Shell {
    // Members are destroyed from the bottom up: the delegate goes before the global record,
    // description and preference manager it was given, and the folder with the files goes last.
    QTemporaryDir dir;
    qlr::test::ScopedEnv env;
    std::unique_ptr<MFPGlobal> global = std::make_unique<MFPGlobal>();
    std::unique_ptr<ModelDescription> desc = std::make_unique<ModelDescription>();
    std::unique_ptr<PreferenceManager> prefs;
    std::unique_ptr<mfpAppDelegate> delegate;

    // dataDir empty: the database the build stages.
    explicit Shell(const QString& dataDir = QString()) {
        // setDatabaseFolder takes no path, so this variable is how a test's folder reaches it. The
        // description is already constructed here, so the folder takes effect with that later call
        // and not in its constructor.
        env.set("QUILLORA_DATA_DIR",
                dataDir.isEmpty() ? QStringLiteral(QUILLORA_BINARY_DIR "/share/quillora") : dataDir);
        prefs = std::make_unique<PreferenceManager>(dir.path() + QStringLiteral("/prefs"));
        global->saveDir.path = dir.path() + QStringLiteral("/Pictures/Quillora");
        global->modelDesc = desc.get();
        delegate = std::make_unique<mfpAppDelegate>(*global);
        delegate->mSetPrefManager(prefs.get());
        // The region code is copied into new records: 14 comes back as ocrRegion and as regCode of
        // the scan types.
        delegate->mSetRegionCode(14);
    }
    PrinterPrefList& records() { return *global->printerPrefHandle; }
    // Both names have to be set together. A record whose database name differs from the global one
    // is not taken for the current device, even if the printer name fits.
    void makeCurrent(int index) {
        global->printerName = records().at(index).printerName;
        global->databaseName = records().at(index).dbName;
    }
};

QVariantMap genericEntry() {
    return {{"Device", QVariantMap{{"PLATEN", "*"}, {"Network", false}}},
            {"Model", "SANE scanner"},
            {"Match", QStringList{"*"}},
            {"PushScanKinds", QVariantList{true, false, false}}};
}

// Vendor and model are the same for each device made here, so two of them differ in name only. The
// address test needs this to get two records with equal printer names.
SaneDeviceInfo device(const QString& name) {
    SaneDeviceInfo d;
    d.name = name;
    d.vendor = QStringLiteral("Velmora");
    d.model = QStringLiteral("MF-810");
    return d;
}

// Offers a flatbed, a feeder and four fixed resolutions. No film source is listed.
std::vector<SaneOptionInfo> flatbedAndFeeder() {
    SaneOptionInfo source;
    source.name = "source";
    source.constraint = SaneOptionInfo::Constraint::StringList;
    source.strings = {"Flatbed", "ADF"};
    SaneOptionInfo res;
    res.name = "resolution";
    res.constraint = SaneOptionInfo::Constraint::WordList;
    res.words = {100, 150, 300, 600};
    return {source, res};
}

struct FakeDevices {
    std::vector<SaneDeviceInfo> devices;
    void install(ModelDescription& md) {
        // The lambda reads the member at each call, so a test can replace the list later and the
        // description will see it. It captures this, so the object must stay in place and alive
        // for as long as devices are listed.
        md.setDeviceLister([this] { return devices; });
        // The device name is ignored: all fake devices report the same options, and true stands
        // for a successful read.
        md.setOptionReader([](const QString&, std::vector<SaneOptionInfo>& o) {
            o = flatbedAndFeeder();
            return true;
        });
    }
};

TEST(PrinterPref, TwoTestDevicesGetTwoEnabledRecordsWithDefaults) {
    Shell shell;
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    // No fake lister is installed here, so the two devices come from the SANE setup of the test
    // run and must be named test:0 and test:1.
    ASSERT_EQ(shell.desc->getNumberOfAvailablePrinters(), 2);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    ASSERT_EQ(shell.global->printerPrefCount, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PrinterPrefRecord& r = shell.records().at(i);
        EXPECT_EQ(r.signature, makeFourCC("S810"));
        EXPECT_EQ(r.enabled, 1);
        EXPECT_EQ(r.twainDSName.toQString(), QStringLiteral("test:%1").arg(i));
        EXPECT_EQ(r.dbName.toQString(), QStringLiteral("SANE-Test"));
        EXPECT_EQ(r.modelName.toQString(), QStringLiteral("SANE Test Scanner"));
        EXPECT_TRUE(r.macAddress.empty());
        EXPECT_EQ(r.linkButtonCopy, 2);
        EXPECT_EQ(r.linkButtonMail, 4);
        EXPECT_EQ(r.linkButtonPhoto, 0);
        EXPECT_EQ(r.linkButtonPdf, 7);
        EXPECT_EQ(r.ocrRegion, 14);
        EXPECT_EQ(r.ocrCombine, 1);
        // Platen, feeder and automatic; the test device has no film.
        EXPECT_EQ(r.scanPref[0].enable, 1);
        EXPECT_EQ(r.scanPref[0].numTypes, 4);
        EXPECT_EQ(r.scanPref[0].typeInfo[0].resolution, 300);
        EXPECT_EQ(r.scanPref[0].typeInfo[0].threshold, 72);
        EXPECT_EQ(r.scanPref[0].typeInfo[0].regCode, 14);
        EXPECT_EQ(r.scanPref[1].enable, 1);
        EXPECT_EQ(r.scanPref[1].sheetType, 5);
        EXPECT_EQ(r.scanPref[2].enable, 0);
        // A source the device lacks has -1 here, not 0, so the field cannot be used as a count
        // before enable is checked.
        EXPECT_EQ(r.scanPref[2].numTypes, -1);
        EXPECT_EQ(r.scanPref[3].enable, 1);
        EXPECT_EQ(r.oneClickPref[kOneClickKind_Film].enable, 0);
        const ScanActionInfo& save = r.oneClickPref[kOneClickKind_Save];
        EXPECT_EQ(save.enable, 1);
        // curSpportFileID is an index into supportFileTypes and not a file kind, so the kind takes
        // two steps to reach.
        EXPECT_EQ(save.supportFileTypes[save.curSpportFileID], kFileKindJPEG);
        EXPECT_EQ(save.fileName.toQString(), QStringLiteral("IMG"));
        EXPECT_EQ(save.folderURL, shell.global->saveDir.path);
        EXPECT_EQ(save.scanInfo.typeInfo[0].numColors, 2);
        EXPECT_EQ(r.pushScanPref.pushScanEnable[0], 1);
        EXPECT_EQ(r.pushScanPref.pushScanInfo[0][0].enable, 1);
        EXPECT_EQ(r.pushScanPref.pushScanInfo[0][4].enable, 1);
        EXPECT_EQ(r.pushScanPref.pushScanInfo[0][12].enable, 0);
        const ScanActionInfo& pushSave = r.pushScanPref.pushScanInfo[0][0];
        // The device-button save starts with the automatic kind, while the one-click save above
        // starts with JPEG: the two sets of defaults are separate.
        EXPECT_EQ(pushSave.supportFileTypes[pushSave.curSpportFileID], kFileKindAUTO);
    }
    // Two devices with the same offers get byte-identical settings: padding is zero, not leftovers.
    EXPECT_EQ(
        std::memcmp(&shell.records().at(0).scanPref[0], &shell.records().at(1).scanPref[0], sizeof(ScanInfo)),
        0);
    // A second pass finds both devices known.
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    EXPECT_EQ(shell.global->printerPrefCount, 2);
}

TEST(PrinterPref, SamePrinterAtANewNetworkAddressGetsASecondRecord) {
    QTemporaryDir data;
    qlr::test::writeFile(data.path() + "/Database/Generic.plist", qlr::PropertyList::toData(genericEntry()));
    Shell shell(data.path());
    // The part between "net:" and the next colon ends up in macAddress, so for a network scanner
    // the field holds its network address. The test devices above have no such part, and theirs is
    // empty.
    FakeDevices fake{{device("net:192.168.1.20:velmora:usb:1")}};
    fake.install(*shell.desc);
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    ASSERT_EQ(shell.global->printerPrefCount, 1);
    EXPECT_EQ(shell.records().at(0).macAddress.toQString(), QStringLiteral("192.168.1.20"));

    fake.devices = {device("net:192.168.1.30:velmora:usb:1")};
    // This call lists the devices again. Without it the description would still hold the old
    // address, and the next pass would find nothing new.
    ASSERT_EQ(shell.desc->updateDBDescMACAddress(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    ASSERT_EQ(shell.global->printerPrefCount, 2);
    // The printer name alone is not unique, so a record is told apart by its address as well.
    EXPECT_TRUE(shell.records().at(0).printerName == shell.records().at(1).printerName);
    EXPECT_EQ(shell.records().at(1).macAddress.toQString(), QStringLiteral("192.168.1.30"));
    // Lookups by name now land on the record of the address the device has today.
    shell.records().at(1).ocrRegion = 3;
    // The name is taken from record 0 but the expected 3 was set in record 1 alone, while record 0
    // still has 14. The result therefore shows which of the two was found.
    EXPECT_EQ(shell.delegate->mGetSimpleOCRRegInfoByPrinterName(shell.records().at(0).printerName)
                  .value("curRegion")
                  .toInt(),
              3);
}

TEST(PrinterPref, HighSpeedOnReplacesSheetTypesAndResolutions) {
    QTemporaryDir data;
    QVariantMap entry = genericEntry();
    // High speed allows only 150 and 300, fewer than the 100, 150, 300 and 600 the device offers,
    // so some valid settings become invalid when it is switched on.
    entry["Capabilities"] = QVariantMap{{"HighSpeed", QVariantMap{{"Items", 2},
                                                                  {"Default", 0},
                                                                  {"Resolutions", QVariantList{150, 300}},
                                                                  {"DefaultResolution", 300}}}};
    qlr::test::writeFile(data.path() + "/Database/Generic.plist", qlr::PropertyList::toData(entry));
    Shell shell(data.path());
    FakeDevices fake{{device("usb:hs")}};
    fake.install(*shell.desc);
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    ASSERT_EQ(shell.global->printerPrefCount, 1);
    shell.makeCurrent(0);
    PrinterPrefRecord& r = shell.records().at(0);
    EXPECT_EQ(r.highSpeedItems, 2);
    EXPECT_EQ(r.highSpeedTransfer, 0);
    // The start state gives the switch something to change: sheet type 5 has to become 6, and 600
    // is not an allowed resolution.
    r.scanPref[1].sheetType = 5;
    for (int source : {0, 1})
        for (ScanTypeInfo& ti : r.scanPref[source].typeInfo)
            if (ti.enable)
                ti.resolution = 600;
    // 150 is allowed in high speed and differs from the default of 300, so it shows that valid
    // choices are kept and not simply reset.
    r.scanPref[0].typeInfo[1].resolution = 150;
    // The one-click settings hold their own copy of the scan settings, so the switch has to reach
    // them too; this colour must not survive it.
    r.oneClickPref[kOneClickKind_Save].scanInfo.typeInfo[0].color = 2;

    int posted = 0;
    // The observer writes to a local counter while the notification centre is shared, so the token
    // has to be handed back before the test returns.
    auto token = qlr::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("MFPScanInfoChangedNotification"), nullptr, [&](qlr::Notification&) { ++posted; });
    shell.delegate->mSetJHSTInfo(true, r.printerName.toQString());
    EXPECT_EQ(r.highSpeedTransfer, 1);
    EXPECT_EQ(r.scanPref[1].sheetType, 6);
    EXPECT_EQ(r.scanPref[0].typeInfo[1].resolution, 150);
    for (int source : {0, 1})
        for (const ScanTypeInfo& ti : r.scanPref[source].typeInfo)
            if (ti.enable) {
                // 600 is outside the high-speed list, so each enabled type must land on one of its
                // two values.
                EXPECT_TRUE(ti.resolution == 150 || ti.resolution == 300) << ti.resolution;
                // shadow is a set of flags, so the bit is tested alone and others may be set
                // beside it.
                EXPECT_TRUE(ti.shadow & kOptionUnavailable);
            }
    EXPECT_NE(r.oneClickPref[kOneClickKind_Save].scanInfo.typeInfo[0].color, 2);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(shell.delegate->mGetCurrentJHST());

    shell.delegate->mSetJHSTInfo(true, r.printerName.toQString()); // unchanged: nothing runs
    EXPECT_EQ(posted, 1);
    shell.delegate->mSetJHSTInfo(false, r.printerName.toQString());
    // Switching off clears the mark again. It is a real change, so it posts a second notification,
    // unlike the repeated call above.
    EXPECT_FALSE(r.scanPref[0].typeInfo[0].shadow & kOptionUnavailable);
    EXPECT_EQ(posted, 2);
    qlr::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(PrinterPref, DefaultSheetTypeSevenIsKeptOnlyForOperationZero) {
    QTemporaryDir data;
    QVariantMap entry = genericEntry();
    entry["Capabilities"] = QVariantMap{
        {"ScanTypes",
         QVariantMap{{"0", QVariantMap{{"SheetTypes", QVariantList{0, 7}}, {"DefaultSheetType", 7}}}}}};
    qlr::test::writeFile(data.path() + "/Database/Generic.plist", qlr::PropertyList::toData(entry));
    Shell shell(data.path());
    FakeDevices fake{{device("usb:seven")}};
    fake.install(*shell.desc);
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    const PrinterPrefRecord& r = shell.records().at(0);
    struct Case {
        const char* what;
        const ScanInfo& info;
        int sheetType;
    };
    // All four come from one entry whose default is 7. Only the device-button action with
    // operation 0 keeps it; the other three fall back to 0, which the entry lists as well.
    const Case cases[] = {
        {"main scan", r.scanPref[0], 0},
        {"device-button save, operation 0", r.pushScanPref.pushScanInfo[0][0].scanInfo, 7},
        {"device-button PDF, operation 1", r.pushScanPref.pushScanInfo[0][1].scanInfo, 0},
        {"one-click save", r.oneClickPref[kOneClickKind_Save].scanInfo, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.info.sheetType, c.sheetType);
        // Slot 7 is enabled in all four cases, whichever sheet type became the default.
        EXPECT_EQ(c.info.typeInfo[7].enable, 1);
    }
    // The custom area and its limits come from the device's geometry.
    const ScanTypeInfo& ti = r.scanPref[0].typeInfo[0];
    EXPECT_EQ(ti.customScanSize_MaxWidth, 2159.0f);
    EXPECT_EQ(ti.sheetSizeCustom[3], 2100);
    EXPECT_EQ(ti.sheetSizeCustom[2], 2970);
}

TEST(PrinterPref, OneDevicesPushScanCopyNeverLandsInAnother) {
    Shell shell;
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    ASSERT_EQ(shell.global->printerPrefCount, 2);
    const Str255 a = shell.records().at(0).printerName;
    const Str255 b = shell.records().at(1).printerName;
    auto copy = std::make_unique<PushScanPref>();
    // The copy is stamped with the printer it was read from, and mSetCurrentPushScanPref compares
    // that stamp with the name it is given. A copy of a is refused for b before anything is
    // written, so b keeps its 0.
    ASSERT_TRUE(shell.delegate->mGetCurrentPushScanPref(*copy, a));
    copy->curPushScanOperationID[0] = 9;
    EXPECT_FALSE(shell.delegate->mSetCurrentPushScanPref(*copy, b));
    EXPECT_EQ(shell.records().at(1).pushScanPref.curPushScanOperationID[0], 0);
    EXPECT_TRUE(shell.delegate->mSetCurrentPushScanPref(*copy, a));
    EXPECT_EQ(shell.records().at(0).pushScanPref.curPushScanOperationID[0], 9);
    // The stamp belongs to the copy alone: storing it back leaves the owner name in the record
    // empty.
    EXPECT_TRUE(shell.records().at(0).pushScanPref.ownerPrinterName.empty());

    auto byDS = std::make_unique<PushScanPref>();
    // test:1 is the device of the second record, so a copy fetched by device name is stamped for b
    // and refused for a.
    ASSERT_TRUE(shell.delegate->mGetPushScanPrefByDSName(*byDS, Str255::fromQString("test:1")));
    EXPECT_FALSE(shell.delegate->mSetCurrentPushScanPref(*byDS, a));
}

TEST(PrinterPref, AccessorsOfTheCurrentDevice) {
    Shell shell;
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    // The second record is made current on purpose: code that simply took the first one would fail
    // the checks below.
    shell.makeCurrent(1);
    ScanInfo info;
    ASSERT_TRUE(shell.delegate->mGetCurrentScanPref(0, info));
    // info is a copy, so the record changes only through the set call. Afterwards record 1 has 75
    // and record 0 still has its default of 300.
    info.typeInfo[0].resolution = 75;
    EXPECT_TRUE(shell.delegate->mSetCurrentScanPref(0, info));
    EXPECT_EQ(shell.records().at(1).scanPref[0].typeInfo[0].resolution, 75);
    EXPECT_EQ(shell.records().at(0).scanPref[0].typeInfo[0].resolution, 300);
    // No film: nothing to read, nothing stored.
    EXPECT_FALSE(shell.delegate->mGetCurrentScanPref(2, info));
    EXPECT_FALSE(shell.delegate->mSetCurrentScanPref(2, info));
    // An index beyond the sources is refused in the same way as the missing film unit.
    EXPECT_FALSE(shell.delegate->mGetCurrentScanPref(4, info));
    // Another database name is not the current device's record.
    shell.global->databaseName.assign("SANE-Generic");
    EXPECT_FALSE(shell.delegate->mGetCurrentScanPref(0, info));
    // Restores the matching database name; without it the calls for the current device further
    // down would find no record.
    shell.makeCurrent(1);

    const Str255 name = shell.global->printerName;
    // The map is a partial update: only the key it holds is changed, so linkButtonCopy keeps its
    // default of 2.
    shell.delegate->mSetLinkButtonInfoInfo({{"linkButtonMail", 9}}, name.toQString());
    const QVariantMap link = shell.delegate->mGetLinkButtonInfoByPrinterName(name);
    EXPECT_EQ(link.value("linkButtonMail").toInt(), 9);
    EXPECT_EQ(link.value("linkButtonCopy").toInt(), 2);
    EXPECT_EQ(link.value("printerName").toString(), name.toQString());
    shell.delegate->mSetSimpleOCRParam(3, false, name.toQString());
    EXPECT_EQ(shell.delegate->mGetCurrentSimpleOCRRegion(), 3);
    EXPECT_FALSE(shell.delegate->mGetCurrentSimpleOCRCombine());
    // An unknown printer gives an empty map, so callers can tell it from a record whose values are
    // all zero.
    EXPECT_TRUE(shell.delegate->mGetLinkButtonInfoByPrinterName(Str255::fromQString("nobody")).isEmpty());

    auto one = std::make_unique<OneClickPref>();
    QString url;
    ASSERT_TRUE(shell.delegate->mGetOneClickPref(*one, url, name));
    (*one)[kOneClickKind_Mail].sendMailFileSize = 2;
    // The settings and the path of the program to launch are stored by one call, so a caller that
    // changes only one must pass the other back as it was read.
    ASSERT_TRUE(shell.delegate->mSetCurrentOneClickPref(*one, QStringLiteral("/usr/bin/viewer"), name));
    EXPECT_EQ(shell.records().at(1).oneClickPref[kOneClickKind_Mail].sendMailFileSize, 2);
    EXPECT_EQ(shell.records().at(1).oneClickLaunchAppURL, QStringLiteral("/usr/bin/viewer"));

    auto whole = std::make_unique<PrinterPrefRecord>();
    // The whole record is fetched by printer and database name, and must equal the stored one
    // including the changes made above.
    EXPECT_TRUE(shell.delegate->mGetPrinterScanPref(name, shell.global->databaseName, *whole));
    EXPECT_TRUE(*whole == shell.records().at(1));
}

TEST(PrinterPref, BuiltRecordsSurviveWriteAndRead) {
    Shell shell;
    ASSERT_EQ(shell.desc->setDatabaseFolder(), 0);
    ASSERT_TRUE(shell.delegate->mInitializePreferences());
    // The current printer's name is written with the records, and the last check expects it back
    // as the last selected printer.
    shell.makeCurrent(0);
    ASSERT_TRUE(shell.prefs->writePref(shell.global.get()));
    auto restored = std::make_unique<MFPGlobal>();
    // A second manager proves that the data comes from disk and not from the first one's memory.
    // It takes a folder, so section drops the last part of the path, the file name.
    PreferenceManager reader(shell.prefs->preferenceFilePath().section('/', 0, -2));
    ASSERT_TRUE(reader.readPref(restored.get()));
    ASSERT_EQ(restored->printerPrefCount, 2);
    // Whole records are compared, so a field that is missing from either the writing or the
    // reading side shows up here if its value is not the default.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(restored->printerPrefHandle->at(i) == shell.records().at(i)) << i;
    EXPECT_TRUE(reader.lastSelectedPrinter() == shell.global->printerName);
}

} // namespace
