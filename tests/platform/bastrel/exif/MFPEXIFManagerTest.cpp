/*
 * Writes EXIF records into real image files and checks them with two readers: the exiv2
 * command-line tool, which is independent of the class, and the class's own reader. A fixture
 * makes fresh images for each test and supplies a record of plain scan facts, to which the tests
 * add user items. The remaining tests need no file and check how setters cut long texts and clamp
 * values out of range.
 */
#include "MFPEXIFManager.h"

#include "TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exif items as exiv2's own command-line reader prints them: key → interpreted value.
QMap<QString, QString> exiv2Items(const QString& path) {
    // The tool gets up to 30 seconds. If it cannot be started the map stays empty, and looking up
    // a key then gives an empty string.
    QProcess p;
    p.start(QStringLiteral("exiv2"), {QStringLiteral("-PEkt"), path});
    p.waitForFinished(30000);
    QMap<QString, QString> items;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The key is the run of non-blank characters at the start and the value is all the rest, so
    // "Velmora MX-520 series" stays in one piece. Lines that do not fit, such as the empty one
    // after the last newline, are skipped.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(.*)$"));
    for (const QString& text : lines) {
        const QRegularExpressionMatch m = line.match(text);
        // A key printed twice keeps its last value.
        if (m.hasMatch())
            items.insert(m.captured(1), m.captured(2).trimmed());
    }
    return items;
}

