/*
 * Tests MFPPCInfoManager, which keeps named counters in a property list and turns them into an XML
 * report for a plug-in. XDG_CACHE_HOME points at a temporary folder, so each test works on a file
 * of its own. Many tests write a starting list, count through one or more stores, and read the
 * file back. The list is ordered, with FirstTime and Version ahead of the counters, which is why
 * the tests find the first counter at index 2.
 */
#include "MFPPCInfoManager.h"

#include "PropertyList.h"
#include "TallyportFolder.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using qlr::test::PluginFolder;

// Header entries and counters share this shape: ALMCount holds a date or version string for the
// former and a number for the latter.
QVariantMap entry(const QString& id, const QVariant& value) {
    return {{"ALMID", id}, {"ALMCount", value}};
}

QString today() {
    return QDate::currentDate().toString("yyyy-MM-dd");
}

// Uses lstat(), so a symbolic link is described itself and not its target. The mask removes the
// file type and keeps the permission bits; for a path that does not exist the result is 0, because
// the structure starts zeroed.
int modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Gives the tests a private cache folder and an empty folder to pass as the plug-in folder where
// no plug-in is wanted.
class UsageCounters : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cache.isValid());
        env.set("XDG_CACHE_HOME", cache.path());
    }
    QString path() const { return cache.path() + "/Velmora/com.velmora.Quillora.plist"; }
    QVariantList fileEntries() const { return qlr::PropertyList::readFile(path()).toList(); }
    // Called before the store is created, so the store meets an existing file. A failed assertion
    // leaves this helper but not the test that called it.
    void writeEntries(const QVariantList& list) {
        QDir().mkpath(cache.path() + "/Velmora");
        ASSERT_TRUE(qlr::PropertyList::writeFile(path(), list));
    }

    QTemporaryDir cache;
    QTemporaryDir noPlugins;
    qlr::test::ScopedEnv env;
};

TEST_F(UsageCounters, CountsAreWrittenInTheCounterFileFormat) {
    MFPPCInfoManager store(noPlugins.path());
    EXPECT_EQ(store.countPath(), path());
    EXPECT_FALSE(QFileInfo::exists(path())); // a new list is written by the first count
    for (int i = 0; i < 3; ++i)
        store.cuntUpPCInfo("ToolHelp", 1);
    store.cuntUpPCInfo("SortByName", 1);
    store.cuntUpPCInfo("ToolHelp", 2);

    // Three counts of 1 and one of 2 add up to 5. ToolHelp stays ahead of SortByName because it
    // was counted first.
    const QVariantList expected = {entry("FirstTime", today()), entry("Version", "5.1.0"),
                                   entry("ToolHelp", 5), entry("SortByName", 1)};
    EXPECT_EQ(fileEntries(), expected);
    const QByteArray xml = qlr::test::readFile(path());
    EXPECT_TRUE(xml.startsWith("<?xml"));
    EXPECT_TRUE(xml.contains("<key>ALMID</key>"));
    EXPECT_TRUE(xml.contains("<string>FirstTime</string>"));
    EXPECT_TRUE(xml.contains("<integer>5</integer>"));

    EXPECT_EQ(modeOf(path()), 0600);
    EXPECT_EQ(modeOf(cache.path() + "/Velmora"), 0700);
    // Hidden files are listed too, so a temporary file left over from writing would show up here.
    // The lock file is expected to stay.
    const QStringList left = QDir(cache.path() + "/Velmora").entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({"com.velmora.Quillora.plist", "com.velmora.Quillora.plist.lock"}));
}

