/*
 * Runs picture exports end to end: the fixture resets the export settings, draws source.png (640
 * by 400 pixels, 300 dpi) in a fresh temporary folder, and the tests convert, resize, turn, merge
 * or copy from there. Results are read back by the project's own readers and by ImageMagick,
 * exiv2, qpdf and libtiff, so the command line tools must be installed. Tests of failures look at
 * the error code, at the destination and for ".part" files left behind.
 */
#include "CInwell.h"
#include "COutwell.h"
#include "ImageFileReader.h"
#include "MFPEXIFManager.h"
#include "NSImageImporter.h"
#include "Outwell.h"
#include "TiffWriter.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <tiffio.h>

namespace {

// Red at the top left and blue at the bottom right make turns, flips and swapped colour channels
// show in the result. QImage keeps whole dots per metre, so 300 dpi is stored as 11811 and reads
// back as 299.9994; resolutions are therefore compared with a tolerance.
QImage drawnPicture(int width, int height, double dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, width / 2, height / 2), QColor(220, 30, 30));
    p.fillRect(QRect(width / 2, height / 2, width - width / 2, height - height / 2), QColor(30, 30, 220));
    p.end();
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    return image;
}

// What ImageMagick, a reader independent of ours, makes of a file.
QString identify(const QString& path) {
    // The answer looks like "JPEG 640 400". A non-zero exit gives an empty string, and a program
    // that could not start has no output either, so both fail the caller's comparison.
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path});
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
}

// Looks at the first page, where TIFFOpen positions itself. The 0 for a file that will not open
// differs from both values the tests expect, COMPRESSION_NONE (1) and COMPRESSION_LZW (5).
uint16_t tiffCompression(const QString& path) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return 0;
    uint16_t compression = 0;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    return compression;
}

// Hidden entries are listed too, so a temporary file whose name starts with a dot is found.
// Subfolders are not searched.
QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral(".part"));
}

class ExportTest : public ::testing::Test {
protected:
    // These settings go through static functions and outlive a test in the same process: the JPEG
    // test ends with code 2, the TIFF test with LZW off. Resetting them keeps results independent
    // of test order.
    void SetUp() override {
        COutwell::SetJPEGCompressionMode(1);
        COutwell::SetTIFFCompressionLZW(true);
        COutwell::SetUserData({});
        ASSERT_TRUE(drawnPicture(640, 400, 300).save(path("source.png"), "png"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The destination's extension selects the format; the last two cases add upper case and a longer
// spelling. ImageMagick confirms format and size, CInwell the width and resolution.
TEST_F(ExportTest, ConvertedFilesAreReadByImageMagickWithTheirSizes) {
    struct Case {
        const char* name;
        const char* magick;
    } cases[] = {{"out.jpg", "JPEG"}, {"out.tif", "TIFF"},  {"out.pct", "PICT"},
                 {"out.png", "PNG"},  {"out.JPEG", "JPEG"}, {"out.tiff", "TIFF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path(c.name)), 0);
        EXPECT_EQ(identify(path(c.name)), QStringLiteral("%1 640 400").arg(QLatin1String(c.magick)));
        qlr::PixelRect bounds;
        ASSERT_EQ(CInwell::GetFileInfoFromURL(path(c.name), &bounds), 0);
        EXPECT_EQ(bounds.width(), 640);
        double x = 0, y = 0;
        ASSERT_EQ(CInwell::GetFileResolutionFromURL(path(c.name), &x, &y), 0);
        EXPECT_NEAR(x, 300.0, 0.5);
    }
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

// A lossless round trip: the exporter writes the PICT, then ImageMagick and NSImageImporter each
// decode it. Checking with both keeps a mistake shared by our writer and reader from passing.
TEST_F(ExportTest, PictPixelsSurviveImageMagicksReading) {
    // Sizes around the packing limits: one-byte and two-byte row counts, odd widths, long runs.
    const QSize sizes[] = {{1, 1}, {3, 5}, {62, 9}, {63, 9}, {66, 4}, {67, 4}, {301, 17}, {1024, 3}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        QImage image(size, QImage::Format_RGB32);
        // The left half is one flat colour and packs into runs; in the right half red changes from
        // pixel to pixel. Green stays in range because the tallest picture has 17 rows, so it
        // reaches 16 * 9 = 144.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(
                    x, y, x < size.width() / 2 ? QColor(10, 200, 30) : QColor((x * 7) % 256, y * 9, 77));
        ASSERT_TRUE(image.save(path("p.png"), "png"));
        ASSERT_EQ(COutwell::ConvertFileNA(path("p.png"), path("p.pct")), 0);
        EXPECT_EQ(identify(path("p.pct")), QStringLiteral("PICT %1 %2").arg(size.width()).arg(size.height()));
        ASSERT_EQ(QProcess::execute(QStringLiteral("convert"), {path("p.pct"), path("back.png")}), 0);
        const QImage back(path("back.png"));
        // Has to be fatal, because the loops below index both pictures by the expected size.
        ASSERT_EQ(back.size(), size);
        const QImage backRgb = back.convertToFormat(QImage::Format_RGB32);
        int mismatches = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                mismatches += backRgb.pixel(x, y) != image.pixel(x, y);
        EXPECT_EQ(mismatches, 0);
        QImage ours;
        ASSERT_EQ(NSImageImporter::getNSImagePhotoFromURL(path("p.pct"), &ours), 0);
        EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32), image);
    }
}

TEST_F(ExportTest, PictFilesOfImageMagickAreReadToo) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("convert"), {path("source.png"), path("magick.pct")}), 0);
    QImage image;
    ASSERT_EQ(NSImageImporter::getNSImagePhotoFromURL(path("magick.pct"), &image), 0);
    EXPECT_EQ(image.size(), QSize(640, 400));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(220, 30, 30));
    EXPECT_EQ(image.pixelColor(630, 390), QColor(30, 30, 220));
    QImage thumb;
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailFromURL(path("magick.pct"), &thumb), 0);
    // The longer side becomes 256: 640 * 0.4 = 256 and 400 * 0.4 = 160.
    EXPECT_EQ(thumb.size(), QSize(256, 160));
}

