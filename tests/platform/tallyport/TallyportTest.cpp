/*
 * Checks when Tallyport agrees to load its plug-in and what it passes on once loaded. PluginFolder
 * supplies a folder with a recording plug-in in it, and the tests that expect a successful load
 * are skipped unless they run as root. The plug-in is steered and observed through environment
 * variables and a report file.
 */
#include "Tallyport.h"

#include "TallyportFolder.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using qlr::Tallyport;
using qlr::test::PluginFolder;

// Without a plug-in the calls are still allowed: they return false, and load explains itself
// through the optional string.
TEST(Tallyport, AbsentPluginMeansNotSupported) {
    QTemporaryDir empty;
    Tallyport plugin(empty.path());
    QString why;
    EXPECT_FALSE(plugin.load(&why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(plugin.isSupported());
    EXPECT_FALSE(plugin.writeAppInfoWithContents("<x/>", "Quillora51", 0));

    // A relative folder is refused as well, here with no string passed for the reason.
    Tallyport relative(QStringLiteral("plugins"));
    EXPECT_FALSE(relative.load());
}

TEST(Tallyport, InstalledFolderIsBelowTheLibraryFolder) {
    EXPECT_TRUE(Tallyport::installedFolder().endsWith("/quillora/plugins"));
    EXPECT_TRUE(Tallyport::installedFolder().startsWith("/"));
}

// The first case is the untouched folder, which must load. The others each spoil a single thing,
// so a refusal can be put down to that one change.
TEST(Tallyport, LoadsOnlyFromAFolderOnlyRootCanChange) {
    if (!PluginFolder::canBeTrusted())
        GTEST_SKIP() << "needs root to make a root-owned plug-in folder";
    struct Case {
        const char* name;
        std::function<void(const PluginFolder&)> spoil;
        bool loads;
    };
    const Case cases[] = {
        {"root-owned and closed", [](const PluginFolder&) {}, true},
        {"folder writable by others",
         [](const PluginFolder& f) { ::chmod(QFile::encodeName(f.path()).constData(), 0777); }, false},
        {"sticky folder writable by others",
         [](const PluginFolder& f) { ::chmod(QFile::encodeName(f.path()).constData(), 01777); }, false},
        {"folder writable by the group",
         [](const PluginFolder& f) { ::chmod(QFile::encodeName(f.path()).constData(), 0775); }, false},
        {"file writable by others",
         [](const PluginFolder& f) { ::chmod(QFile::encodeName(f.file()).constData(), 0666); }, false},
        {"folder owned by another user",
         [](const PluginFolder& f) {
             // A failed ASSERT leaves just this lambda. The loop goes on and load is still tried,
             // so look at the first failure reported.
             ASSERT_EQ(::chown(QFile::encodeName(f.path()).constData(), 65534, 65534), 0);
         },
         false},
        {"file owned by another user",
         [](const PluginFolder& f) {
             ASSERT_EQ(::chown(QFile::encodeName(f.file()).constData(), 65534, 65534), 0);
         },
         false},
        {"file is a symlink",
         [](const PluginFolder& f) {
             // The link points to the same root-owned file in the same folder, so being a link is
             // the sole reason for refusal.
             QFile::rename(f.file(), f.path() + "/real.so");
             ASSERT_EQ(::symlink("real.so", QFile::encodeName(f.file()).constData()), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's damage out of the next, and it must be
        // spoiled before load looks at it.
        PluginFolder folder;
        c.spoil(folder);
        Tallyport plugin(folder.path());
        QString why;
        EXPECT_EQ(plugin.load(&why), c.loads) << why.toStdString();
        EXPECT_EQ(plugin.isLoaded(), c.loads);
    }
}

TEST(Tallyport, HandsTheReportToThePlugin) {
    if (!PluginFolder::canBeTrusted())
        GTEST_SKIP() << "needs root to make a root-owned plug-in folder";
    QTemporaryDir out;
    qlr::test::ScopedEnv env("TALLYPORT_TEST_OUT", out.filePath("report.txt"));
    PluginFolder folder;
    Tallyport plugin(folder.path());
    ASSERT_TRUE(plugin.load());
    // Set after loading: the plug-in reads the variable on each call, so the answer must change
    // from false to true without a reload.
    env.set("TALLYPORT_TEST_SUPPORTED", "0");
    EXPECT_FALSE(plugin.isSupported());
    env.set("TALLYPORT_TEST_SUPPORTED", "1");
    EXPECT_TRUE(plugin.isSupported());
    EXPECT_TRUE(
        plugin.writeAppInfoWithContents("<Application NAME=\"MacQuillora\"></Application>", "Quillora51", 0));
    // The plug-in writes the name first and the contents second, the reverse of the argument
    // order, so swapped arguments would show.
    EXPECT_EQ(qlr::test::readFile(out.filePath("report.txt")),
              "Quillora51\n<Application NAME=\"MacQuillora\"></Application>\n0\n");
}

} // namespace
