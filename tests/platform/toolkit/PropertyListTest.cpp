/*
 * Checks that property lists survive writing and reading as XML and as binary, that hand-written
 * XML is understood, and that bad input or unsupported types give an error. The round trips and
 * the file test share sample(), which has one entry for each kind of value and for the awkward
 * cases.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QPointF>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using qlr::PropertyList;

namespace {

// The edge cases are deliberate. 1 << 40 does not fit in 32 bits, the 1999 date lies before the
// 2001 epoch of binary property lists and so is stored as a negative number, and the byte array
// holds a zero byte, hence its explicit length of 3.
QVariantMap sample() {
    QVariantMap inner{{"flag", QVariant(true)}, {"ratio", QVariant(0.25)}};
    return QVariantMap{
        {"name", QString::fromUtf8("Scans \xE5\xB9\xB4 2026")},
        {"count", qint64(42)},
        {"negative", qint64(-12)},
        {"big", qint64(1) << 40},
        {"when", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc())},
        {"before2001", QDateTime(QDate(1999, 12, 31), QTime(23, 0), QTimeZone::utc())},
        {"bytes", QByteArray("\x00\x01\xFF", 3)},
        {"list", QVariantList{qint64(1), QString("two"), inner}},
        {"empty", QVariantMap{}},
    };
}

} // namespace

TEST(PropertyList, RoundTripsEveryTypeInBothFormats) {
    for (auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
        SCOPED_TRACE(format == PropertyList::Format::Xml ? "xml" : "binary");
        QString error;
        const QByteArray bytes = PropertyList::toData(sample(), format, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
        // The marker must be present for binary and absent for XML, so a writer that ignored the
        // format argument would fail.
        EXPECT_EQ(bytes.startsWith("bplist00"), format == PropertyList::Format::Binary);
        const QVariant back = PropertyList::fromData(bytes, &error);
        ASSERT_TRUE(back.isValid()) << error.toStdString();
        const QVariantMap got = back.toMap();
        const QVariantMap want = sample();
        // Comparing key by key lets a failure name the entry and show both values.
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            EXPECT_EQ(got.value(it.key()), it.value())
                << it.key().toStdString() << " " << got.value(it.key()).toString().toStdString() << " vs "
                << it.value().toString().toStdString();
        // Catches extra keys in the result, which the loop over the wanted ones cannot see.
        EXPECT_EQ(got.keys(), want.keys());
    }
}

TEST(PropertyList, ReadsXmlWrittenByHand) {
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>FileID</key><string>VelmoraVK_PushScan</string>
<key>EventData</key><data>AQIDBA==</data><key>n</key><integer>-5</integer>
<key>ok</key><false/></dict></plist>)";
    const QVariantMap m = PropertyList::fromData(xml).toMap();
    EXPECT_EQ(m.value("FileID").toString(), "VelmoraVK_PushScan");
    EXPECT_EQ(m.value("EventData").toByteArray(), QByteArray("\x01\x02\x03\x04"));
    EXPECT_EQ(m.value("n").toLongLong(), -5);
    // The type is checked and not the value, because a missing key would also convert to false.
    EXPECT_EQ(m.value("ok").typeId(), QMetaType::Bool);
}

TEST(PropertyList, RefusesBadInputAndUnstorableValues) {
    QString error;
    // The last entry is the eight-byte binary marker followed by two bytes, so the format is
    // recognised but the content is too short.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a plist"), QByteArray("<plist><dict><key>a"),
                                  QByteArray("bplist00\x01\x02", 10)}) {
        EXPECT_FALSE(PropertyList::fromData(bad, &error).isValid());
        EXPECT_FALSE(error.isEmpty());
    }
    // Emptied first, so that the message checked below must come from toData.
    error.clear();
    // QPointF has no counterpart in a property list, so the whole map is refused and the result is
    // empty.
    EXPECT_TRUE(PropertyList::toData(QVariantMap{{"p", QVariant::fromValue(QPointF(1, 2))}},
                                     PropertyList::Format::Xml, &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PropertyList, WritesFilesAtomically) {
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    ASSERT_TRUE(PropertyList::writeFile(path, sample()));
    EXPECT_EQ(PropertyList::readFile(path).toMap(), sample());
    // A value that cannot be stored leaves the old file as it was.
    EXPECT_FALSE(PropertyList::writeFile(path, QVariant::fromValue(QPointF())));
    EXPECT_EQ(PropertyList::readFile(path).toMap(), sample());
    // The refused write must not leave a second file next to the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