// A sum past the limit is held there and does not wrap: 65534 + 5 would be 65539 and becomes
// 65535. That is also the largest value that fits the four hexadecimal digits of the report.
TEST_F(UsageCounters, CountsAreCappedAt65535) {
    struct Case {
        qint64 before;
        int add;
        qint64 after;
    };
    const Case cases[] = {{65535, 1, 65535}, {65534, 5, 65535}, {65534, 1, 65535}, {100, 1, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        writeEntries(
            {entry("FirstTime", "2008-03-14"), entry("Version", "5.1.0"), entry("ToolCrop", c.before)});
        MFPPCInfoManager store(noPlugins.path());
        store.cuntUpPCInfo("ToolCrop", c.add);
        EXPECT_EQ(fileEntries().at(2).toMap().value("ALMCount").toLongLong(), c.after);
    }
}

TEST_F(UsageCounters, SuspendedCountsAndBadIdentifiersLeaveTheFileAlone) {
    writeEntries({entry("FirstTime", "2008-03-14"), entry("Version", "5.1.0"), entry("ToolCrop", 3)});
    const QByteArray before = qlr::test::readFile(path());
    MFPPCInfoManager store(noPlugins.path());
    store.stopCounting(true);
    store.cuntUpPCInfo("ToolCrop", 1);
    store.stopCounting(false);
    // Identifiers become element names in the report, so those that XML would not accept are
    // refused. So are the two header entries, which a count would damage, and names beginning with
    // xml, which XML reserves.
    for (const char* bad : {"", "a b", "<evil/>", "x\"y", "FirstTime", "Version", "xmlThing"}) {
        SCOPED_TRACE(bad);
        store.cuntUpPCInfo(QString::fromUtf8(bad), 1);
    }
    EXPECT_EQ(qlr::test::readFile(path()), before);
    // A valid count still works afterwards, from 3 to 4, so neither the suspension nor the refused
    // names have a lasting effect.
    store.cuntUpPCInfo("ToolCrop", 1);
    EXPECT_EQ(fileEntries().at(2).toMap().value("ALMCount").toLongLong(), 4);
}

// One store lives through all rounds and has already counted ToolHelp. That counter must be gone
// from the new list, which shows that the store does not write old counts back from memory.
TEST_F(UsageCounters, DeletedOrUnreadableFilesStartANewList) {
    MFPPCInfoManager store(noPlugins.path());
    store.cuntUpPCInfo("ToolHelp", 1);
    // A null entry stands for a file that is simply deleted. The last one is a readable property
    // list, but holds a dictionary where a list is expected.
    const char* spoilers[] = {nullptr, "not a property list",
                              "<?xml version=\"1.0\"?><plist><dict/></plist>"};
    for (const char* spoiler : spoilers) {
        SCOPED_TRACE(spoiler ? spoiler : "deleted");
        QFile::remove(path());
        if (spoiler)
            qlr::test::writeFile(path(), spoiler);
        store.cuntUpPCInfo("ToolZoomin", 1);
        const QVariantList expected = {entry("FirstTime", today()), entry("Version", "5.1.0"),
                                       entry("ToolZoomin", 1)};
        EXPECT_EQ(fileEntries(), expected);
    }
}

// Two stores take turns on one file. The total of 3 shows that each count starts from what the
// file holds; had the first store relied on its own memory, its second count would have written 2.
TEST_F(UsageCounters, OlderFilesKeepTheirVersionAndOtherInstancesCountsStay) {
    writeEntries({entry("FirstTime", "2008-03-14"), entry("Version", "4.0.0")});
    MFPPCInfoManager first(noPlugins.path());
    MFPPCInfoManager second(noPlugins.path());
    first.cuntUpPCInfo("TaskEMail", 1);
    second.cuntUpPCInfo("TaskEMail", 1);
    first.cuntUpPCInfo("TaskEMail", 1);
    const QVariantList expected = {entry("FirstTime", "2008-03-14"), entry("Version", "4.0.0"),
                                   entry("TaskEMail", 3)};
    EXPECT_EQ(fileEntries(), expected);
}

// The folder exists beforehand with mode 0777, so its mode has to be corrected and not just chosen
// well when the folder is created.
TEST_F(UsageCounters, AWideOpenCounterFolderIsClosedBeforeWriting) {
    const QString folder = cache.path() + "/Velmora";
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    MFPPCInfoManager store(noPlugins.path());
    store.cuntUpPCInfo("ToolHelp", 1);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(path()), 0600);
}

