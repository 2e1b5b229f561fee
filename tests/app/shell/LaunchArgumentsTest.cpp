/*
 * Tests how command-line words, option strings and a settings record become the launch fields of
 * gMFPGlobal. Words such as driver: and scantype: are parsed together and decide the launch mode,
 * while options such as -d= and -n= are applied one at a time and add up until resetLaunchOption.
 * A settings record also creates the shared ExPushScanSetting decoder. Parsing resets the run-time
 * fields and records this process in its pid slot, so tests start from a new ShellState.
 */
#include "MFPPCInfoManager.h"
#include "mfpAnalyzeArgument.h"

#include "ExPushScanSetting.h"
#include "MFPGlobal.h"
#include "ShellHooks.h"
#include "ShellTestSupport.h"
#include "mfpUtilPID.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The array points into the strings of words, so words must stay alive and unchanged during the
// call.
void analyze(const std::vector<std::string>& words, const PushScanSettings* record = nullptr) {
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    mfpAnalyzeArgument(static_cast<int>(argv.size()), argv.data(), record);
}

// The defaults describe an ordinary start, so an empty Expect in the table means that the words
// had no lasting effect.
struct Expect {
    // 1 is a device-button start and 2 a start with a folder. Everything else is 0, including a
    // one-click task, which shows in sfsEvent instead.
    int mode = 0;
    std::string scanner;
    int color = 0;
    int operation = 0;
    int sheet = 0;
    int sfsEvent = 0;
    // Recorded only together with a usable folder; parentPid: alone leaves -1.
    int parentPid = -1;
    QString folder;
    QString eventFile;
};

struct GrammarCase {
    const char* name;
    std::vector<std::string> args;
    Expect expect;
};

