/*
 * Drives PreferenceManager against real files in temporary folders. The tests store values through
 * one manager, or plant bytes at the paths a manager reports, and then check what a manager reads
 * back. Where persistence is the point, the writing manager sits in an inner block and a second
 * one does the reading, so that the values must have come from disk. The remaining tests feed in
 * damaged files, foreign records and out-of-range numbers, and expect defaults, dropped records or
 * clamped values, with the damaged file kept as a backup.
 */
#include "PreferenceManager.h"

#include "PrinterPrefList.h"
#include "PropertyList.h"
#include "RecordFixtures.h"
#include "TestSupport.h"

#include <QDir>
#include <QPoint>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The managers get a subfolder that does not exist yet, so creating it is part of what is tested.
// The QTemporaryDir deletes everything when the struct goes, so declare it before any manager that
// uses the path.
struct PrefFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/Quillora"); }
};

// Yields bare file names, so callers must put the folder in front before opening one. A folder
// that does not exist gives an empty list.
QStringList backupsIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
}

// Records built from seeds 1 and 2 go out through one manager and come back through another. A
// field that is forgotten on either side shows up as an unequal record.
TEST(PreferenceManager, RoundTripKeepsEveryFieldOfEveryRecord) {
    PrefFolder folder;
    auto global = std::make_unique<MFPGlobal>();
    global->printerPrefHandle = std::make_shared<PrinterPrefList>();
    global->printerPrefHandle->append(*qlr::test::makeFilledRecord(1));
    global->printerPrefHandle->append(*qlr::test::makeFilledRecord(2));
    // The count is kept beside the list and is not derived from it here, so it must be set to
    // match the two appends.
    global->printerPrefCount = 2;
    // The fourth value is dirID, which is looked for again as 42 after reading. The path and the
    // URL are different strings, so swapping them would be noticed.
    global->scanTempDir = {1,  QStringLiteral("/tmp/ref"),  QStringLiteral("file:///tmp/scan"),
                           42, QStringLiteral("/tmp/scan"), QStringLiteral("2026-01-02")};
    // These are the names makeFilledRecord(2) gives its record, so the selected printer is the
    // second in the list and not simply the first.
    global->printerName.assign("Printer 2");
    global->databaseName.assign("DB-2");
    {
        // The block ends the writer's life before the reader is built, so nothing can be handed
        // over in memory.
        PreferenceManager writer(folder.path());
        ASSERT_TRUE(writer.createNewPrefFile());
        ASSERT_TRUE(writer.writePref(global.get()));
    }
    PreferenceManager reader(folder.path());
    auto restored = std::make_unique<MFPGlobal>();
    ASSERT_TRUE(reader.readPref(restored.get()));
    // This and the next check are fatal because the loop below indexes two records through the
    // handle.
    ASSERT_EQ(restored->printerPrefCount, 2);
    ASSERT_TRUE(restored->printerPrefHandle);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(restored->printerPrefHandle->at(i) == global->printerPrefHandle->at(i));
    }
    EXPECT_EQ(restored->scanTempDir.path, global->scanTempDir.path);
    EXPECT_EQ(restored->scanTempDir.url, global->scanTempDir.url);
    EXPECT_EQ(restored->scanTempDir.dirID, 42);
    EXPECT_EQ(reader.lastSelectedPrinter().toQString(), QStringLiteral("Printer 2"));
    EXPECT_EQ(reader.lastSelectedDatabase().toQString(), QStringLiteral("DB-2"));
    // A later run without a device keeps that choice.
    ASSERT_TRUE(reader.writePref(std::make_unique<MFPGlobal>().get()));
    // The global just written has no printer name. A third manager, reading from disk, must still
    // find the old choice, so an empty name may not overwrite a stored one.
    EXPECT_EQ(PreferenceManager(folder.path()).lastSelectedPrinter().toQString(),
              QStringLiteral("Printer 2"));
}

