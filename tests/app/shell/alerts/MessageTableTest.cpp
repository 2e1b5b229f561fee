/*
 * Compares the installed message table with the English .ts file in the source tree. readTable()
 * parses that file into a map from id to text, and messageText() must give the same text for each
 * id. The other tests look at the placeholders that callers fill in, at some finished texts, and
 * at keys the table does not have.
 */
#include "MessageTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

namespace {

// Ids must rise strictly, so a duplicate fails too. The order is by character and not by number:
// IDS_ERROR12_MSG_8 comes before IDS_ERROR1_MSG_1, because the digit 2 sorts below the underscore.
std::map<QString, QString> readTable() {
    std::map<QString, QString> table;
    QFile file(QStringLiteral(QUILLORA_SOURCE_DIR "/app/resources/i18n/quillora_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString id;
    QString previous;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            id = xml.attributes().value("id").toString();
            EXPECT_LT(previous, id) << "keys out of order at " << id.toStdString();
            previous = id;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // The id is the one remembered from the enclosing message element, which starts before
            // its translation.
            table[id] = xml.readElementText();
        }
    }
    // atEnd() also becomes true after a parse error, so a damaged file ends the loop early and is
    // caught here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return table;
}

TEST(MessageTable, EveryKeyOfTheTableAnswersItsText) {
    ASSERT_TRUE(qlr::installMessageTable());
    // A repeated call must succeed as well, since each test installs the table for itself.
    EXPECT_TRUE(qlr::installMessageTable());
    const auto table = readTable();
    // Without this an empty or shortened table would pass, as the loop would have little or
    // nothing to check.
    ASSERT_GT(table.size(), 300u);
    for (const auto& [key, text] : table) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(text.contains(QLatin1String("IDS_")));
        EXPECT_EQ(qlr::messageText(key), text);
    }
}

TEST(MessageTable, FormatKeysCarryTheirArguments) {
    ASSERT_TRUE(qlr::installMessageTable());
    struct Case {
        const char* key;
        QStringList placeholders;
    };
    // Keys the callers fill in, with the arguments they pass.
    const Case cases[] = {
        {"IDS_ADF1_MSG_16", {"%1"}},
        {"IDS_DLG5_MSG_1", {"%1"}},
        {"IDS_ERROR1_MSG_1", {"%1"}},
        {"IDS_ERROR1_MSG_3", {"%1", "%2"}},
        {"IDS_ERROR1_MSG_7", {"%1", "%2"}},
        {"IDS_ERROR1_MSG_9", {"%1"}},
        {"IDS_ERROR12_MSG_8", {"%1", "%2"}},
        {"IDS_ERROR15_MSG_1", {"%1"}},
        {"IDS_ERROR23_MSG_1", {"%1", "%2"}},
        {"IDS_ERROR24_MSG_2", {"%1"}},
        {"IDS_ERROR7_MSG_30", {"%1"}},
        {"IDS_ERROR9_MSG_12", {"%1", "%2"}},
        {"IDS_ERROR9_MSG_4", {"%1"}},
        {"IDS_ERROR9_MSG_8", {"%1"}},
        {"IDS_MERGE1_MSG_1", {"%1"}},
        {"IDS_QLORA_MSG_105", {"%1"}},
        {"IDS_QLORA_MSG_109", {"%1", "%2"}},
        {"IDS_QLORA_MSG_134", {"%1", "%2"}},
        {"IDS_READ1_MSG_44", {"%1", "%2", "%3"}},
        {"IDS_SET1_MSG_15", {"%1"}},
        {"IDS_START7_MSG_4", {"%1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString text = qlr::messageText(QString::fromLatin1(c.key));
        for (const QString& p : c.placeholders)
            EXPECT_TRUE(text.contains(p)) << text.toStdString();
        // Each arg() replaces the lowest numbered placeholder that is left, so one call per listed
        // placeholder must use them all up. A further %3 in the text, or a plain percent sign,
        // would remain and fail the check.
        QString filled = text;
        for (int i = 0; i < c.placeholders.size(); ++i)
            filled = filled.arg(QStringLiteral("x"));
        EXPECT_FALSE(filled.contains(QLatin1Char('%'))) << filled.toStdString();
    }
}

TEST(MessageTable, FilledFormatsReadWell) {
    ASSERT_TRUE(qlr::installMessageTable());
    EXPECT_EQ(qlr::messageText("IDS_ADF1_MSG_16").arg(300), "300 dpi");
    // The size text is joined from three keys: the leading word, the format and the unit.
    EXPECT_EQ(qlr::messageText("IDS_READ1_MSG_27") +
                  qlr::messageText("IDS_READ1_MSG_44").arg("210", "297", qlr::messageText("IDS_SIZE1_MSG_5")),
              "Custom (210 x 297 mm)");
    EXPECT_EQ(qlr::messageText("IDS_DLG5_MSG_1").arg(3), "Pages scanned: 3");
}

TEST(MessageTable, UnknownKeysComeBackUnchanged) {
    ASSERT_TRUE(qlr::installMessageTable());
    EXPECT_EQ(qlr::messageText("IDS_NOT_A_KEY_99"), "IDS_NOT_A_KEY_99");
    EXPECT_EQ(qlr::messageText(""), "");
}

} // namespace