TEST(LaunchArguments, GrammarTable) {
    const QString cwd = QDir::currentPath();
    // Scan type 2 sets colour 1, and event types 1 to 4 become operations 0 to 3. Document types 1
    // to 5 become sheet types 0, 1, 5, 6 and 2, while 0 and 6 both give 7. An unknown document
    // type also leaves the operation at 0: event type 2 with document type 9 gives 0 and not 1.
    // Without an event type the driver words are ignored, but a folder still counts.
    const GrammarCase cases[] = {
        {"no arguments", {"quillora"}, Expect{}},
        {"device-button start",
         {"quillora", "driver:Velmora QX", "scantype:1", "eventtype:2", "documenttype:1",
          "qrps:/tmp/QRPS.1.plist"},
         {1, "Velmora QX", 0, 1, 0, 0, -1, QString(), "/tmp/QRPS.1.plist"}},
        {"colour scan type",
         {"driver:D", "scantype:2", "eventtype:1", "documenttype:2"},
         {1, "D", 1, 0, 1, 0, -1, QString(), QString()}},
        {"scan type 0 runs a one-click task",
         {"driver:D", "scantype:0", "eventtype:3"},
         {0, "D", 0, 0, 0, 3, -1, QString(), QString()}},
        {"no event type: ordinary start", {"driver:D", "scantype:1"}, {}},
        {"no event type with a folder",
         {"driver:D", "scantype:1", "qlrfolder:/srv/scans", "parentPid:42"},
         {2, "", 0, 0, 0, 0, 42, "/srv/scans", QString()}},
        {"empty scan type counts as given",
         {"driver:D", "scantype:", "eventtype:1", "documenttype:1"},
         {1, "D", 0, 0, 0, 0, -1, QString(), QString()}},
        {"event type 12 leaves the operation",
         {"driver:D", "scantype:1", "eventtype:12", "documenttype:1"},
         {1, "D", 0, 0, 0, 0, -1, QString(), QString()}},
        {"scan type 12 reads one digit",
         {"driver:D", "scantype:12", "eventtype:4", "documenttype:3"},
         {1, "D", 0, 3, 5, 0, -1, QString(), QString()}},
        {"document type 4",
         {"driver:D", "scantype:1", "eventtype:3", "documenttype:4"},
         {1, "D", 0, 2, 6, 0, -1, QString(), QString()}},
        {"document type 5",
         {"driver:D", "scantype:1", "eventtype:1", "documenttype:5"},
         {1, "D", 0, 0, 2, 0, -1, QString(), QString()}},
        {"automatic document, event 0",
         {"driver:D", "scantype:1", "eventtype:0", "documenttype:0"},
         {1, "D", 0, 0, 7, 0, -1, QString(), QString()}},
        {"automatic document 6, event 2",
         {"driver:D", "scantype:1", "eventtype:2", "documenttype:6"},
         {1, "D", 0, 1, 7, 0, -1, QString(), QString()}},
        {"unknown document type",
         {"driver:D", "scantype:1", "eventtype:2", "documenttype:9"},
         {1, "D", 0, 0, 0, 0, -1, QString(), QString()}},
        {"empty folder name", {"qlrfolder:"}, {}},
        {"relative folder becomes absolute",
         {"qlrfolder:scans"},
         {2, "", 0, 0, 0, 0, -1, cwd + "/scans", QString()}},
        {"folder name that is not UTF-8", {"qlrfolder:\xff\xfe"}, {}},
        {"parent pid alone", {"parentPid:77"}, {}},
        {"later argument wins",
         {"driver:A", "driver:B", "scantype:0", "eventtype:1"},
         {0, "B", 0, 0, 0, 1, -1, QString(), QString()}},
        {"empty driver keeps the earlier",
         {"driver:A", "driver:", "scantype:0", "eventtype:1"},
         {0, "A", 0, 0, 0, 1, -1, QString(), QString()}},
        {"-d= option names the device",
         {"quillora", "-d=Velmora QY"},
         {0, "Velmora QY", 0, 0, 0, 0, -1, QString(), QString()}},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The launch fields are global, so without a new state a case could pass on values left by
        // the one before.
        qlr::test::ShellState state;
        analyze(c.args);
        const MFPGlobal& g = gMFPGlobal;
        EXPECT_EQ(g.LaunchMode, c.expect.mode);
        EXPECT_EQ(std::string(g.LaunchScannerName.view()), c.expect.scanner);
        EXPECT_EQ(g.LaunchColor, c.expect.color);
        EXPECT_EQ(g.LaunchOperation, c.expect.operation);
        EXPECT_EQ(g.LaunchSheetType, c.expect.sheet);
        EXPECT_EQ(g.SFSButtonTaskEvent, c.expect.sfsEvent);
        EXPECT_EQ(g.LaunchParentPid, c.expect.parentPid);
        EXPECT_EQ(g.LaunchFolderPath, c.expect.folder);
        EXPECT_EQ(g.LaunchEventFileURL, c.expect.eventFile);
        // In none of these cases do words alone create the decoder; that takes a settings record.
        EXPECT_EQ(ExPushScanSetting::getSharedObject(), nullptr);
    }
}

TEST(LaunchArguments, LongDriverNameIsCutOnACharacterBoundary) {
    qlr::test::ShellState state;
    std::string name;
    for (int i = 0; i < 60; ++i)
        name += "\xC3\xA9"; // 120 bytes; the buffer keeps 99
    analyze({"driver:" + name, "scantype:0", "eventtype:1"});
    // 99 is odd and each character takes two bytes, so the cut drops back to 98 bytes, or 49 whole
    // characters.
    EXPECT_EQ(gMFPGlobal.LaunchScannerName.length(), 98);
    EXPECT_EQ(gMFPGlobal.LaunchScannerName.toQString(), QString(49, QChar(0x00E9)));
}

TEST(LaunchArguments, LongDeviceOptionIsCutOnACharacterBoundary) {
    qlr::test::ShellState state;
    analyzeLaunchOptions(QStringLiteral("-d=") + QString(200, QChar(0x00E9))); // 400 bytes
    // The option keeps more than the driver: word does: 254 bytes, which are 127 whole characters.
    EXPECT_EQ(gMFPGlobal.LaunchScannerName.length(), 254);
    EXPECT_EQ(gMFPGlobal.LaunchScannerName.toQString(), QString(127, QChar(0x00E9)));
}

