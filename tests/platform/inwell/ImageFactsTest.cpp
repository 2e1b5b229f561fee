/*
 * Checks the facts CInwell and NSImage report about picture files: size, resolution, depth, type,
 * matching extension and error codes. Each fixture test writes its own files into a temporary
 * folder, through Qt, libtiff or by patching bytes, then queries them by path and often loads them
 * as well. The last tests cover the temporary folder and the search for running processes of an
 * executable. Error codes are compared as plain numbers: 0 for success, 1100 for an unreadable
 * picture and -43 for a missing file.
 */
#include "CInwell.h"
#include "NSImage.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <vector>

namespace {

// An inch is 0.0254 m, so 300 dpi becomes 11811 dots per metre. Reading that back gives 299.9994,
// which is why the tests allow a difference of 0.5.
int dpm(double dpi) {
    return int(std::lround(dpi / 0.0254));
}

QImage drawnPicture(int width, int height, QImage::Format format, double dpi) {
    // Painted in RGB32 and converted afterwards, so one drawing serves all the pixel formats, down
    // to one bit.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(width / 4, height / 4, width / 2, height / 2), QColor(200, 40, 30));
    // Painting has to end before the image is replaced below, because a paint device must outlive
    // its active painter.
    p.end();
    image = image.convertToFormat(format);
    image.setDotsPerMeterX(dpm(dpi));
    image.setDotsPerMeterY(dpm(dpi));
    return image;
}

// A 16-bit TIFF written straight through libtiff, as a scanner driver would.
void writeSixteenBitTiff(const QString& path, int width, int height, int samples, float dpi) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    // A failed assertion leaves this helper only; the calling test goes on and fails at its own
    // checks.
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, dpi);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, dpi);
    // With contiguous planes a scanline holds the samples of each pixel side by side, so 90 RGB
    // pixels need 270 values.
    std::vector<uint16_t> line(size_t(width * samples));
    for (int y = 0; y < height; ++y) {
        // Neighbouring samples and rows get different values. The mask wraps large ones: sample 89
        // of row 0 is 86953, stored as 21417.
        for (size_t i = 0; i < line.size(); ++i)
            line[i] = uint16_t((i * 977 + size_t(y) * 131) & 0xFFFF);
        TIFFWriteScanline(tif, line.data(), uint32_t(y), 0);
    }
    // Closing also writes the TIFF directory; without it the file could not be read back.
    TIFFClose(tif);
}

class ImageFactsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // GoogleTest builds a new fixture for each test, so files never carry over from one test to
    // another.
    QTemporaryDir dir;
};

// The depth is the expected number of bits per pixel in the file, not in memory: an RGB32 image
// takes 32 bits per pixel but is expected back as 24.
struct FactsCase {
    const char* name;
    const char* writerFormat;
    QImage::Format pixels;
    int width;
    int height;
    double dpi;
    int depth;
    FourCC type;
};

TEST_F(ImageFactsTest, PicturesMadeByQtComeBackWithSizeResolutionAndDepth) {
    // The 40000 pixel wide case goes beyond 32767, so a width squeezed into a signed 16-bit number
    // would show.
    const FactsCase cases[] = {
        {"colour.jpg", "jpeg", QImage::Format_RGB32, 640, 480, 300, 24, qlr::kFileTypeJPEG},
        {"grey.jpg", "jpeg", QImage::Format_Grayscale8, 320, 200, 150, 8, qlr::kFileTypeJPEG},
        {"colour.png", "png", QImage::Format_RGB32, 333, 101, 600, 24, qlr::kFileTypePNG},
        {"grey16.png", "png", QImage::Format_Grayscale16, 50, 70, 200, 16, qlr::kFileTypePNG},
        {"colour.tif", "tiff", QImage::Format_RGB32, 400, 300, 300, 24, qlr::kFileTypeTIFF},
        {"grey.tif", "tiff", QImage::Format_Grayscale8, 128, 64, 72, 8, qlr::kFileTypeTIFF},
        {"bilevel.tif", "tiff", QImage::Format_Mono, 256, 100, 400, 1, qlr::kFileTypeTIFF},
        {"wide.png", "png", QImage::Format_Grayscale8, 40000, 4, 100, 8, qlr::kFileTypePNG},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImageWriter writer(path(c.name), c.writerFormat);
        ASSERT_TRUE(writer.write(drawnPicture(c.width, c.height, c.pixels, c.dpi)))
            << writer.errorString().toStdString();

        qlr::PixelRect bounds;
        ASSERT_EQ(CInwell::GetFileInfoFromURL(path(c.name), &bounds), 0);
        EXPECT_EQ(bounds.width(), c.width);
        EXPECT_EQ(bounds.height(), c.height);
        double x = 0, y = 0;
        ASSERT_EQ(CInwell::GetFileResolutionFromURL(path(c.name), &x, &y), 0);
        EXPECT_NEAR(x, c.dpi, 0.5);
        EXPECT_NEAR(y, c.dpi, 0.5);
        int depth = 0;
        ASSERT_EQ(CInwell::GetImageDepthFromURL(path(c.name), &depth), 0);
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(CInwell::GetFileTypeFromURL(path(c.name)), c.type);
        QPointF resolution;
        // The size is expected in pixels whatever the resolution, so a 600 dpi picture must not
        // come back scaled to points.
        EXPECT_EQ(NSImage::pixelSize(path(c.name), &resolution), QSizeF(c.width, c.height));
        EXPECT_NEAR(resolution.x(), c.dpi, 0.5);
    }
}

