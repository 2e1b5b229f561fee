/*
 * Checks the file helpers that must not leave half-finished or overwritten files behind: atomic
 * writing, exclusive creation, renaming without replacing and making folders. Each test works in
 * its own temporary folder and checks both the return value and what is on disk.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(qlr::writeFileAtomically(path, "first"));
    ASSERT_TRUE(
        qlr::writeFileAtomically(path, "second", nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    // The second write asked for owner access alone, so the replacement must carry the new
    // permissions.
    const auto perms = QFileInfo(path).permissions();
    EXPECT_TRUE(perms.testFlag(QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Hidden files are counted too, so a leftover temporary with a leading dot would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicFile, FailsInAMissingFolder) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(qlr::writeFileAtomically(dir.filePath("no/such/a.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFile, ClaimsNamesExclusively) {
    QTemporaryDir dir;
    const QString a = dir.filePath("IMG.jpg");
    EXPECT_TRUE(qlr::createFileExclusively(a));
    EXPECT_FALSE(qlr::createFileExclusively(a));

    const QString src = dir.filePath("tmp.jpg");
    ASSERT_TRUE(qlr::createFileExclusively(src));
    EXPECT_FALSE(qlr::renameNoReplace(src, a));
    // Read errno straight after the failed rename, before another call can change it. EEXIST tells
    // a taken name from other failures.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(qlr::renameNoReplace(src, dir.filePath("IMG_0001.jpg")));
    EXPECT_FALSE(QFileInfo::exists(src));
}

TEST(AtomicFile, EnsureFolderMakesParentsAndRefusesFiles) {
    QTemporaryDir dir;
    EXPECT_TRUE(qlr::ensureFolder(dir.filePath("x/y/z"), 0700));
    EXPECT_EQ(QFileInfo(dir.filePath("x/y/z")).permissions() & QFileDevice::ReadOther, 0);
    ASSERT_TRUE(qlr::createFileExclusively(dir.filePath("file")));
    // A plain file already has this name, so success here would mislead callers that go on to
    // create files inside.
    EXPECT_FALSE(qlr::ensureFolder(dir.filePath("file")));
}