TEST(LaunchArguments, SettingsRecordMakesTheDecoder) {
    qlr::test::ShellState state;
    PushScanSettings record{};
    record.selector = 1;
    record.scanEvent = 2;
    record.resolution = 4;
    // No scan or event type is given, so the device-button mode comes from the record.
    analyze({"driver:Velmora QX"}, &record);
    EXPECT_EQ(gMFPGlobal.LaunchMode, 1);
    EXPECT_EQ(gMFPGlobal.LaunchScannerName.view(), "Velmora QX");
    ASSERT_NE(ExPushScanSetting::getSharedObject(), nullptr);
    EXPECT_EQ(ExPushScanSetting::getSharedObject()->getScanEvent(), 2);
    EXPECT_EQ(ExPushScanSetting::getSharedObject()->getScanResolution(), 600);
}

// One option and the full state expected after it. Steps build on each other, so their order in
// the table matters.
struct OptionStep {
    const char* option;
    std::string scanner;
    int bits; // -1: never set
    QString view;
    QString caller;
};

TEST(LaunchArguments, OptionsTable) {
    qlr::test::ShellState state;
    auto countOf = [](const QString& id) {
        for (const QVariant& e : MFPPCInfoManager::sharedMFPPCInfoManager()->entries())
            if (e.toMap().value("ALMID").toString() == id)
                return e.toMap().value("ALMCount").toInt();
        return 0;
    };
    // The test checks the increase, so a count that was already there does no harm.
    const int mrlnBefore = countOf("OpenFromMRLN");
    // Names given to -n are combined as bits: Main is 1 and SubButton 4, which makes 5, then Sub
    // adds 2 and OneClickCheckBoxToScan adds 8. Unknown names are skipped. For -d a missing equals
    // sign keeps the device, an empty value clears it, and text after a second equals sign is
    // dropped.
    const OptionStep steps[] = {
        {"-n=Main|SubButton", "", 5, "", ""},
        {"-n=Sub", "", 7, "", ""},
        {"-n=Bogus|OneClickCheckBoxToScan", "", 15, "", ""},
        {"-d=Velmora QX", "Velmora QX", 15, "", ""},
        {"-d", "Velmora QX", 15, "", ""},
        {"-d=", "", 15, "", ""},
        {"-d=First=Second", "First", 15, "", ""},
        {"-o=List", "First", 15, "List", ""},
        {"-f=Finder", "First", 15, "List", "Finder"},
        {"-f=MRLN", "First", 15, "List", "MRLN"},
        {"-x=1", "First", 15, "List", "MRLN"},
    };
    for (const OptionStep& s : steps) {
        SCOPED_TRACE(s.option);
        analyzeLaunchOptions(s.option);
        EXPECT_EQ(std::string(gMFPGlobal.LaunchScannerName.view()), s.scanner);
        EXPECT_EQ(gMFPGlobal.LaunchNotShowBits.toInt(), s.bits);
        EXPECT_EQ(gMFPGlobal.LaunchViewModeOption, s.view);
        EXPECT_EQ(gMFPGlobal.LaunchCallerApp, s.caller);
    }
    EXPECT_EQ(countOf("OpenFromMRLN"), mrlnBefore + 1); // counted once, for "-f=MRLN" only

    resetLaunchOption();
    EXPECT_TRUE(gMFPGlobal.LaunchScannerName.empty());
    // The reset leaves no value at all, which differs from a stored 0.
    EXPECT_FALSE(gMFPGlobal.LaunchNotShowBits.isValid());
    EXPECT_TRUE(gMFPGlobal.LaunchViewModeOption.isEmpty());
    EXPECT_TRUE(gMFPGlobal.LaunchCallerApp.isEmpty());
}

