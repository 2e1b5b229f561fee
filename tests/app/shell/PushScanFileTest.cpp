/*
 * Checks how a recent event file left by a scanner button becomes launch arguments. The fixture
 * builds an event folder and a device database under a temporary root, and a PushScanSource hands
 * both to the code together with a fixed clock. One group of tests looks at the search and
 * decoding through findPushScanEvent and GetPushScanFile. The later ones follow the result through
 * prepareLaunch into mfpAnalyzeArgument, which must run in that order, and then read gMFPGlobal.
 */
#include "PushScanFile.h"

#include "ExPushScanSetting.h"
#include "MFPGlobal.h"
#include "PropertyList.h"
#include "ShellTestSupport.h"
#include "mfpAnalyzeArgument.h"
#include "mfpMain.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A fixed time makes the age limit exact to the second, however long a test takes.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 30));

// Zero bytes fill the array up to size; a size that is smaller, or left at -1, leaves the listed
// bytes as they are and cuts nothing.
QByteArray bytes(std::initializer_list<int> values, int size = -1) {
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    if (size > b.size())
        b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

// Each test gets its own object and so its own state_, folders and files. The database mixes
// usable entries with ones that the search has to step over.
class PushScanFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(events()));
        ASSERT_TRUE(QDir().mkpath(database()));
        ::chmod(QFile::encodeName(events()).constData(), 0700);
        // This entry and the next share a DeviceName and differ in the Network flag, so only the
        // event's Connection can tell them apart.
        writeDevice("a_local.plist", {{"PLATEN", "Velmora QX-100 Platen"}, {"DeviceName", "QX-100"}});
        writeDevice("b_net.plist",
                    {{"PLATEN", "Velmora QX-100 Network"}, {"DeviceName", "QX-100"}, {"Network", true}});
        writeDevice("c_loom.plist", {{"PLATEN", "Loomwell LW-5"}, {"DeviceName", "LW-5"}});
        // Without a DeviceName this entry can be matched only through its PLATEN text.
        writeDevice("d_noname.plist", {{"PLATEN", "Velmora QZ-9"}});
        // The DeviceName matches an event for QX-7, but there is no PLATEN to give as data source
        // name, so that device counts as unknown.
        writeDevice("g_noplaten.plist", {{"DeviceName", "QX-7"}});
        // This file holds an array at its root and the next one has no Device entry. Neither may
        // stop the search from reaching the other entries.
        ASSERT_TRUE(qlr::PropertyList::writeFile(database() + "/e_array.plist", QVariantList{1, 2}));
        ASSERT_TRUE(
            qlr::PropertyList::writeFile(database() + "/f_nodevice.plist", QVariantMap{{"Other", 1}}));
    }

    QString events() const { return state_.root() + "/events"; }
    QString database() const { return state_.root() + "/Database"; }

    // The clock is passed in as a function, so the code under test compares file names with kNow
    // and not with the real time.
    qlr::PushScanSource source() const {
        qlr::PushScanSource s;
        s.eventFolder = events();
        s.databaseFolder = database();
        s.now = [] { return kNow; };
        return s;
    }

    void writeDevice(const char* name, const QVariantMap& device) {
        ASSERT_TRUE(qlr::PropertyList::writeFile(database() + "/" + name, QVariantMap{{"Device", device}}));
    }

    // The age of an event is set through the time stamp in its name. For 19 seconds the name is
    // QRPS.20260304102011.plist, as kNow is 10:20:30.
    QString eventPath(int secondsAgo) const {
        return events() + "/QRPS." + kNow.addSecs(-secondsAgo).toString("yyyyMMddHHmmss") + ".plist";
    }

    // An empty connection or an invalid data value leaves its key out altogether, while an empty
    // device name is still written as an empty string.
    static QByteArray eventPlist(const QString& device, const QString& connection, const QVariant& data,
                                 const QString& fileId = "VelmoraVK_PushScan") {
        QVariantMap m{{"FileID", fileId}, {"DeviceName", device}};
        if (!connection.isEmpty())
            m.insert("Connection", connection);
        if (data.isValid())
            m.insert("EventData", data);
        return qlr::PropertyList::toData(m);
    }

    // The mode is set after writing, so the umask has no say in the permissions the search will
    // see.
    QString writeEvent(int secondsAgo, const QByteArray& plist, int mode = 0600) {
        const QString path = eventPath(secondsAgo);
        qlr::test::writeFile(path, plist);
        ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
        return path;
    }

    qlr::test::ShellState state_;
};

