#include "DeviceDatabase.h"

#include "PropertyList.h"
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QVariantMap deviceEntry(const QVariant& platen) {
    return {{"Device", QVariantMap{{"PLATEN", platen}, {"DeviceName", "Test"}}}};
}

TEST(DeviceDatabase, KeepsUsableEntriesInNameOrderAndNamesTheOthers) {
    QTemporaryDir dir;
    ASSERT_TRUE(qlr::PropertyList::writeFile(dir.filePath("b.plist"), deviceEntry("SANE Test")));
    ASSERT_TRUE(qlr::PropertyList::writeFile(dir.filePath("a.v2.plist"), deviceEntry("SANE Other"),
                                             qlr::PropertyList::Format::Binary));
    ASSERT_TRUE(qlr::PropertyList::writeFile(dir.filePath("no-platen.plist"),
                                             QVariantMap{{"Device", QVariantMap{{"DeviceName", "X"}}}}));
    ASSERT_TRUE(qlr::PropertyList::writeFile(dir.filePath("number-platen.plist"), deviceEntry(7)));
    ASSERT_TRUE(qlr::PropertyList::writeFile(dir.filePath("list.plist"), QVariantList{1, 2}));
    ASSERT_TRUE(
        qlr::PropertyList::writeFile(dir.filePath("device-text.plist"), QVariantMap{{"Device", "x"}}));
    qlr::test::writeFile(dir.filePath("broken.plist"), "<?xml version=\"1.0\"?><plist><dict><key>");
    qlr::test::writeFile(dir.filePath("notes.txt"), "not an entry");

    QStringList skipped;
    const auto entries = qlr::readDeviceDatabase(dir.path(), &skipped);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].dbName, "a.v2");
    EXPECT_EQ(entries[0].root.value("Device").toMap().value("PLATEN"), "SANE Other");
    EXPECT_EQ(entries[1].dbName, "b");
    skipped.sort();
    EXPECT_EQ(skipped, QStringList({"broken.plist", "device-text.plist", "list.plist", "no-platen.plist",
                                    "number-platen.plist"}));
}

TEST(DeviceDatabase, MissingOrUnnamedFolderHasNoEntries) {
    QStringList skipped;
    EXPECT_TRUE(qlr::readDeviceDatabase(QString(), &skipped).empty());
    EXPECT_TRUE(qlr::readDeviceDatabase("/no/such/database", &skipped).empty());
    EXPECT_TRUE(skipped.isEmpty());
}

} // namespace