TEST_F(ImageFactsTest, SixteenBitTiffReportsItsDepthAndDecodes) {
    struct Case {
        const char* name;
        int samples;
        int depth;
    } cases[] = {{"grey16.tif", 1, 16}, {"rgb48.tif", 3, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The depth counts all samples of a pixel: 3 samples of 16 bits make 48.
        writeSixteenBitTiff(path(c.name), 90, 40, c.samples, 600.f);
        int depth = 0;
        ASSERT_EQ(CInwell::GetImageDepthFromURL(path(c.name), &depth), 0);
        EXPECT_EQ(depth, c.depth);
        double x = 0, y = 0;
        ASSERT_EQ(CInwell::GetFileResolutionFromURL(path(c.name), &x, &y), 0);
        // 600 is stored exactly in the file, so no rounding tolerance is needed here.
        EXPECT_DOUBLE_EQ(x, 600.0);
        CInwell importer;
        // With -1 for both limits the picture is expected at its full size.
        ASSERT_EQ(importer.LoadPhotoURL(path(c.name), -1, -1), 0);
        EXPECT_EQ(importer.GetPhoto().size(), QSize(90, 40));
        // Qt has no 48-bit image format, so three samples decode to 64 bits per pixel, while one
        // sample stays at 16.
        EXPECT_EQ(importer.GetPhoto().depth(), 64 / (c.samples == 1 ? 4 : 1));
    }
}

TEST_F(ImageFactsTest, MissingResolutionCountsAsSeventyTwo) {
    QImage image = drawnPicture(20, 10, QImage::Format_RGB32, 72);
    image.setDotsPerMeterX(0);
    image.setDotsPerMeterY(0);
    // A JPEG whose JFIF header states only an aspect ratio.
    ASSERT_TRUE(image.save(path("plain.jpg"), "jpeg"));
    QByteArray bytes = qlr::test::readFile(path("plain.jpg"));
    // The patches below rely on the JFIF segment coming right after the two-byte start marker.
    // That puts the identifier at 6, the units at 13 and the two densities at 14 to 17.
    ASSERT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
    bytes[13] = 0; // units: none
    bytes[14] = 0;
    bytes[15] = 0;
    bytes[16] = 0;
    bytes[17] = 0;
    qlr::test::writeFile(path("plain.jpg"), bytes);
    double x = 0, y = 0;
    ASSERT_EQ(CInwell::GetFileResolutionFromURL(path("plain.jpg"), &x, &y), 0);
    // Exactly 72 is expected, the fixed default. A value converted from 2835 dots per metre would
    // be about 72.009.
    EXPECT_EQ(x, 72.0);
    EXPECT_EQ(y, 72.0);
}

TEST_F(ImageFactsTest, BadFilesGiveTheirCodes) {
    ASSERT_TRUE(drawnPicture(300, 200, QImage::Format_RGB32, 300).save(path("good.jpg"), "jpeg", 90));
    const QByteArray jpeg = qlr::test::readFile(path("good.jpg"));
    qlr::test::writeFile(path("truncated.jpg"), jpeg.left(jpeg.size() * 2 / 3));
    QByteArray scrambled = jpeg;
    // The first two bytes stay, so the file still starts like a JPEG while the segments after them
    // are overwritten.
    for (int i = 2; i < 200; ++i)
        scrambled[i] = char(0x5A);
    qlr::test::writeFile(path("scrambled.jpg"), scrambled);
    qlr::test::writeFile(path("notes.txt"), "just some words, not a picture\n");
    qlr::test::writeFile(path("empty.png"), QByteArray());
    ASSERT_TRUE(drawnPicture(300, 200, QImage::Format_RGB32, 300).save(path("good.png"), "png"));
    const QByteArray png = qlr::test::readFile(path("good.png"));
    qlr::test::writeFile(path("truncated.png"), png.left(png.size() / 2));
    // Only the little-endian TIFF header: it places the first directory at offset 8, which is
    // already the end of the file.
    qlr::test::writeFile(path("truncated.tif"), QByteArray("II*\0\x08\0\0\0", 8));

    // The two codes differ for the cut PNG alone: its header still gives the size, but decoding
    // fails. The cut JPEG is already refused when asked for its size.
    struct Case {
        const char* name;
        OSErr facts;
        OSErr load;
    } cases[] = {
        {"truncated.jpg", 1100, 1100}, {"scrambled.jpg", 1100, 1100}, {"notes.txt", 1100, 1100},
        {"empty.png", 1100, 1100},     {"truncated.png", 0, 1100},    {"truncated.tif", 1100, 1100},
        {"missing.jpg", -43, -43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qlr::PixelRect bounds;
        EXPECT_EQ(CInwell::GetFileInfoFromURL(path(c.name), &bounds), c.facts);
        CInwell importer;
        EXPECT_EQ(importer.LoadPhotoURL(path(c.name), -1, -1), c.load);
        // The same importer is asked again with a size limit, which must not change the code or
        // leave a photo behind.
        EXPECT_EQ(importer.LoadPhotoURL(path(c.name), 160, 160), c.load);
        EXPECT_TRUE(importer.GetPhoto().isNull());
    }
}

TEST_F(ImageFactsTest, ExifOrientationTurnsTheReportedSize) {
    ASSERT_TRUE(drawnPicture(64, 48, QImage::Format_RGB32, 72).save(path("turned.jpg"), "jpeg"));
    // Needs the exiv2 command line tool on the search path; if it can't be started, the result is
    // not 0 and the test stops here.
    ASSERT_EQ(QProcess::execute(QStringLiteral("exiv2"),
                                {QStringLiteral("-M"), QStringLiteral("set Exif.Image.Orientation Short 6"),
                                 path("turned.jpg")}),
              0);
    qlr::PixelRect bounds;
    ASSERT_EQ(CInwell::GetFileInfoFromURL(path("turned.jpg"), &bounds), 0);
    // Orientation 6 means a quarter turn clockwise for display, so 64 × 48 is reported as 48 × 64,
    // and the loaded photo must agree.
    EXPECT_EQ(bounds.width(), 48);
    EXPECT_EQ(bounds.height(), 64);
    CInwell importer;
    ASSERT_EQ(importer.LoadPhotoURL(path("turned.jpg"), -1, -1), 0);
    EXPECT_EQ(importer.GetPhoto().size(), QSize(48, 64));
    const QByteArray app1 = CInwell::GetApp1Ptr(path("turned.jpg"));
    ASSERT_GT(app1.size(), 10);
    // The segment comes with its marker: two marker bytes, two length bytes, then the Exif
    // identifier at offset 4.
    EXPECT_EQ(app1.left(2), QByteArray("\xFF\xE1"));
    EXPECT_EQ(app1.mid(4, 6), QByteArray("Exif\0\0", 6));
}

TEST_F(ImageFactsTest, MatchingExtensionFollowsTheReceiversTypes) {
    ASSERT_TRUE(drawnPicture(20, 20, QImage::Format_RGB32, 72).save(path("a.tif"), "tiff"));
    // The file's own type wins even when listed second. Otherwise the extension of a listed
    // picture type is expected, and a list with PDF alone gives an empty string.
    struct Case {
        QList<FourCC> types;
        const char* extension;
    } cases[] = {
        {{qlr::kFileTypeJPEG, qlr::kFileTypeTIFF}, ".tif"},
        {{qlr::kFileTypeJPEG}, ".jpg"},
        {{qlr::kFileTypePDF, qlr::kFileTypePICT}, ".pct"},
        {{qlr::kFileTypePDF}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInwell::GetMatchExtentionFromURL(path("a.tif"), c.types),
                  QString::fromLatin1(c.extension));
}

TEST_F(ImageFactsTest, TemporaryFolderIsPrivateAndRefusesPaths) {
    const QString base = CInwell::GetTempFolderURL();
    ASSERT_FALSE(base.isEmpty());
    const QString lines = CInwell::GetTempFolderURL(QStringLiteral("LINECACHE"), true);
    EXPECT_EQ(lines, base + QStringLiteral("/LINECACHE"));
    EXPECT_TRUE(QFileInfo(lines).isDir());
    // The masked permissions must all be absent: other users may neither read nor write the
    // folder, and the group may not read it.
    EXPECT_EQ(QFileInfo(lines).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
              QFile::Permissions());
    // Names that would lead out of the temporary folder give an empty path.
    EXPECT_TRUE(CInwell::GetTempFolderURL(QStringLiteral("../escape")).isEmpty());
    EXPECT_TRUE(CInwell::GetTempFolderURL(QStringLiteral("..")).isEmpty());
}

TEST(SameProcessTest, ProcessesOfAnExecutableAreFoundUnlessExcluded) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("quillora-peer"));
    // A private copy of sleep has a path no other process runs from, so the search can find only
    // the peer started here.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(qlr::findProcessOfExecutable(program, {}));
    QProcess peer;
    peer.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(peer.waitForStarted());
    EXPECT_TRUE(qlr::findProcessOfExecutable(program, {}));
    EXPECT_FALSE(qlr::findProcessOfExecutable(program, {peer.processId()}));
    peer.kill();
    // Waits until the killed process is really gone; the last check could otherwise still find it.
    peer.waitForFinished();
    EXPECT_FALSE(qlr::findProcessOfExecutable(program, {}));
}

} // namespace