// One row of the decoding table. When found is false the remaining expectations are not looked at;
// -1 in scan, event and doc means that the event carries panel settings instead of plain types.
struct FindCase {
    const char* name;
    QString device;
    QString connection;
    QByteArray data;
    int age;
    bool found;
    QString ds;
    int scan, event, doc;
};

TEST_F(PushScanFileTest, DecodesTheEventOfAKnownDevice) {
    // The rows pin down the limits. An event is accepted at 19 seconds and refused at 20. A
    // nonzero byte 5 turns the result into settings, provided it is not the last byte, which is
    // dropped. Otherwise the types come from the first bytes: {0x32, 4, 0, 0, 1, 0, 7} gives 2, 4,
    // 3 and {1, 2, 9} gives 1, 2, 0, while {0, 2, 9} fits no reading and is refused. The short
    // layout needs 31 bytes, and 30 are too few.
    const FindCase cases[] = {
        {"19 seconds old", "QX-100", "", bytes({0, 0, 0, 0, 1}, 32), 19, true, "Velmora QX-100 Platen", 1, 1,
         6},
        {"20 seconds old", "QX-100", "", bytes({0, 0, 0, 0, 1}, 32), 20, false, "", 0, 0, 0},
        {"network device", "QX-100", "Network", bytes({0, 0, 0, 0, 1}, 32), 0, true, "Velmora QX-100 Network",
         1, 1, 6},
        {"other connection is local", "QX-100", "USB", bytes({0, 0, 0, 0, 1}, 32), 0, true,
         "Velmora QX-100 Platen", 1, 1, 6},
        {"short layout", "LW-5", "", bytes({9, 3}, 31), 0, true, "Loomwell LW-5", 0, 3, 0},
        {"short layout too short", "LW-5", "", bytes({9, 3}, 30), 0, false, "", 0, 0, 0},
        {"entry without device name", "QZ-9", "", bytes({1}, 32), 0, true, "Velmora QZ-9", 1, 1, 6},
        {"unknown device", "QX-7", "", bytes({1}, 32), 0, false, "", 0, 0, 0},
        {"settings carried", "QX-100", "", bytes({0, 0, 0, 0, 1, 2}, 32), 0, true, "Velmora QX-100 Platen",
         -1, -1, -1},
        {"types from bytes 0 and 1", "QX-100", "", bytes({0x32, 4, 0, 0, 1, 0, 7}, 32), 0, true,
         "Velmora QX-100 Platen", 2, 4, 3},
        {"byte 0 = 1, rest zero", "QX-100", "", bytes({1}, 32), 0, true, "Velmora QX-100 Platen", 1, 1, 6},
        {"byte 0 = 1 with settings", "QX-100", "", bytes({1, 0, 0, 0, 0, 5}, 32), 0, true,
         "Velmora QX-100 Platen", -1, -1, -1},
        {"byte 0 = 1 with an event", "QX-100", "", bytes({1, 2, 9}, 32), 0, true, "Velmora QX-100 Platen", 1,
         2, 0},
        {"no interpretation fits", "QX-100", "", bytes({0, 2, 9}, 32), 0, false, "", 0, 0, 0},
        {"last byte is not part of the record", "QX-100", "", bytes({0, 0, 0, 0, 1, 9}), 0, true,
         "Velmora QX-100 Platen", 1, 1, 6},
        {"empty data", "QX-100", "", QByteArray(""), 0, false, "", 0, 0, 0},
        {"long data keeps 31 bytes", "QX-100", "", bytes({0x32, 4, 0, 0, 1, 0, 7}, 300), 0, true,
         "Velmora QX-100 Platen", 2, 4, 3},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh folder the 19-second event of the first row would still be found in the
        // second row, which expects nothing.
        QDir(events()).removeRecursively();
        QDir().mkpath(events());
        writeEvent(c.age, eventPlist(c.device, c.connection, c.data));
        char path[256] = {};
        char ds[100] = {};
        int scan = 0, event = 0, doc = 0;
        PushScanSettings record{};
        const int found = GetPushScanFile(source(), path, ds, &scan, &event, &doc, &record);
        EXPECT_EQ(found != 0, c.found);
        // Skips the details also when an expected event was not found, since the outputs then mean
        // nothing and would only add failures.
        if (!c.found || !found)
            continue;
        EXPECT_EQ(QString::fromUtf8(path), eventPath(c.age));
        EXPECT_EQ(QString::fromUtf8(ds), c.ds);
        EXPECT_EQ(scan, c.scan);
        EXPECT_EQ(event, c.event);
        EXPECT_EQ(doc, c.doc);
        if (!c.ds.startsWith("Loomwell")) {
            // The record takes at most 31 bytes and leaves out the last byte of the data. 32 or
            // 300 bytes give 31; the six-byte row gives 5, so its final 9 must not appear and
            // bytes 5 to 30 must be zero.
            const auto copied = std::min<qsizetype>(c.data.size() - 1, 31);
            EXPECT_EQ(std::memcmp(record.bytes(), c.data.constData(), static_cast<size_t>(copied)), 0);
            for (qsizetype i = copied; i < 31; ++i)
                EXPECT_EQ(record.bytes()[i], 0) << i;
        }
    }
}