// Each shortened file, from an empty one to one lacking its last three bytes, must give 1100 and
// no picture. Handing out the rows decoded so far would fail here.
TEST_F(ExportTest, DamagedPictFilesAreUnreadableNotFatal) {
    ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path("whole.pct")), 0);
    const QByteArray whole = qlr::test::readFile(path("whole.pct"));
    const qsizetype cuts[] = {0, 100, 520, 530, 560, 600, 700, whole.size() / 2, whole.size() - 3};
    for (const qsizetype cut : cuts) {
        SCOPED_TRACE(cut);
        qlr::test::writeFile(path("cut.pct"), whole.left(cut));
        QImage image;
        EXPECT_EQ(NSImageImporter::getNSImagePhotoFromURL(path("cut.pct"), &image), 1100);
        EXPECT_TRUE(image.isNull());
    }
    QByteArray scrambled = whole;
    // Replaces every seventh byte from 700 on and keeps the file's length. At i = 700 the
    // remainder is 100, so the byte becomes 0xE4.
    for (qsizetype i = 700; i < scrambled.size(); i += 7)
        scrambled[i] = char(0x80 + (i % 120));
    qlr::test::writeFile(path("scrambled.pct"), scrambled);
    QImage image;
    const OSErr err = NSImageImporter::getNSImagePhotoFromURL(path("scrambled.pct"), &image);
    // Such damage may be noticed or may only spoil colours, so both outcomes pass, but a reported
    // success must have the full size.
    EXPECT_TRUE(err == 1100 || (err == 0 && image.size() == QSize(640, 400)));
}

// Lower codes give larger files. The comparisons are strict, so two codes that led to the same
// quality would fail.
TEST_F(ExportTest, JpegQualityCodesOrderFileSizes) {
    ASSERT_TRUE(drawnPicture(800, 600, 200).save(path("busy.png"), "png"));
    qint64 sizes[3] = {};
    for (int code = 0; code < 3; ++code) {
        COutwell::SetJPEGCompressionMode(code);
        ASSERT_EQ(COutwell::ConvertFileNA(path("busy.png"), path(QStringLiteral("q%1.jpg").arg(code))), 0);
        sizes[code] = QFileInfo(path(QStringLiteral("q%1.jpg").arg(code))).size();
    }
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[2]);
}