// Values the running program has already set win over the stored ones: readPref must not replace a
// path, launch option or pointer that belongs to this run.
TEST(PreferenceManager, ReadPrefLeavesFieldsSetBeforeUnchanged) {
    PrefFolder folder;
    {
        auto stored = std::make_unique<MFPGlobal>();
        // The file is written from values that differ from those set below, so a readPref that
        // copied them over would show: "/stored/temp" against "/run/temp", and launch mode 2
        // against 1.
        stored->tempDir.path = QStringLiteral("/stored/temp");
        stored->LaunchMode = 2;
        PreferenceManager writer(folder.path());
        ASSERT_TRUE(writer.writePref(stored.get()));
    }
    auto g = std::make_unique<MFPGlobal>();
    g->tempDir.path = QStringLiteral("/run/temp");
    g->lineCacheDir.path = QStringLiteral("/run/temp/LINECACHE");
    g->processName = QStringLiteral("quillora");
    g->processSN = 4711;
    // The three addresses are made up and serve only for comparison. Nothing may follow them, so
    // readPref has to leave these pointers alone.
    g->appDelegate = reinterpret_cast<mfpAppDelegate*>(0x1234);
    g->delegateBridge = reinterpret_cast<AppDelegateBridge*>(0x5678);
    g->launchAPPController = reinterpret_cast<mfpLaunchAPPController*>(0x9abc);
    g->LaunchScannerName.assign("test:1");
    g->LaunchMode = 1;
    g->LaunchFolderPath = QStringLiteral("/launch");
    g->LaunchNotShowBits = 5;
    g->OpenMainWindow = 1;
    g->FirstTime = 1;
    PreferenceManager reader(folder.path());
    ASSERT_TRUE(reader.readPref(g.get()));
    EXPECT_EQ(g->tempDir.path, QStringLiteral("/run/temp"));
    EXPECT_EQ(g->lineCacheDir.path, QStringLiteral("/run/temp/LINECACHE"));
    EXPECT_EQ(g->processName, QStringLiteral("quillora"));
    EXPECT_EQ(g->processSN, 4711);
    EXPECT_EQ(g->appDelegate, reinterpret_cast<mfpAppDelegate*>(0x1234));
    EXPECT_EQ(g->delegateBridge, reinterpret_cast<AppDelegateBridge*>(0x5678));
    EXPECT_EQ(g->launchAPPController, reinterpret_cast<mfpLaunchAPPController*>(0x9abc));
    EXPECT_EQ(g->LaunchScannerName.toQString(), QStringLiteral("test:1"));
    EXPECT_EQ(g->LaunchMode, 1);
    EXPECT_EQ(g->LaunchFolderPath, QStringLiteral("/launch"));
    EXPECT_EQ(g->LaunchNotShowBits.toInt(), 5);
    EXPECT_EQ(g->OpenMainWindow, 1);
    EXPECT_EQ(g->FirstTime, 1);
    // No printers were stored, so the handle stays null and is not an empty list. Code that uses
    // the handle after readPref must check it first.
    EXPECT_FALSE(g->printerPrefHandle);
    EXPECT_EQ(g->printerPrefCount, 0);
}

// One kind of broken file. The name becomes the end of the test's name, where GoogleTest accepts
// only letters, digits and underscores, and it must be unique within the suite.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

// Empty on purpose: TEST_P needs a fixture class that carries the parameter type.
class DamagedPreferenceFile : public ::testing::TestWithParam<DamagedCase> {};

