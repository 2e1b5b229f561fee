#include "HistoryManager.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QVariantMap filesOf(const QVariantMap& container, const QString& type, const QString& source,
                    const QString& day) {
    QVariantMap days = container.value(type).toMap();
    if (type == readHistoryKey)
        days = days.value(source).toMap();
    return days.value(day).toMap();
}

TEST(HistoryManager, AddedItemsShowAtOnceAndAreStored) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/History.plist");
    struct Case {
        QString path, type, source, stamp, day;
    };
    const Case cases[] = {
        {"/p/scan1.jpg", readHistoryKey, scanHistoryKey, "2026-03-04 10:11:12", "2026/03/04"},
        {"/p/card1.jpg", readHistoryKey, memcardHistoryKey, "2026-03-05 08:00:00", "2026/03/05"},
        {"/p/mail.pdf", mailHistoryKey, QString(), "2026-03-06 09:30:00", "2026/03/06"},
        {"/p/app.tif", sendAppHistoryKey, QString(), "2026-03-07 23:59:59", "2026/03/07"},
    };
    {
        HistoryManager history(file);
        history.loadHistory();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            ASSERT_TRUE(history.addItem(c.path, c.type, c.source, c.stamp));
            EXPECT_EQ(filesOf(history.historyContainer(), c.type, c.source, c.day).value(c.path).toString(),
                      c.stamp);
        }
    }
    HistoryManager reloaded(file);
    ASSERT_TRUE(reloaded.loadHistory());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(filesOf(reloaded.historyContainer(), c.type, c.source, c.day).value(c.path).toString(),
                  c.stamp);
    }
    EXPECT_EQ(reloaded.typeOrder(), (QStringList{readHistoryKey, mailHistoryKey, sendAppHistoryKey}));
    EXPECT_EQ(reloaded.sourceOrder(), (QStringList{scanHistoryKey, memcardHistoryKey}));
}

TEST(HistoryManager, ReaddedFileMovesToItsNewDay) {
    QTemporaryDir dir;
    HistoryManager history(dir.path() + QStringLiteral("/History.plist"));
    ASSERT_TRUE(history.addItem("/p/a.jpg", mailHistoryKey, {}, "2026-01-01 10:00:00"));
    ASSERT_TRUE(history.addItem("/p/a.jpg", mailHistoryKey, {}, "2026-01-02 10:00:00"));
    const QVariantMap days = history.historyContainer().value(mailHistoryKey).toMap();
    EXPECT_EQ(days.keys(), QStringList{"2026/01/02"});
}

TEST(HistoryManager, RefusesUnknownTypesAndSources) {
    QTemporaryDir dir;
    HistoryManager history(dir.path() + QStringLiteral("/History.plist"));
    EXPECT_FALSE(history.addItem("/p/a.jpg", "printHistory", {}));
    EXPECT_FALSE(history.addItem("/p/a.jpg", readHistoryKey, "cameraHistory"));
    EXPECT_FALSE(history.addItem(QString(), mailHistoryKey, {}));
    EXPECT_TRUE(history.historyContainer().isEmpty());
}

TEST(HistoryManager, ClearEmptiesAtOnceAndOnDisk) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/History.plist");
    HistoryManager history(file);
    ASSERT_TRUE(history.addItem("/p/a.jpg", readHistoryKey, scanHistoryKey));
    ASSERT_TRUE(history.clearHistory());
    EXPECT_TRUE(history.historyContainer().isEmpty());
    HistoryManager reloaded(file);
    reloaded.loadHistory();
    EXPECT_TRUE(reloaded.historyContainer().isEmpty());
}

TEST(HistoryManager, DamagedFileIsMovedAsideAndHistoryStartsEmpty) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/History.plist");
    qlr::test::writeFile(file, "<plist><dict><key>readHistory");
    HistoryManager history(file);
    EXPECT_FALSE(history.loadHistory());
    EXPECT_TRUE(history.historyContainer().isEmpty());
    EXPECT_EQ(qlr::test::readFile(history.lastBackupPath()), QByteArray("<plist><dict><key>readHistory"));
    EXPECT_TRUE(history.addItem("/p/a.jpg", mailHistoryKey, {}));
    HistoryManager reloaded(file);
    EXPECT_TRUE(reloaded.loadHistory());
    EXPECT_FALSE(reloaded.historyContainer().isEmpty());
}

} // namespace