TEST_F(ExportTest, TiffIsLzwOrUncompressedAsSwitched) {
    COutwell::SetTIFFCompressionLZW(true);
    ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path("lzw.tif")), 0);
    EXPECT_EQ(tiffCompression(path("lzw.tif")), COMPRESSION_LZW);
    COutwell::SetTIFFCompressionLZW(false);
    ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path("raw.tif")), 0);
    EXPECT_EQ(tiffCompression(path("raw.tif")), COMPRESSION_NONE);
    EXPECT_GT(QFileInfo(path("raw.tif")).size(), QFileInfo(path("lzw.tif")).size());
}

// The page sizes differ, so the reported width of 100 identifies the first page, while pageCount
// covers the whole file.
TEST_F(ExportTest, SeveralPicturesBecomeTheirOwnTiffPages) {
    QList<QImage> pages;
    for (const QSize& size : {QSize(100, 50), QSize(60, 80), QSize(33, 33)}) {
        QImage page(size, QImage::Format_Grayscale8);
        page.fill(90);
        pages << page;
    }
    ASSERT_EQ(qlr::TiffWriter::writePages(pages, path("pages.tif"), {}), 0);
    TIFF* tif = TIFFOpen(QFile::encodeName(path("pages.tif")).constData(), "r");
    ASSERT_NE(tif, nullptr);
    EXPECT_EQ(TIFFNumberOfDirectories(tif), 3);
    TIFFClose(tif);
    qlr::ImageFacts facts;
    ASSERT_EQ(qlr::ImageFileReader(path("pages.tif")).facts(&facts), 0);
    EXPECT_EQ(facts.pageCount, 3);
    EXPECT_EQ(facts.width, 100);
    EXPECT_EQ(facts.depth, 8);
    EXPECT_EQ(qlr::TiffWriter::writePages({}, path("none.tif"), {}), -50);
}

TEST_F(ExportTest, ExifOfTheScanIsWrittenAndReadBackByExiv2) {
    MFPEXIFManager exif;
    exif.setMakerName(QStringLiteral("Velmora"));
    exif.setModelName(QStringLiteral("Velmora MX-520"));
    exif.setApplicationName(QStringLiteral("Quillora 5.1.0"));
    exif.setScanDate(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    exif.setResolution(300, 300);
    exif.setImageSize(QSize(640, 400));
    for (const char* name : {"exif.jpg", "exif.tif"}) {
        SCOPED_TRACE(name);
        // Set inside the loop because a conversion uses the block up; exif.tif would otherwise get
        // none.
        COutwell::SetUserData(exif.createUserData());
        ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path(name)), 0);
        QProcess p;
        p.start(QStringLiteral("exiv2"), {QStringLiteral("-PEkv"), path(name)});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        SCOPED_TRACE(out.toStdString());
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Exif.Image.Make\\s+Velmora\\n"))));
        EXPECT_TRUE(
            out.contains(QRegularExpression(QStringLiteral("Exif.Image.Model\\s+Velmora MX-520\\n"))));
        EXPECT_TRUE(out.contains(
            QRegularExpression(QStringLiteral("Exif.Photo.DateTimeOriginal\\s+2026:03:04 05:06:07"))));
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Exif.Image.XResolution\\s+300/1\\n"))));
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Exif.Image.ResolutionUnit\\s+2\\n"))));
    }
    // The block is used once: the next export carries none of it.
    ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path("plain.jpg")), 0);
    MFPEXIFManager readBack;
    // Two outcomes pass: no readable Exif, or Exif without a model name. The scanner's name must
    // not come back.
    EXPECT_FALSE(readBack.getExifInfoForPath(path("plain.jpg")) && !readBack.modelName().isEmpty());
}