// Whatever is wrong with the file, createNewPrefFile must succeed, put the defaults in force and
// keep the old bytes under a new name.
TEST_P(DamagedPreferenceFile, IsBackedUpAndReplacedByDefaults) {
    PrefFolder folder;
    PreferenceManager prefs(folder.path());
    // The manager is built first because it supplies the path, but the bytes must be in place
    // before createNewPrefFile looks at the file.
    qlr::test::writeFile(prefs.preferenceFilePath(), GetParam().bytes);
    ASSERT_TRUE(prefs.createNewPrefFile());
    AppPrefRecord record;
    prefs.getPref(&record);
    EXPECT_TRUE(record == PreferenceManager::defaultAppPref());
    const QStringList backups = backupsIn(folder.path());
    // Fatal, because first() on an empty list is not allowed in the lines below.
    ASSERT_EQ(backups.size(), 1);
    // The backup has to match byte for byte, so it must be the old file itself and not a rewritten
    // form of what could be parsed.
    EXPECT_EQ(qlr::test::readFile(folder.path() + QLatin1Char('/') + backups.first()), GetParam().bytes);
    EXPECT_EQ(prefs.lastBackupPath(), folder.path() + QLatin1Char('/') + backups.first());
    // The replacement is a readable file holding the defaults.
    EXPECT_EQ(qlr::PropertyList::readFile(prefs.preferenceFilePath()).typeId(), QMetaType::QVariantMap);
}