TEST(LaunchArguments, SecondParseResetsTheRunTimeFields) {
    qlr::test::ShellState state;
    analyze({"quillora"});
    MFPGlobal& g = gMFPGlobal;
    // These values all differ from what the reset gives, so a field that it misses shows up below.
    g.printerPrefCount = 3;
    g.saveDir.path = QStringLiteral("/home/u/Pictures/Quillora");
    g.saveDir.ok = 1;
    g.todayDir.ok = 1;
    g.saveDirPaths[4] = QStringLiteral("/x");
    g.thirdDiskDir.path = QStringLiteral("/third");
    g.thirdDiskDir.modDate = QStringLiteral("2024-01-01");
    g.thumbnailSizeStep = 4;
    g.simpleMode = 1;
    g.OpenMainWindow = 0;
    g.ImmediateScan = 1;
    g.modelName.assign("QX-100");
    g.memCardState[0].index = 5;

    analyzeLaunchOptions("-n=Main");
    // The temporary vector lives until the end of the whole statement, so its pointers stay valid
    // during the call.
    mfpAnalyzeArgumentC(1, std::vector<const char*>{"quillora"}.data());

    EXPECT_EQ(g.printerPrefCount, 0);
    EXPECT_TRUE(g.saveDir.path.isEmpty());
    EXPECT_EQ(g.saveDir.ok, 0);
    EXPECT_EQ(g.todayDir.ok, 0);
    EXPECT_TRUE(g.saveDirPaths[4].isEmpty());
    EXPECT_EQ(g.thirdDiskDir.path, QStringLiteral("/third")); // only its date is cleared
    EXPECT_TRUE(g.thirdDiskDir.modDate.isEmpty());
    // Not every field goes back to zero: this step, OpenMainWindow and FirstTime become 1, and the
    // card index becomes -1.
    EXPECT_EQ(g.thumbnailSizeStep, 1);
    EXPECT_EQ(g.simpleMode, 0);
    EXPECT_EQ(g.OpenMainWindow, 1);
    EXPECT_EQ(g.FirstTime, 1);
    EXPECT_EQ(g.ImmediateScan, 0);
    EXPECT_EQ(g.memCardState[0].index, -1);
    EXPECT_EQ(g.modelName.view(), "QX-100");   // not a reset field
    EXPECT_EQ(g.LaunchNotShowBits.toInt(), 1); // options keep their bits
    EXPECT_EQ(g.processSN, static_cast<int64_t>(::getpid()));
    EXPECT_EQ(g.processInfo.processInfoLength, 60u);
    EXPECT_EQ(g.processSignature, kQuilloraSignature);
}

// A launch writes its own pid into one of two slots and keeps the pid that it replaced there in
// gUndo_Pid. Slot 0 is for normal starts and slot 1 for device-button starts.
TEST(LaunchArguments, LaunchTakesItsProcessSlot) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool withFile;
        // Without a file there is no earlier pid, which gives -1. With one, slot 0 holds 111 and
        // slot 1 holds 222.
        int undo;
        int slot;
    } cases[] = {
        {"normal start, no file yet", {"quillora"}, false, -1, 0},
        {"normal start remembers slot 0", {"quillora"}, true, 111, 0},
        {"device-button start remembers slot 1",
         {"driver:D", "scantype:1", "eventtype:1", "documenttype:1"},
         true,
         222,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qlr::test::ShellState state;
        if (c.withFile) {
            ASSERT_EQ(mfp_Util_WritePID_INFO(111, 222), 0);
        }
        analyze(c.args);
        EXPECT_EQ(gUndo_Pid, c.undo);
        int32_t ids[2];
        ASSERT_EQ(mfp_Util_ReadPID_INFO(&ids[0], &ids[1]), 0);
        EXPECT_EQ(ids[c.slot], static_cast<int32_t>(::getpid()));
        if (c.withFile) {
            // The slot of the other kind of start must keep its pid; 1 - slot selects it.
            EXPECT_EQ(ids[1 - c.slot], c.slot == 0 ? 222 : 111);
        }
    }
}

} // namespace