TEST_F(ExportTest, FailedExportLeavesTheDestinationAndNoTemporaryFile) {
    qlr::test::writeFile(path("keep.jpg"), "the user's old file");
    const QByteArray good = qlr::test::readFile(path("source.png"));
    // The same cut file is expected to give 1100 on the way to a JPEG and -39 on the way to a PDF.
    qlr::test::writeFile(path("broken.png"), good.left(good.size() / 3));
    struct Case {
        const char* name;
        QString source;
        QString destination;
        OSErr expected;
    } cases[] = {
        {"unreadable source", path("broken.png"), path("keep.jpg"), 1100},
        {"missing source", path("none.png"), path("keep.jpg"), -43},
        {"missing folder", path("source.png"), path("no/such/folder/x.jpg"), -43},
        {"unknown kind", path("source.png"), path("keep.xyz"), -50},
        {"pdf of a truncated picture", path("broken.png"), path("keep.pdf"), -39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(COutwell::ConvertFileNA(c.source, c.destination), c.expected);
        EXPECT_EQ(qlr::test::readFile(path("keep.jpg")), QByteArray("the user's old file"));
        EXPECT_FALSE(QFileInfo::exists(path("keep.pdf")));
        EXPECT_TRUE(leftovers(dir.path()).isEmpty());
    }
    // PICT keeps its frame in signed 16-bit coordinates, which end at 32767, so a width of 40000
    // cannot be expressed and has to be refused.
    const QSize oversized(40000, 2);
    QImage wide(oversized, QImage::Format_Grayscale8);
    wide.fill(128);
    ASSERT_TRUE(wide.save(path("wide.png"), "png"));
    EXPECT_EQ(COutwell::ConvertFileNA(path("wide.png"), path("keep.pct")), -50);
    EXPECT_FALSE(QFileInfo::exists(path("keep.pct")));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST_F(ExportTest, PdfDestinationsGoThroughThePdfLayer) {
    ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path("page.pdf")), 0);
    QProcess qpdf;
    qpdf.start("qpdf", {"--show-npages", path("page.pdf")});
    ASSERT_TRUE(qpdf.waitForFinished(10000));
    EXPECT_EQ(qpdf.readAllStandardOutput().trimmed(), "1");
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

// The smaller of the two ratios sets the scale, and the resolution shrinks with it. For 200 by
// 200: min(200/640, 200/400) = 0.3125, hence 200 by 125 pixels at 300 * 0.3125 = 93.75 dpi. Bottom
// 100 with right 400 gives 0.25, hence 160 by 100 at 75 dpi. A larger box does not enlarge the
// picture.
TEST_F(ExportTest, ResizeFitsTheBoxAndKeepsThePrintedSize) {
    struct Case {
        int32_t bottom, right;
        QSize size;
        double dpi;
    } cases[] = {{200, 200, {200, 125}, 93.75}, {1000, 1000, {640, 400}, 300}, {100, 400, {160, 100}, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        ASSERT_EQ(COutwell::ResizeFileNA(path("source.png"), path("small.jpg"), 0, 0, c.bottom, c.right), 0);
        qlr::PixelRect bounds;
        ASSERT_EQ(CInwell::GetFileInfoFromURL(path("small.jpg"), &bounds), 0);
        EXPECT_EQ(bounds.width(), c.size.width());
        EXPECT_EQ(bounds.height(), c.size.height());
        double x = 0, y = 0;
        ASSERT_EQ(CInwell::GetFileResolutionFromURL(path("small.jpg"), &x, &y), 0);
        // JFIF densities are whole numbers, so 93.75 cannot come back exactly.
        EXPECT_NEAR(x, c.dpi, 1.0);
    }
    EXPECT_EQ(COutwell::ResizeFileNA(path("source.png"), path("small.jpg"), 0, 0, 0, 100), -50);
}

// The fourth argument counts quarter turns. Source and destination are the same path here, and
// four turns through lossless PNG files must restore the picture pixel for pixel.
TEST_F(ExportTest, QuarterTurnsInPlaceReplaceTheFileOnlyWhenDone) {
    const QImage original(path("source.png"));
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Outwell::exportRetouchedFileFromURL(path("source.png"), {}, 0, 1, 0, 0, path("source.png")),
                  0);
    EXPECT_EQ(QImage(path("source.png")).convertToFormat(QImage::Format_RGB32),
              original.convertToFormat(QImage::Format_RGB32));
    QFile::setPermissions(path("source.png"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(Outwell::exportRetouchedFileFromURL(path("source.png"), {}, 0, 1, 0, 0, path("source.png")), 0);
    // The mask keeps the owner, group and other bits and drops 0x0700, where Qt reports the rights
    // of the current user.
    EXPECT_EQ(QFileInfo(path("source.png")).permissions() & QFile::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner);
    // After five quarter turns the source is 400 by 640; three more make eight, so the TIFF is 640
    // by 400 again.
    ASSERT_EQ(Outwell::exportRetouchedFileFromURL(path("source.png"), {}, 0, 3, 0, 0, path("turned.tif")), 0);
    EXPECT_EQ(identify(path("turned.tif")), QStringLiteral("TIFF 640 400"));
    EXPECT_EQ(Outwell::exportRetouchedFileFromURL(path("none.png"), {}, 0, 1, 0, 0, path("none.png")), -43);
    // A damaged scan is never replaced by a half-done turn.
    ASSERT_EQ(COutwell::ConvertFileNA(path("source.png"), path("scan.jpg")), 0);
    const QByteArray jpeg = qlr::test::readFile(path("scan.jpg"));
    qlr::test::writeFile(path("scan.jpg"), jpeg.left(jpeg.size() / 2));
    EXPECT_EQ(Outwell::exportRetouchedFileFromURL(path("scan.jpg"), {}, 0, 2, 0, 0, path("scan.jpg")), 1100);
    EXPECT_EQ(qlr::test::readFile(path("scan.jpg")), jpeg.left(jpeg.size() / 2));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

// Offsets are fractions of a scan's size: -0.5 * 100 shifts the movable scan 50 pixels left, so
// the result is 150 wide and x = 75 lies in the overlap, where fixedFront decides the colour.
// Moving up by 0.25 * 80 adds 20 rows. The fourth trim value is the right edge: 0.5 cuts 200
// columns to 100. NaN, infinite and out-of-range numbers must act like the first case.
TEST_F(ExportTest, MergePlacesTheMovableScanBesideTheFixedOne) {
    QImage left(100, 80, QImage::Format_RGB32);
    left.fill(Qt::red);
    QImage right(100, 80, QImage::Format_RGB32);
    right.fill(Qt::blue);
    struct Case {
        const char* name;
        float offset[2];
        float trim[4];
        bool fixedFront;
        QSize size;
        QColor atOverlap; // colour at x = 75, y = 40
    } cases[] = {
        {"side by side", {0.f, 0.f}, {0.f, 0.f, 1.f, 1.f}, true, {200, 80}, Qt::red},
        {"half overlap, fixed in front", {-0.5f, 0.f}, {0.f, 0.f, 1.f, 1.f}, true, {150, 80}, Qt::red},
        {"half overlap, movable in front", {-0.5f, 0.f}, {0.f, 0.f, 1.f, 1.f}, false, {150, 80}, Qt::blue},
        {"moved up a quarter", {0.f, 0.25f}, {0.f, 0.f, 1.f, 1.f}, true, {200, 100}, Qt::red},
        {"trimmed to the left half", {0.f, 0.f}, {0.f, 0.f, 1.f, 0.5f}, true, {100, 80}, Qt::red},
        {"nonsense numbers", {NAN, INFINITY}, {NAN, -1.f, 2.f, NAN}, true, {200, 80}, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case because the merge puts its result into the fixed file.
        ASSERT_TRUE(left.save(path("fixed.png")));
        ASSERT_TRUE(right.save(path("movable.png")));
        QString fixed = path("fixed.png"), movable = path("movable.png");
        ASSERT_EQ(COutwell::DoMergeFileNA(&fixed, &movable, 0, 0, c.fixedFront ? 1 : 0, c.offset, c.trim), 0);
        EXPECT_EQ(fixed, path("fixed.png"));
        const QImage merged(fixed);
        EXPECT_EQ(merged.size(), c.size);
        // Counted from the bottom, where the fixed scan stays when the other moves up: height 100
        // gives row 60, height 80 gives row 40.
        const int y = c.size.height() - 40;
        EXPECT_EQ(merged.pixelColor(75, y), c.atOverlap);
        EXPECT_EQ(QImage(movable).size(), QSize(100, 80));
    }
}

TEST_F(ExportTest, FileDatesAreSet) {
    const QDateTime when(QDate(2021, 7, 8), QTime(9, 10, 11), Qt::UTC);
    ASSERT_EQ(COutwell::SetFileDateAtURL(path("source.png"), when), 0);
    EXPECT_EQ(QFileInfo(path("source.png")).lastModified().toUTC(), when);
    EXPECT_EQ(COutwell::SetFileDateAtURL(path("none.png"), when), -43);
}

TEST_F(ExportTest, CopiesAreWhole) {
    ASSERT_EQ(CopyFileAtURLforResult(path("source.png"), path("copy.png"), 1), 0);
    EXPECT_EQ(qlr::test::readFile(path("copy.png")), qlr::test::readFile(path("source.png")));
    EXPECT_EQ(CopyFileAtURLforResult(path("none.png"), path("copy2.png"), 1), -43);
    EXPECT_FALSE(QFileInfo::exists(path("copy2.png")));
}

} // namespace