TEST_F(PushScanFileTest, IgnoresFilesThatAreNotEvents) {
    struct Case {
        const char* name;
        QByteArray plist;
    } cases[] = {
        {"foreign file id", eventPlist("QX-100", "", bytes({1}, 32), "Other")},
        {"no event data", eventPlist("QX-100", "", QVariant())},
        {"event data of the wrong type", eventPlist("QX-100", "", QString("0000"))},
        {"no device name", eventPlist("", "", bytes({1}, 32))},
        {"not a property list", QByteArray("hello")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Age 0 gives every case the same path, so no event of an earlier case stays beside it.
        writeEvent(0, c.plist);
        qlr::PushScanEvent event;
        EXPECT_FALSE(qlr::findPushScanEvent(source(), event));
    }
}

TEST_F(PushScanFileTest, PathTooLongForItsBufferIsNotHandedOn) {
    qlr::PushScanSource deep = source();
    // Each folder name stays below the usual limit of 255 bytes for a single name. Together with
    // the slashes and the 25-character file name they add 268 bytes to the events path, so the
    // total is over 255 whatever the root is.
    deep.eventFolder = events() + "/" + QString(120, QLatin1Char('d')) + "/" + QString(120, QLatin1Char('e'));
    QDir().mkpath(deep.eventFolder);
    const QString path = deep.eventFolder + "/QRPS." + kNow.toString("yyyyMMddHHmmss") + ".plist";
    qlr::test::writeFile(path, eventPlist("QX-100", "", bytes({1}, 32)));
    ::chmod(QFile::encodeName(path).constData(), 0600);
    // 255 bytes and the terminating zero are the most that the 256-byte buffer can hold.
    ASSERT_GT(QFile::encodeName(path).size(), 255);
    char out[256] = {};
    char ds[100] = {};
    int scan = 0, event = 0, doc = 0;
    PushScanSettings record{};
    EXPECT_EQ(GetPushScanFile(deep, out, ds, &scan, &event, &doc, &record), 0);
    qlr::PushScanEvent found;
    EXPECT_TRUE(qlr::findPushScanEvent(deep, found)); // the search itself has no such limit
}

TEST_F(PushScanFileTest, DeviceNameOfAnotherTypeComparesAsText) {
    // The database has the name as a string and the event below has it as an integer, so the two
    // match only after conversion to text.
    writeDevice("h_number.plist", {{"PLATEN", "Velmora 5100"}, {"DeviceName", "5100"}});
    QVariantMap m{{"FileID", "VelmoraVK_PushScan"}, {"DeviceName", 5100}, {"EventData", bytes({1}, 32)}};
    writeEvent(0, qlr::PropertyList::toData(m));
    qlr::PushScanEvent event;
    ASSERT_TRUE(qlr::findPushScanEvent(source(), event));
    EXPECT_EQ(event.dsName, "Velmora 5100");
}

TEST_F(PushScanFileTest, LongDataSourceNameIsCutOnACharacterBoundary) {
    writeDevice("h_long.plist",
                {{"PLATEN", QString(60, QChar(0x00E9))}, {"DeviceName", "QL-1"}}); // 120 bytes
    writeEvent(0, eventPlist("QL-1", "", bytes({1}, 32)));
    char path[256] = {};
    char ds[100] = {};
    int scan = 0, event = 0, doc = 0;
    PushScanSettings record{};
    ASSERT_EQ(GetPushScanFile(source(), path, ds, &scan, &event, &doc, &record), 1);
    // The 100-byte buffer leaves 99 bytes for text. Each character takes two bytes in UTF-8, so 99
    // would split the 50th; 49 whole characters make 98.
    EXPECT_EQ(std::strlen(ds), 98u);
    EXPECT_EQ(QString::fromUtf8(ds), QString(49, QChar(0x00E9)));
}

TEST_F(PushScanFileTest, NewestUsableFileWins) {
    // The event types 3 and 4 differ so that the result shows which file was read. Of the ages 8,
    // 3 and 1, the newest is unusable and the 3-second file must win.
    writeEvent(8, eventPlist("QX-100", "", bytes({1, 3, 9}, 32)));
    writeEvent(3, eventPlist("QX-100", "", bytes({1, 4, 9}, 32)));
    writeEvent(1, eventPlist("QX-7", "", bytes({1}, 32))); // unknown device: skipped
    qlr::PushScanEvent event;
    ASSERT_TRUE(qlr::findPushScanEvent(source(), event));
    EXPECT_EQ(event.path, eventPath(3));
    EXPECT_EQ(event.eventType, 4);
}

// A valid event written under the name in one of the unsafe ways; the search must pass it by.
TEST_F(PushScanFileTest, UnsafeEventFilesAreIgnoredAndTheStartIsNormal) {
    const QByteArray good = eventPlist("QX-100", "", bytes({0, 0, 0, 0, 1}, 32));
    const QString elsewhere = state_.root() + "/elsewhere.plist";
    qlr::test::writeFile(elsewhere, good);
    ::chmod(QFile::encodeName(elsewhere).constData(), 0600);

    // make puts an entry at the given path and returns whether that worked. A setup that failed
    // would otherwise look like a file correctly ignored.
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> make;
    };
    std::vector<Case> cases = {
        {"symlink", [&](const QString& p) { return QFile::link(elsewhere, p); }},
        {"group-writable", [&](const QString& p) { return writeEvent(0, good, 0620) == p; }},
        {"other-writable", [&](const QString& p) { return writeEvent(0, good, 0602) == p; }},
        {"truncated", [&](const QString& p) { return writeEvent(0, good.left(good.size() / 2)) == p; }},
        {"64 KiB or more",
         [&](const QString& p) {
             QByteArray big = good;
             // The padding is an XML comment in front of the dictionary, so the property list
             // remains valid and its size is the only reason to refuse it.
             big.insert(big.indexOf("<dict>"), "<!--" + QByteArray(64 * 1024, 'x') + "-->");
             return writeEvent(0, big) == p;
         }},
        {"fifo", [&](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"folder", [&](const QString& p) { return QDir().mkdir(p); }},
    };
    // Giving a file to another user normally needs root, so this case is added only then.
    if (::geteuid() == 0) {
        cases.push_back({"owned by another user", [&](const QString& p) {
                             return writeEvent(0, good) == p &&
                                    ::chown(QFile::encodeName(p).constData(), 4242, 4242) == 0;
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(events()).removeRecursively();
        QDir().mkpath(events());
        ASSERT_TRUE(c.make(eventPath(0)));

        qlr::PushScanEvent event;
        EXPECT_FALSE(qlr::findPushScanEvent(source(), event));

        const char* argv[] = {"quillora", "Wickett"};
        // The opener's name would lead to rebuilt arguments if the event were accepted, so getting
        // them back unchanged shows that it was ignored.
        const qlr::LaunchCall call = qlr::prepareLaunch(2, argv, source());
        EXPECT_EQ(call.arguments, (QList<QByteArray>{"quillora", "Wickett"}));
        EXPECT_FALSE(call.withSettings);

        qlr::test::ShellState state;
        // The pointers refer to the bytes held by call.arguments, which therefore has to outlive
        // the analysis.
        std::vector<const char*> words;
        for (const QByteArray& a : call.arguments)
            words.push_back(a.constData());
        mfpAnalyzeArgument(static_cast<int>(words.size()), words.data(), nullptr);
        EXPECT_EQ(gMFPGlobal.LaunchMode, 0);
    }
    // The same event under a safe file is found.
    QDir(events()).removeRecursively();
    QDir().mkpath(events());
    writeEvent(0, good);
    qlr::PushScanEvent event;
    EXPECT_TRUE(qlr::findPushScanEvent(source(), event));
}

TEST_F(PushScanFileTest, OpenerStartRebuildsTheArguments) {
    const QString path = writeEvent(2, eventPlist("QX-100", "", bytes({0, 0, 0, 0, 1}, 32)));
    const QByteArray qrps = "qrps:" + QFile::encodeName(path);
    // The rebuilt list replaces the whole command line, program name included: its first word is
    // already the driver. The three types are those that {0, 0, 0, 0, 1} decodes to.
    const QList<QByteArray> rebuilt = {"driver:Velmora QX-100 Platen", "scantype:1", "eventtype:1",
                                       "documenttype:6", qrps};
    // The word after the program name decides, and a matching beginning is enough. A folder
    // argument with a path keeps the original arguments, whereas one with nothing after the colon
    // does not count as a folder.
    struct Case {
        const char* name;
        std::vector<const char*> argv;
        bool rebuilt;
    } cases[] = {
        {"started by the opener", {"/usr/bin/quillora", "Wickett"}, true},
        {"opener name as a prefix", {"/usr/bin/quillora", "Wickett-1.2"}, true},
        {"not the opener", {"/usr/bin/quillora"}, false},
        {"opener with a folder", {"/usr/bin/quillora", "Wickett", "qlrfolder:/srv/x"}, false},
        {"opener with an empty folder", {"/usr/bin/quillora", "Wickett", "qlrfolder:"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qlr::LaunchCall call =
            qlr::prepareLaunch(static_cast<int>(c.argv.size()), c.argv.data(), source());
        EXPECT_FALSE(call.withSettings);
        if (c.rebuilt) {
            EXPECT_EQ(call.arguments, rebuilt);
        } else {
            // Arguments that are not rebuilt must come back in the same number and order, with the
            // program name still first.
            ASSERT_EQ(call.arguments.size(), static_cast<qsizetype>(c.argv.size()));
            for (size_t i = 0; i < c.argv.size(); ++i)
                EXPECT_EQ(call.arguments[static_cast<qsizetype>(i)], QByteArray(c.argv[i]));
        }
    }

    // The rebuilt start runs as a device-button start: automatic sheet, operation 0.
    std::vector<const char*> words;
    for (const QByteArray& a : rebuilt)
        words.push_back(a.constData());
    mfpAnalyzeArgument(static_cast<int>(words.size()), words.data(), nullptr);
    EXPECT_EQ(gMFPGlobal.LaunchMode, 1);
    EXPECT_EQ(gMFPGlobal.LaunchSheetType, 7);
    EXPECT_EQ(gMFPGlobal.LaunchOperation, 0);
    EXPECT_EQ(gMFPGlobal.LaunchEventFileURL, path);
    // No settings record was passed to the analysis, so no shared settings object may exist.
    EXPECT_EQ(ExPushScanSetting::getSharedObject(), nullptr);
}

TEST_F(PushScanFileTest, PanelSettingsTravelAsARecord) {
    // The 2 at byte 5 makes this an event with panel settings, unlike the otherwise similar {0, 0,
    // 0, 0, 1}.
    const QByteArray data = bytes({0, 0, 0, 0, 1, 2, 4, 0, 0, 0, 7, 4, 8}, 32);
    writeEvent(0, eventPlist("QX-100", "", data));
    const char* argv[] = {"quillora", "Wickett"};
    const qlr::LaunchCall call = qlr::prepareLaunch(2, argv, source());
    ASSERT_TRUE(call.withSettings);
    // Only the driver is passed as text. The types and the event path are left out, and the
    // settings go in call.settings.
    EXPECT_EQ(call.arguments, (QList<QByteArray>{"driver:Velmora QX-100 Platen"}));
    EXPECT_EQ(std::memcmp(call.settings.bytes(), data.constData(), 31), 0);

    const char* words[] = {"driver:Velmora QX-100 Platen"};
    mfpAnalyzeArgument(1, words, &call.settings);
    EXPECT_EQ(gMFPGlobal.LaunchMode, 1);
    const ExPushScanSetting* s = ExPushScanSetting::getSharedObject();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getScanEvent(), 2);
    EXPECT_EQ(s->getSheetType(), 2);
    EXPECT_EQ(s->getScanSize(), 14);
    EXPECT_EQ(s->getSaveType(), 3);
    EXPECT_EQ(s->getPDFCompress(), 1);
    // The getters return decoded values and not raw bytes; 400 would not even fit into one byte of
    // the record.
    EXPECT_EQ(s->getScanResolution(), 400);
}

} // namespace