// The counter folder is a symbolic link to another folder. The store must not write through it, so
// the target stays empty, hidden files included.
TEST_F(UsageCounters, ACounterFolderThatIsNotOursGetsNothing) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), cache.path() + "/Velmora"));
    MFPPCInfoManager store(noPlugins.path());
    store.cuntUpPCInfo("ToolHelp", 1);
    EXPECT_TRUE(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// The count 26 is 1A in hexadecimal and is padded to 001A.
TEST_F(UsageCounters, ReportOfTheExampleCounters) {
    writeEntries({entry("FirstTime", "2008-03-14"), entry("Version", "5.1.0"), entry("ToolHelp", 26)});
    MFPPCInfoManager store(noPlugins.path());
    const QString pluginName = MFPPCInfoManager::pluginNameFor("Abc Def 1.0");
    EXPECT_EQ(pluginName, "AbcDef10");
    EXPECT_EQ(MFPPCInfoManager::reportNameFor(pluginName), "AbcDef");
    EXPECT_EQ(store.creatXMLString(MFPPCInfoManager::reportNameFor(pluginName)),
              "<Application NAME=\"MacAbcDef\"><FirstTime>2008-03-14</FirstTime><Version>5.1.0</Version>"
              "<ToolHelp>001A</ToolHelp></Application>");
}

TEST_F(UsageCounters, ReportNamesAndValues) {
    struct Case {
        const char* executable;
        const char* plugin;
        const char* report;
    };
    // The plug-in name loses spaces and dots, and the report name then loses its last two
    // characters: Quillora 5.1 becomes Quillora51 and then Quillora. A name of two characters,
    // such as Ab, leaves nothing.
    const Case names[] = {{"Abc Def 1.0", "AbcDef10", "AbcDef"},
                          {"Quillora 5.1", "Quillora51", "Quillora"},
                          {"A.b", "Ab", ""},
                          {"", "", ""}};
    for (const Case& c : names) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(MFPPCInfoManager::pluginNameFor(c.executable), c.plugin);
        EXPECT_EQ(MFPPCInfoManager::reportNameFor(c.plugin), c.report);
    }
    EXPECT_EQ(MFPPCInfoManager::productName(), "Quillora 5.1");

    // A count of 0 is still reported, as 0000, while the entry whose identifier contains a space
    // is left out.
    writeEntries({entry("FirstTime", "2008-03-14"), entry("Version", "5.1.0"), entry("A", 0),
                  entry("B", 65535), entry("C", 255), entry("bad id", 1)});
    MFPPCInfoManager store(noPlugins.path());
    EXPECT_EQ(store.creatXMLString("X"),
              "<Application NAME=\"MacX\"><FirstTime>2008-03-14</FirstTime>"
              "<Version>5.1.0</Version><A>0000</A><B>FFFF</B><C>00FF</C></Application>");
}

// Goes through three situations: no plug-in, a plug-in that declines, and one that accepts. The
// first two must return false and leave no report behind.
TEST_F(UsageCounters, ReportGoesOnlyToAWillingInstalledPlugin) {
    writeEntries({entry("FirstTime", "2008-03-14"), entry("Version", "5.1.0"), entry("ToolHelp", 26)});
    QTemporaryDir out;
    // These variables steer the test plug-in: where it writes what it receives, and whether it
    // says that it is supported.
    env.set("TALLYPORT_TEST_OUT", out.filePath("report.txt"));
    env.set("TALLYPORT_TEST_SUPPORTED", "1");
    {
        MFPPCInfoManager store(noPlugins.path());
        EXPECT_FALSE(store.creatALMFile());
        EXPECT_FALSE(QFileInfo::exists(out.filePath("report.txt")));
    }
    if (!PluginFolder::canBeTrusted())
        GTEST_SKIP() << "needs root to make a root-owned plug-in folder";
    PluginFolder plugins;
    env.set("TALLYPORT_TEST_SUPPORTED", "0");
    {
        MFPPCInfoManager store(plugins.path());
        EXPECT_FALSE(store.creatALMFile());
        EXPECT_FALSE(QFileInfo::exists(out.filePath("report.txt")));
    }
    env.set("TALLYPORT_TEST_SUPPORTED", "1");
    MFPPCInfoManager store(plugins.path());
    EXPECT_TRUE(store.creatALMFile());
    // The plug-in is handed the full name Quillora51, while the report inside carries the
    // shortened one.
    EXPECT_EQ(qlr::test::readFile(out.filePath("report.txt")),
              "Quillora51\n<Application NAME=\"MacQuillora\"><FirstTime>2008-03-14</FirstTime>"
              "<Version>5.1.0</Version><ToolHelp>001A</ToolHelp></Application>\n0\n");
}

TEST_F(UsageCounters, SharedStoreCountsThroughTheClassCalls) {
    MFPPCInfoManager::setCountStop(true);
    MFPPCInfoManager::cuntUPPCInfo("ToolRefresh", 1);
    EXPECT_FALSE(QFileInfo::exists(path()));
    MFPPCInfoManager::setCountStop(false);
    MFPPCInfoManager::cuntUPPCInfo("ToolRefresh", 1);
    // value() gives an empty result when the list is too short, so a missing count fails the
    // comparison, where at() would be out of range.
    EXPECT_EQ(fileEntries().value(2).toMap(), entry("ToolRefresh", 1));
    EXPECT_EQ(MFPPCInfoManager::sharedMFPPCInfoManager(), MFPPCInfoManager::sharedMFPPCInfoManager());
    // The shared store has worked with this test's cache folder, which is removed when the test
    // ends.
    delete MFPPCInfoManager::sharedMFPPCInfoManager();
}

} // namespace