// Each test gets its own temporary directory with a JPEG and a TIFF of 120 x 80 pixels, the size
// that scanRecord() also states. A failed assertion in SetUp keeps the test body from running.
class MFPEXIFManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(path("scan.jpg"), "jpeg"));
        ASSERT_TRUE(image.save(path("scan.tif"), "tiff"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Holds only the facts of the scan. None of the extended items is set or enabled, so a test
    // that wants them has to do both.
    static MFPEXIFManager scanRecord() {
        MFPEXIFManager exif;
        exif.setMakerName(QStringLiteral("Velmora"));
        exif.setModelName(QStringLiteral("Velmora MX-520 series"));
        exif.setApplicationName(QStringLiteral("Quillora 5.1.0"));
        exif.setScanDate(QDateTime(QDate(2026, 12, 18), QTime(19, 35, 56)));
        exif.setImageSize(QSize(120, 80));
        // The two axes differ so that swapping them would show.
        exif.setResolution(600, 300);
        exif.setCustomRendered(true);
        return exif;
    }
    QTemporaryDir dir;
};

TEST_F(MFPEXIFManagerTest, ScanFactsAreReadBackByExiv2) {
    for (const char* name : {"scan.jpg", "scan.tif"}) {
        SCOPED_TRACE(name);
        // The same record goes into both container formats and has to read back alike.
        ASSERT_TRUE(MFPEXIFManager::writeUserDataToFile(path(name), scanRecord().createUserData()));
        const auto items = exiv2Items(path(name));
        EXPECT_EQ(items.value("Exif.Image.Make"), "Velmora");
        EXPECT_EQ(items.value("Exif.Image.Model"), "Velmora MX-520 series");
        EXPECT_EQ(items.value("Exif.Image.Software"), "Quillora 5.1.0");
        // With no original date enabled, both date items carry the scan date.
        EXPECT_EQ(items.value("Exif.Photo.DateTimeOriginal"), "2026:12:18 19:35:56");
        EXPECT_EQ(items.value("Exif.Photo.DateTimeDigitized"), "2026:12:18 19:35:56");
        EXPECT_EQ(items.value("Exif.Photo.PixelXDimension"), "120");
        // exiv2 spells the value this way.
        EXPECT_EQ(items.value("Exif.Photo.FileSource"), "Reflexion print scanner");
        EXPECT_EQ(items.value("Exif.Photo.CustomRendered"), "Custom process");
        // Wrapping both sides compares the characters; comparing the two char pointers would
        // compare addresses.
        if (QLatin1String(name) == QLatin1String("scan.jpg")) {
            EXPECT_EQ(items.value("Exif.Image.XResolution"), "600");
            EXPECT_EQ(items.value("Exif.Image.YResolution"), "300");
            EXPECT_EQ(items.value("Exif.Image.ResolutionUnit"), "inch");
        }
    }
}

// Writes the same object twice into one file, first with the extended items set but disabled, then
// with them enabled. Setting a value alone must not put it in the file.
TEST_F(MFPEXIFManagerTest, ExtendedItemsAreWrittenOnlyWhenEnabled) {
    MFPEXIFManager exif = scanRecord();
    exif.setTitle(QStringLiteral("Harbour at dusk"));
    exif.setArtist(QStringLiteral("Ana Lima"));
    exif.setOriginalDate(QDateTime(QDate(1998, 6, 1), QTime(12, 0, 0)));
    // Indexes pick entries from fixed tables. The checks below show which: shutter 5 is 1/125 s,
    // aperture 4 is F5.6, ISO 1 is 100, scene 1 is Landscape and exposure mode 1 is Manual.
    exif.setSceneTypeIndex(1);
    exif.setExposureModeIndex(1);
    exif.setShutterSpeedIndex(5);
    exif.setApertureIndex(4);
    exif.setFlash(true);
    exif.setISOSpeedIndex(1);
    exif.setUserComment(QStringLiteral("Grandmother's album, page 3"));
    ASSERT_TRUE(MFPEXIFManager::writeUserDataToFile(path("scan.jpg"), exif.createUserData()));
    auto items = exiv2Items(path("scan.jpg"));
    EXPECT_FALSE(items.contains("Exif.Image.ImageDescription"));
    EXPECT_FALSE(items.contains("Exif.Photo.Flash"));
    // The 1998 date is set but not enabled, so the scan date still stands here. Once enabled, it
    // takes this item over.
    EXPECT_EQ(items.value("Exif.Photo.DateTimeOriginal"), "2026:12:18 19:35:56");

    for (int tag = 0; tag < MFPEXIFManager::kNumExifItemTags; ++tag)
        exif.setExifItemEnabled(true, tag);
    // The file already holds the items of the first write, so the new values have to replace them.
    ASSERT_TRUE(MFPEXIFManager::writeUserDataToFile(path("scan.jpg"), exif.createUserData()));
    items = exiv2Items(path("scan.jpg"));
    EXPECT_EQ(items.value("Exif.Image.ImageDescription"), "Harbour at dusk");
    EXPECT_EQ(items.value("Exif.Image.Artist"), "Ana Lima");
    EXPECT_EQ(items.value("Exif.Photo.DateTimeOriginal"), "1998:06:01 12:00:00");
    EXPECT_EQ(items.value("Exif.Photo.SceneCaptureType"), "Landscape");
    EXPECT_EQ(items.value("Exif.Photo.ExposureMode"), "Manual");
    EXPECT_EQ(items.value("Exif.Photo.ExposureTime"), "1/125 s");
    EXPECT_EQ(items.value("Exif.Photo.FNumber"), "F5.6");
    EXPECT_EQ(items.value("Exif.Photo.Flash"), "Fired");
    EXPECT_EQ(items.value("Exif.Photo.ISOSpeedRatings"), "100");
    // Only the end is compared, which leaves room for a prefix such as a character set name before
    // the text.
    EXPECT_TRUE(items.value("Exif.Photo.UserComment").endsWith("Grandmother's album, page 3"));
    // The scanner's facts stay beside the user's.
    EXPECT_EQ(items.value("Exif.Image.Model"), "Velmora MX-520 series");
}

TEST_F(MFPEXIFManagerTest, RecordReadsBackFromTheFile) {
    ASSERT_TRUE(MFPEXIFManager::writeUserDataToFile(path("scan.jpg"), scanRecord().createUserData()));
    MFPEXIFManager read;
    ASSERT_TRUE(read.getExifInfoForPath(path("scan.jpg")));
    EXPECT_EQ(read.makerName(), "Velmora");
    EXPECT_EQ(read.modelName(), "Velmora MX-520 series");
    EXPECT_EQ(read.scanDate(), QDateTime(QDate(2026, 12, 18), QTime(19, 35, 56)));
    EXPECT_EQ(read.xResolution(), 600.0);
    EXPECT_EQ(read.yResolution(), 300.0);
    EXPECT_EQ(read.imageSize(), QSize(120, 80));
    // The value exiv2 printed as "Reflexion print scanner" for the same record in the test above.
    EXPECT_EQ(read.fileSource(), 2);
    EXPECT_TRUE(read.isCustomRendered());

    // One object serves all three failing reads: an image without an EXIF record, a damaged JPEG
    // and a file that does not exist.
    MFPEXIFManager none;
    QImage plain(10, 10, QImage::Format_RGB32);
    plain.fill(Qt::gray);
    ASSERT_TRUE(plain.save(path("plain.png"), "png"));
    EXPECT_FALSE(none.getExifInfoForPath(path("plain.png")));
    // The length is given because the data contains zero bytes that would end a C string early.
    // The literal is split before "Exif" because the E is a hex digit and would otherwise become
    // part of the escape before it.
    qlr::test::writeFile(path("junk.jpg"), QByteArray("\xFF\xD8\xFF\xE1\x00\x10"
                                                      "Exif\0\0garbage",
                                                      20));
    EXPECT_FALSE(none.getExifInfoForPath(path("junk.jpg")));
    EXPECT_FALSE(none.getExifInfoForPath(path("missing.jpg")));
}

// Runs the same checks over three setter and getter pairs through member pointers. Each limit
// counts UTF-8 bytes, not characters.
TEST_F(MFPEXIFManagerTest, TextsAreCutToTheirByteLimitsOnCharacterBoundaries) {
    struct Case {
        const char* name;
        void (MFPEXIFManager::*set)(const QString&);
        QString (MFPEXIFManager::*get)() const;
        int limit;
    } cases[] = {
        {"title", &MFPEXIFManager::setTitle, &MFPEXIFManager::title, 255},
        {"artist", &MFPEXIFManager::setArtist, &MFPEXIFManager::artist, 255},
        {"comment", &MFPEXIFManager::setUserComment, &MFPEXIFManager::userComment, 247},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFPEXIFManager exif;
        (exif.*c.set)(QString(300, QChar(0x00E9))); // two bytes each
        const QByteArray utf8 = (exif.*c.get)().toUtf8();
        EXPECT_LE(utf8.size(), c.limit);
        // The limits are odd and the characters take two bytes, so one byte stays unused: 255
        // leaves room for 127 characters or 254 bytes, and 247 for 123 characters or 246 bytes.
        EXPECT_GE(utf8.size(), c.limit - 1);
        // A character cut in half would decode to a replacement character and encode to different
        // bytes.
        EXPECT_EQ(QString::fromUtf8(utf8).toUtf8(), utf8);
        (exif.*c.set)(QString(c.limit, QLatin1Char('a')));
        // Text that fits the limit exactly is kept whole.
        EXPECT_EQ((exif.*c.get)().size(), c.limit);
    }
}

// Setters accept bad values without failing and store the nearest permitted one: 99 becomes 16, -3
// becomes 0 and 7 becomes 6.
TEST_F(MFPEXIFManagerTest, IndexesOutsideTheirTablesAreClamped) {
    MFPEXIFManager exif;
    exif.setShutterSpeedIndex(99);
    EXPECT_EQ(exif.shutterSpeedIndex(), 16);
    exif.setApertureIndex(-3);
    EXPECT_EQ(exif.apertureIndex(), 0);
    exif.setISOSpeedIndex(7);
    EXPECT_EQ(exif.isoSpeedIndex(), 6);
    // Tag 10 is not an item that can be switched on, so enabling it changes nothing.
    EXPECT_FALSE(exif.isExifItemEnabledAtTag(10));
    exif.setExifItemEnabled(true, 10);
    EXPECT_FALSE(exif.isExifItemEnabledAtTag(10));
    // Resolutions that are zero or negative are replaced by 72 on both axes.
    exif.setResolution(0, -5);
    EXPECT_EQ(exif.xResolution(), 72.0);
    EXPECT_EQ(exif.yResolution(), 72.0);
}

} // namespace
