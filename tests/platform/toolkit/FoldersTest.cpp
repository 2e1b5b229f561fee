/*
 * Checks where the program's folders lie for given environment variables, and that a temporary
 * folder others can enter is refused. The variables point into a temporary folder, so the user's
 * own settings are not touched, except in the last test, which falls back to /tmp.
 */
#include "Folders.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qlr;

TEST(Folders, FollowTheXdgVariables) {
    QTemporaryDir dir;
    test::ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", dir.filePath("run"));
    env.set("XDG_CONFIG_HOME", dir.filePath("config"));
    env.set("XDG_CACHE_HOME", dir.filePath("cache"));
    env.set("QUILLORA_DATA_DIR", dir.filePath("data"));
    // The runtime folder must exist beforehand, whereas the cache folder below it in this test is
    // made by the call itself.
    QDir().mkpath(dir.filePath("run"));

    EXPECT_EQ(Folders::applicationTemporaryFolder(), dir.filePath("run/Quillora"));
    // Qt packs permissions as hex digits, with the group in the second lowest and others in the
    // lowest, so 0x0077 covers both.
    EXPECT_EQ(QFileInfo(dir.filePath("run/Quillora")).permissions() & 0x0077, 0);
    EXPECT_EQ(Folders::preferencesFolder(), dir.filePath("config"));
    EXPECT_EQ(Folders::applicationPreferencesFolder(), dir.filePath("config/Quillora"));
    EXPECT_EQ(Folders::makerCachesFolder(), dir.filePath("cache/Velmora"));
    EXPECT_TRUE(QFileInfo(dir.filePath("cache/Velmora")).isDir());
    EXPECT_EQ(Folders::dataFolder(), dir.filePath("data"));
    EXPECT_EQ(Folders::applicationId(), "com.velmora.Quillora");
}

TEST(Folders, RefusesATemporaryFolderOpenToOthers) {
    QTemporaryDir dir;
    test::ScopedEnv env("XDG_RUNTIME_DIR", dir.path());
    QDir().mkpath(dir.filePath("Quillora"));
    // Sets every permission digit, so the folder exists and is open to all.
    QFile::setPermissions(dir.filePath("Quillora"), QFileDevice::Permissions(0x7777));
    // ensureFolder does not change a folder it did not make, so an open folder is refused.
    EXPECT_TRUE(Folders::applicationTemporaryFolder().isEmpty());
}

TEST(Folders, FallsBackToTmpWithoutARuntimeFolder) {
    test::ScopedEnv env;
    env.unset("XDG_RUNTIME_DIR");
    const QString t = Folders::applicationTemporaryFolder();
    EXPECT_TRUE(t.startsWith("/tmp/Quillora-"));
    EXPECT_TRUE(QFileInfo(t).isDir());
}
