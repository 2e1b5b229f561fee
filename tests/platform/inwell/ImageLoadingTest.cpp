/*
 * Checks the way from a picture or PDF file to a decoded image: thumbnails, retouching, rotation,
 * scaling, PDF pages, background loading and error codes. Most tests save a picture of four
 * coloured quadrants, run it through the importer and tell from size and corner colour what
 * happened to it. Helpers further down build files that image writers won't produce, such as a PNG
 * with a huge stated size, a PDF with chosen information entries and a JPEG with a foreign Exif
 * thumbnail. Results are plain codes: 0 for success, 1100 for an unreadable file or page and -108
 * for too little memory.
 */
#include "BSTFileManager.h"
#include "CInwell.h"
#include "CPDFImport.h"
#include "ImageFileReader.h"
#include "ImageRetouch.h"
#include "NSImage.h"
#include "NSImageImporter.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

namespace {

// Four coloured quadrants: every turn and mirror moves them somewhere recognisable.
QImage quadrants(int width, int height) {
    // The new image's memory is uninitialised, so the four rectangles must cover it completely.
    // The right and bottom ones take the remainder: a width of 37 splits into 18 and 19.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

QColor cornerColour(const QImage& image, bool right, bool bottom) {
    // Samples one pixel in from the edges, away from any blending at the border. The image must be
    // at least two pixels wide and high.
    return image.pixelColor(right ? image.width() - 2 : 1, bottom ? image.height() - 2 : 1);
}

class ImageLoadingTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ImageLoadingTest, ThumbnailsFitTheirBoxAndKeepTheAspect) {
    // The longer side is limited to 256: 3000 × 2000 gives 256 × 170.67, hence 171. The 100 × 50
    // picture already fits and is not enlarged.
    struct Case {
        const char* name;
        const char* format;
        QSize size;
        QSize thumbnail;
    } cases[] = {
        {"big.jpg", "jpeg", {3000, 2000}, {256, 171}},
        {"tall.png", "png", {500, 1000}, {128, 256}},
        {"small.tif", "tiff", {100, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(quadrants(c.size.width(), c.size.height()).save(path(c.name), c.format));
        QImage thumb;
        ASSERT_EQ(NSImageImporter::getNSImageThumbnailFromURL(path(c.name), &thumb), 0);
        EXPECT_NEAR(thumb.width(), c.thumbnail.width(), 1);
        EXPECT_NEAR(thumb.height(), c.thumbnail.height(), 1);
        // The top right quadrant is green. JPEG and scaling shift colours a little, so a threshold
        // stands in for an exact match.
        EXPECT_EQ(cornerColour(thumb, true, false).green() > 200, true);
        QImage photo;
        ASSERT_EQ(NSImageImporter::getNSImagePhotoFromURL(path(c.name), &photo), 0);
        EXPECT_EQ(photo.size(), c.size);
    }
}

TEST_F(ImageLoadingTest, RetouchTrimsThenTurnsThenMirrors) {
    ASSERT_TRUE(quadrants(400, 200).save(path("q.png"), "png"));
    // Trim ratios are top, left, bottom, right, so 0, 0.5, 1, 1 keeps the right half. Turns go
    // clockwise and count modulo four: five equal one, and minus one equals three. A trim whose
    // edges are swapped is ignored.
    struct Case {
        const char* name;
        qlr::TrimRatio trim;
        int turns;
        bool mirrorH;
        bool mirrorV;
        QSize size;
        QColor topLeft;
    } cases[] = {
        {"whole", {}, 0, false, false, {400, 200}, Qt::red},
        {"one turn", {}, 1, false, false, {200, 400}, Qt::blue},
        {"two turns", {}, 2, false, false, {400, 200}, Qt::yellow},
        {"minus one", {}, -1, false, false, {200, 400}, Qt::green},
        {"five turns", {}, 5, false, false, {200, 400}, Qt::blue},
        {"mirror left-right", {}, 0, true, false, {400, 200}, Qt::green},
        {"mirror top-bottom", {}, 0, false, true, {400, 200}, Qt::blue},
        {"right half", {0.f, 0.5f, 1.f, 1.f}, 0, false, false, {200, 200}, Qt::green},
        {"bottom half turned", {0.5f, 0.f, 1.f, 1.f}, 1, false, false, {100, 400}, Qt::blue},
        {"reversed trim is whole", {0.8f, 0.8f, 0.2f, 0.2f}, 0, false, false, {400, 200}, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage out;
        ASSERT_EQ(NSImageImporter::getRetouchedNSImage(path("q.png"), c.trim, false, c.turns, c.mirrorH,
                                                       c.mirrorV, &out),
                  0);
        EXPECT_EQ(out.size(), c.size);
        EXPECT_EQ(cornerColour(out, false, false), c.topLeft);
    }
    QImage thumb;
    ASSERT_EQ(NSImageImporter::getRetouchedNSImage(path("q.png"), {}, true, 1, false, false, &thumb), 0);
    // The turn swaps the sides to 200 × 400, and the thumbnail limit of 256 then gives 128 × 256.
    EXPECT_EQ(thumb.size(), QSize(128, 256));
}

TEST_F(ImageLoadingTest, FourQuarterTurnsGiveThePictureBack) {
    // Both sides are odd and different, so an offset of one pixel or a wrong centre would show
    // after four turns.
    const QImage original = quadrants(37, 21);
    QImage image = original;
    for (int i = 0; i < 4; ++i)
        image = qlr::retouchImage(image, {}, 1, false, false);
    // QImages of different formats don't compare equal, so the result is brought back to the
    // original's format first.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), original);
}

TEST_F(ImageLoadingTest, RotateImageTurnsCounterClockwiseForPositiveAngles) {
    const QImage original = quadrants(40, 20);
    const QImage left = NSImage::rotateImage(original, 90);
    EXPECT_EQ(left.size(), QSize(20, 40));
    // A positive angle brings the top right quadrant to the top left, the opposite direction to
    // the turns of the retouch functions.
    EXPECT_EQ(cornerColour(left, false, false), QColor(Qt::green));
    const QImage right = NSImage::rotateImage(original, -90);
    EXPECT_EQ(cornerColour(right, false, false), QColor(Qt::blue));
    const QImage tilted = NSImage::rotateImage(original, 10);
    // The canvas grows to hold the tilted picture: 40·cos 10° + 20·sin 10° is about 42.9. The
    // uncovered corners are white.
    EXPECT_GT(tilted.width(), 40);
    EXPECT_EQ(cornerColour(tilted, false, false), QColor(Qt::white));
}

TEST_F(ImageLoadingTest, ScaleDownNeverEnlarges) {
    // The limit applies to the longer side, so 1000 × 500 at 240 becomes 240 × 120. A limit of 0
    // leaves the size alone.
    struct Case {
        QSize in;
        float limit;
        QSize out;
    } cases[] = {{{1000, 500}, 240, {240, 120}},
                 {{100, 50}, 240, {100, 50}},
                 {{500, 1000}, 240, {120, 240}},
                 {{100, 50}, 0, {100, 50}}};
    for (const Case& c : cases) {
        QImage image = quadrants(c.in.width(), c.in.height());
        NSImageImporter::scaleDownImageWithQuality(&image, c.limit);
        EXPECT_EQ(image.size(), c.out);
    }
}

TEST_F(ImageLoadingTest, PdfPagesAreCountedAndRendered) {
    {
        // The inner block matters: painter and writer must be destroyed, in that order, before the
        // file is complete and can be counted.
        QPdfWriter writer(path("three.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&writer);
        for (int page = 0; page < 3; ++page) {
            // The writer starts on its first page, so a new one is begun only before the second
            // and third.
            if (page > 0)
                writer.newPage();
            p.drawText(QPointF(200, 200), QStringLiteral("Page %1").arg(page + 1));
        }
    }
    EXPECT_EQ(NSImageImporter::getPDFNumOfPagesNA(path("three.pdf")), 3);
    qlr::test::writeFile(path("fake.pdf"), "%PDF-1.4 but nothing else");
    EXPECT_EQ(NSImageImporter::getPDFNumOfPagesNA(path("fake.pdf")), -1);
    EXPECT_EQ(NSImageImporter::getPDFNumOfPagesNA(path("missing.pdf")), -1);
    QImage page;
    // Page numbers start at 1: page 2 of 3 renders with a longer side of 160, and page 4 is past
    // the end.
    ASSERT_EQ(NSImageImporter::getNSImageFromPDFFromURL(path("three.pdf"), &page, 2, 160), 0);
    EXPECT_EQ(std::max(page.width(), page.height()), 160);
    EXPECT_EQ(NSImageImporter::getNSImageFromPDFFromURL(path("three.pdf"), &page, 4, 160), 1100);
}

TEST_F(ImageLoadingTest, BackgroundLoaderAnswersLaterAndForgetsUnregisteredObjects) {
    ASSERT_TRUE(quadrants(600, 300).save(path("a.jpg"), "jpeg"));
    BSTFileManager loader;
    // Only the addresses of these two are used, as the identities under which requests are
    // registered and dropped.
    int owner = 0, other = 0;
    QVariantMap answer;
    bool otherCalled = false;
    loader.requireData(
        &owner, [&](const QVariantMap& data) { answer = data; }, path("a.jpg"));
    loader.requireData(
        &other, [&](const QVariantMap&) { otherCalled = true; }, path("a.jpg"));
    // Dropped while its request is still open, so its callback must not run even though the same
    // file is loaded for the other object.
    loader.unregisterObject(&other);
    EXPECT_TRUE(answer.isEmpty()); // nothing is answered synchronously
    // qWaitFor keeps the event loop running, which lets the answer reach this thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.isEmpty(); }, 5000));
    EXPECT_EQ(answer.value("result").toInt(), 0);
    EXPECT_EQ(answer.value("width").toDouble(), 600.0);
    EXPECT_EQ(answer.value("height").toDouble(), 300.0);
    EXPECT_EQ(answer.value("date").toList().size(), 3);
    EXPECT_GT(answer.value("fileSize").toLongLong(), 0);
    EXPECT_FALSE(answer.value("thumbnail").value<QImage>().isNull());
    // Allows a late answer to the dropped object some time to arrive before checking that none
    // did.
    QTest::qWait(50);
    EXPECT_FALSE(otherCalled);

    QVariantMap filled;
    // This form takes a function that fills the answer instead of a path. It finds the last
    // argument under "argument", so 41 leads to page 42.
    loader.requireData(
        &owner, [&](const QVariantMap& data) { filled = data; },
        [](QVariantMap& data) { data.insert("page", data.value("argument").toInt() + 1); }, 41);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !filled.isEmpty(); }, 5000));
    EXPECT_EQ(filled.value("page").toInt(), 42);

    QVariantMap broken;
    qlr::test::writeFile(path("broken.jpg"), "\xFF\xD8\xFF\xE0 not really");
    loader.requireData(
        &owner, [&](const QVariantMap& data) { broken = data; }, path("broken.jpg"));
    // A file that can't be decoded is still answered, with the error code and no thumbnail, so the
    // caller isn't left waiting.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !broken.isEmpty(); }, 5000));
    EXPECT_EQ(broken.value("result").toInt(), 1100);
    EXPECT_FALSE(broken.contains("thumbnail"));
    EXPECT_TRUE(BSTFileManager::isSupportedFile(path("a.jpg")));
    // Both names end in .jpg, so the extension alone can't decide whether a file is supported.
    EXPECT_FALSE(BSTFileManager::isSupportedFile(path("broken.jpg")));
}

} // namespace

namespace {

uint32_t crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        // Works through one bit at a time, low bit first. Subtracting the low bit from 0 gives a
        // mask of all ones or all zeros, so the polynomial is applied only when that bit was set.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray be32(uint32_t v) {
    QByteArray bytes(4, '\0');
    // Highest byte first, as PNG stores numbers: 60000 is 0xEA60 and becomes 00 00 EA 60.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(uint8_t(v >> (24 - 8 * i)));
    return bytes;
}

QByteArray pngChunk(const char* type, const QByteArray& body) {
    QByteArray chunk;
    chunk += be32(uint32_t(body.size()));
    // The checksum covers the type and the body but not the length, so these two are joined before
    // it is computed.
    const QByteArray typed = QByteArray(type) + body;
    chunk += typed;
    chunk += be32(crc32(typed));
    return chunk;
}

// A well-formed PNG header for a picture of 60000 × 60000 pixels (14 GB decoded).
QByteArray hugePng() {
    QByteArray ihdr;
    for (const uint32_t v : {60000u, 60000u})
        ihdr += be32(v);
    // Eight bits per sample and colour type 2, plain RGB. Held in memory at four bytes per pixel,
    // 3.6 billion pixels come to 14.4 GB.
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);
    // The IDAT body is a valid but empty zlib stream, so the file stays tiny whatever size its
    // header states.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

TEST_F(ImageLoadingTest, PicturesTooLargeForMemoryGiveOutOfMemory) {
    qlr::test::writeFile(path("huge.png"), hugePng());
    qlr::PixelRect bounds;
    ASSERT_EQ(CInwell::GetFileInfoFromURL(path("huge.png"), &bounds), 0);
    EXPECT_EQ(bounds.width(), 60000);
    QImage image;
    // The size query succeeds from the header, but decoding must report lack of memory and not
    // damage, which would be 1100.
    EXPECT_EQ(NSImageImporter::getNSImagePhotoFromURL(path("huge.png"), &image), -108);
    EXPECT_TRUE(image.isNull());
}

TEST_F(ImageLoadingTest, TruncatedJpegCanBeRecoveredWhenTheCallerAsks) {
    ASSERT_TRUE(quadrants(400, 300).save(path("whole.jpg"), "jpeg"));
    const QByteArray bytes = qlr::test::readFile(path("whole.jpg"));
    qlr::test::writeFile(path("cut.jpg"), bytes.left(bytes.size() * 3 / 4));
    QImage image;
    // Without a policy argument, a cut file counts as unreadable.
    EXPECT_EQ(qlr::ImageFileReader(path("cut.jpg")).read(&image), 1100);
    qlr::ImageFileReader lenient(path("cut.jpg"), qlr::DamagePolicy::Recover);
    ASSERT_EQ(lenient.read(&image), 0);
    // A recovered picture keeps its full size. The top left corner is checked because JPEG rows
    // are stored from the top, so that part lies before the cut.
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(cornerColour(image, false, false).red() > 200, true);
    // Success alone doesn't show that data was missing; the single warning does.
    EXPECT_EQ(lenient.warnings().size(), 1);
}

} // namespace

namespace {

// A one-page PDF whose information dictionary holds the given entries, with a correct xref table.
QByteArray pdfWithInfo(const QByteArray& infoEntries) {
    // Objects are numbered by their place in this list, and the references inside them and in the
    // trailer count on that: the information dictionary must stay fourth.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>",
        "<< " + infoEntries + " >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended. The first object starts at 9, right
        // after the header line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table counts the free entry 0 as well, so four objects give a size of 5.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An xref entry is exactly 20 bytes long, with the offset padded to ten digits: 9 becomes
    // 0000000009. The space before the line break belongs to that length.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\n";
    pdf += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

TEST_F(ImageLoadingTest, PdfsOfThisApplicationCarryItsCreatorEntry) {
    qlr::test::writeFile(path("ours.pdf"), pdfWithInfo("/Producer (Quillora) /QuilloraCreator (5.1.0)"));
    // Here the name is the value of another key, not a key of its own, and that must not count.
    qlr::test::writeFile(path("theirs.pdf"), pdfWithInfo("/Producer (Quillora) /Creator (QuilloraCreator)"));
    qlr::test::writeFile(path("notes.pdf"), "not a PDF at all");
    // Shows that the PDF built by hand can be parsed at all, so the answers below depend on its
    // entries.
    EXPECT_EQ(NSImageImporter::getPDFNumOfPagesNA(path("ours.pdf")), 1);
    EXPECT_TRUE(CPDFImport::PDFQueryOriginalFromURL(path("ours.pdf")));
    EXPECT_TRUE(CPDFImport::PDFQueryOriginalAtPath(path("ours.pdf").toUtf8().constData()));
    EXPECT_FALSE(CPDFImport::PDFQueryOriginalFromURL(path("theirs.pdf")));
    EXPECT_FALSE(CPDFImport::PDFQueryOriginalFromURL(path("notes.pdf")));
    EXPECT_FALSE(CPDFImport::PDFQueryOriginalFromURL(path("missing.pdf")));
    // An empty path and a null pointer both give a plain false.
    EXPECT_FALSE(CPDFImport::PDFQueryOriginalAtPath(""));
    EXPECT_FALSE(CPDFImport::PDFQueryOriginalAtPath(nullptr));
}

} // namespace

namespace {

// Gives a JPEG an Exif thumbnail of another colour, so a test can tell which one it got.
void embedThumbnail(const QString& path, const QImage& thumb, int orientation) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(thumb.save(&buffer, "jpeg"));
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    // Works on a copy of the Exif data, so it has to be set on the image again and written out
    // before the file changes.
    Exiv2::ExifData ed = image->exifData();
    Exiv2::ExifThumb(ed).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(jpeg.constData()),
                                          long(jpeg.size()));
    ed["Exif.Image.Orientation"] = uint16_t(orientation);
    image->setExifData(ed);
    image->writeMetadata();
}

TEST_F(ImageLoadingTest, LargeEnoughExifThumbnailStandsInForTheDecode) {
    QImage green(200, 150, QImage::Format_RGB32);
    green.fill(Qt::green);
    QImage squareGreen(200, 200, QImage::Format_RGB32);
    squareGreen.fill(Qt::green);
    // The 200 × 150 thumbnail is enough for a side of 160 but not for 256. The square one is large
    // enough but doesn't match the 4:3 picture. With orientation 6 the embedded thumbnail must be
    // turned too, giving 120 × 160.
    struct Case {
        const char* name;
        QImage thumb;
        int orientation;
        int side;
        bool embeddedUsed;
        QSize size;
    } cases[] = {
        {"large enough", green, 1, 160, true, {160, 120}},
        {"too small", green, 1, 256, false, {256, 192}},
        {"other shape", squareGreen, 1, 160, false, {160, 120}},
        {"turned", green, 6, 160, true, {120, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving anew for each case also removes the Exif data left by the case before.
        ASSERT_TRUE(quadrants(2000, 1500).save(path("camera.jpg"), "jpeg"));
        embedThumbnail(path("camera.jpg"), c.thumb, c.orientation);
        QImage thumb;
        ASSERT_EQ(NSImageImporter::getThumbnail(path("camera.jpg"), c.side, &thumb), 0);
        EXPECT_EQ(thumb.size(), c.size);
        // A point a quarter of the way in lies inside the top left quadrant, away from the colour
        // borders. It is red in the upright picture and green in the embedded thumbnail, which
        // tells the two sources apart.
        const QColor centre = thumb.pixelColor(thumb.width() / 4, thumb.height() / 4);
        EXPECT_EQ(centre.green() > 200 && centre.red() < 60, c.embeddedUsed);
    }
}

} // namespace