// The cases fail at different depths. An empty file counts as damaged although it exists, a
// truncated one starts as proper XML, and the array is a valid property list that is refused only
// because its root is not a map.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferenceFile,
    ::testing::Values(DamagedCase{"Garbage", QByteArray("\x01\x02 not a property list \xff", 26)},
                      DamagedCase{"Empty", QByteArray()},
                      DamagedCase{"Truncated",
                                  QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A")},
                      DamagedCase{"ArrayRoot", qlr::PropertyList::toData(QVariantList{1, 2})}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage to the printer file is not an error for the caller: readPref still returns true, with a
// null handle and a count of 0. The bytes begin with the binary format's marker, so the failure
// comes after the format is recognised.
TEST(PreferenceManager, DamagedPrinterFileGivesNoRecordsAndIsKept) {
    PrefFolder folder;
    PreferenceManager prefs(folder.path());
    qlr::test::writeFile(prefs.printerFilePath(), "bplist00 broken");
    auto g = std::make_unique<MFPGlobal>();
    ASSERT_TRUE(prefs.readPref(g.get()));
    EXPECT_FALSE(g->printerPrefHandle);
    EXPECT_EQ(g->printerPrefCount, 0);
    // One backup, for the printer file. The preference file does not exist here, and a missing
    // file leaves no backup.
    EXPECT_EQ(backupsIn(folder.path()).size(), 1);
}

// The list holds a record with a foreign signature, a good one and a plain string. One unusable
// entry must not cost the user the others, so the good record is kept and moves from position 1 to
// position 0.
TEST(PreferenceManager, RecordWithoutSignatureIsDropped) {
    PrefFolder folder;
    PreferenceManager prefs(folder.path());
    // Just three keys are given, so keys that are absent do not cause a record to be dropped.
    QVariantMap good = {{QStringLiteral("signature"), QStringLiteral("S810")},
                        {QStringLiteral("enabled"), 1},
                        {QStringLiteral("printerName"), QStringLiteral("A")}};
    QVariantMap bad = {{QStringLiteral("signature"), QStringLiteral("XXXX")}};
    const QVariantMap root = {{QStringLiteral("Printers"), QVariantList{bad, good, QStringLiteral("text")}}};
    qlr::test::writeFile(prefs.printerFilePath(), qlr::PropertyList::toData(root));
    auto g = std::make_unique<MFPGlobal>();
    ASSERT_TRUE(prefs.readPref(g.get()));
    ASSERT_EQ(g->printerPrefCount, 1);
    EXPECT_EQ(g->printerPrefHandle->at(0).printerName.toQString(), QStringLiteral("A"));
}

// Numbers from a file end up as array bounds and subscripts, so they are brought into range on
// reading. A count goes to the nearest limit, while a bad index falls back to 0.
TEST(PreferenceManager, OutOfRangeCountsAndIndexesFromAFileAreClamped) {
    PrefFolder folder;
    // This struct is stored as its raw bytes. Of the values set below, 1000 types become
    // kNumSheetTypes, sheet type 99 becomes 0, 5000 sizes become 28, -7 resolutions become -1 and
    // 4 colours become 3.
    ScanInfo wild;
    wild.numTypes = 1000;
    wild.sheetType = 99;
    wild.typeInfo[0].numSizes = 5000;
    wild.typeInfo[0].numResolusions = -7;
    wild.typeInfo[0].numColors = 4;
    const QVariantMap action = {
        {QStringLiteral("curSpportFileID"), 40},
        {QStringLiteral("curApplicationID"), 300},
        {QStringLiteral("scanInfo"), QByteArray(reinterpret_cast<const char*>(&wild), sizeof wild)}};
    // The first scanPref entry is the full blob and the second has the wrong length, so one record
    // covers both the clamping and the refusal of a blob.
    const QVariantMap record = {
        {QStringLiteral("signature"), QStringLiteral("S810")},
        {QStringLiteral("scanPref"),
         QVariantList{QByteArray(reinterpret_cast<const char*>(&wild), sizeof wild), QByteArray("short")}},
        {QStringLiteral("oneClickPref"), QVariantList{action}},
        {QStringLiteral("pushScanPref"),
         QVariantMap{{QStringLiteral("curPushScanOperationID"), QVariantList{-3, 16, 12}}}}};
    PreferenceManager prefs(folder.path());
    qlr::test::writeFile(prefs.printerFilePath(), qlr::PropertyList::toData(QVariantMap{
                                                      {QStringLiteral("Printers"), QVariantList{record}}}));
    auto g = std::make_unique<MFPGlobal>();
    ASSERT_TRUE(prefs.readPref(g.get()));
    ASSERT_EQ(g->printerPrefCount, 1);
    const PrinterPrefRecord& r = g->printerPrefHandle->at(0);
    // The same blob arrives by two routes, directly in scanPref and nested inside a one-click
    // action. Both must be clamped alike.
    for (const ScanInfo* info : {&r.scanPref[0], &r.oneClickPref[0].scanInfo}) {
        EXPECT_EQ(info->numTypes, kNumSheetTypes);
        EXPECT_EQ(info->sheetType, 0);
        EXPECT_EQ(info->typeInfo[0].numSizes, 28);
        EXPECT_EQ(info->typeInfo[0].numResolusions, -1);
        EXPECT_EQ(info->typeInfo[0].numColors, 3);
    }
    EXPECT_TRUE(r.scanPref[1] == ScanInfo()); // a blob of the wrong length is not taken
    EXPECT_EQ(r.oneClickPref[0].curSpportFileID, 0);
    EXPECT_EQ(r.oneClickPref[0].curApplicationID, 0);
    // The list -3, 16, 12 becomes 0, 0, 12: one value below the range, one above it and one that
    // is left as it was.
    EXPECT_EQ(r.pushScanPref.curPushScanOperationID[0], 0);
    EXPECT_EQ(r.pushScanPref.curPushScanOperationID[1], 0);
    EXPECT_EQ(r.pushScanPref.curPushScanOperationID[2], 12);
}

// No save is called explicitly. Whatever the setters were given must be on disk by the time the
// first manager is gone, because a second one reads it back.
TEST(PreferenceManager, SingleSettingsAndNamedValuesPersist) {
    PrefFolder folder;
    {
        PreferenceManager prefs(folder.path());
        prefs.setSortKind_Scan(4);
        prefs.setSortKind_MemCard(1);
        prefs.setSeparateMode_History(2);
        prefs.setWinPos({10, 20, 610, 820});
        prefs.setSubWinSize(QSizeF(640, 480));
        prefs.setSaveSigName_PELORAN(QStringLiteral("Driver scan"));
        prefs.setPrefObject(QVariantList{QStringLiteral("IMG"), QStringLiteral("Receipt")},
                            QStringLiteral("OneclickSaveFileNames"));
        prefs.setPrefObject(true, QStringLiteral("CloseMainWithEzButton"));
        // A value no property list can hold is refused and does not block later saves.
        prefs.setPrefObject(QPoint(1, 2), QStringLiteral("Bad"));
        prefs.setPrefObject(7, QStringLiteral("AfterBad"));
        // setPref takes a whole record, so the current one is fetched first and three fields are
        // changed in it. Starting from an empty record would send blank values for the rest.
        AppPrefRecord r;
        prefs.getPref(&r);
        r.mailApplKind = 3;
        r.mailApplName.assign("Mail");
        r.mainMenuNo = 2;
        prefs.setPref(r);
    }
    PreferenceManager prefs(folder.path());
    EXPECT_EQ(prefs.sortKind_Scan(), 4);
    EXPECT_EQ(prefs.sortKind_MemCard(), 1);
    EXPECT_EQ(prefs.separateMode_History(), 2);
    EXPECT_EQ(prefs.winPos(), (qlr::WinPos{10, 20, 610, 820}));
    EXPECT_EQ(prefs.subWinSize(), QSizeF(640, 480));
    EXPECT_EQ(prefs.saveSigName_PELORAN(), QStringLiteral("Driver scan"));
    // The value went in as a list of variants and not as a QStringList. It still converts, because
    // its elements come back as strings.
    EXPECT_EQ(prefs.prefObjectForKey(QStringLiteral("OneclickSaveFileNames")).toStringList(),
              (QStringList{QStringLiteral("IMG"), QStringLiteral("Receipt")}));
    EXPECT_TRUE(prefs.prefObjectForKey(QStringLiteral("CloseMainWithEzButton")).toBool());
    // An invalid variant shows that the refused value was not stored in any form, not even as an
    // empty one.
    EXPECT_FALSE(prefs.prefObjectForKey(QStringLiteral("Bad")).isValid());
    EXPECT_EQ(prefs.prefObjectForKey(QStringLiteral("AfterBad")).toInt(), 7);
    AppPrefRecord r;
    prefs.getPref(&r);
    EXPECT_EQ(r.mailApplKind, 3);
    EXPECT_EQ(r.mailApplName.toQString(), QStringLiteral("Mail"));
    EXPECT_EQ(r.mainMenuNo, 2);
    // No backup means that the second manager did not take the file for damaged after the refused
    // value.
    EXPECT_TRUE(backupsIn(folder.path()).isEmpty());
}

// Reading must work before anything exists on disk. The getters answer with empty values, and
// createNewPrefFile then makes the three missing folder levels as well as the file.
TEST(PreferenceManager, MissingFolderAndFileStartFromDefaults) {
    QTemporaryDir dir;
    PreferenceManager prefs(dir.path() + QStringLiteral("/not/yet/there"));
    EXPECT_TRUE(prefs.lastSelectedPrinter().empty());
    EXPECT_TRUE(prefs.winPos().isEmpty());
    ASSERT_TRUE(prefs.createNewPrefFile());
    EXPECT_TRUE(QFileInfo::exists(prefs.preferenceFilePath()));
    // The mask keeps just the read and write bits for others, so this requires both to be off and
    // says nothing about the group.
    EXPECT_EQ(QFileInfo(prefs.preferenceFilePath()).permissions() & (QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
}

// The shared manager belongs to the whole process, so the null check holds only while nothing has
// called sharedManager earlier in the same run. The variable must be set before that first call,
// since the expected path is built from it.
TEST(PreferenceManager, SharedManagerLivesInTheApplicationFolder) {
    QTemporaryDir dir;
    qlr::test::ScopedEnv env("XDG_CONFIG_HOME", dir.path());
    EXPECT_EQ(PreferenceManager::sharedManagerWithoutInit(), nullptr);
    PreferenceManager* shared = PreferenceManager::sharedManager();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(PreferenceManager::sharedManagerWithoutInit(), shared);
    EXPECT_EQ(shared->preferenceFilePath(), dir.path() + QStringLiteral("/Quillora/Preferences.plist"));
}

} // namespace
