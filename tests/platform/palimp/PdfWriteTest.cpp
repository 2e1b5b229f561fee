/*
 * Checks writing PDFs from pictures and PDF pages, through SavePDF and through the exporter's
 * one-call and open, body, close forms. Tests write small inputs into a temporary folder, export
 * them, and read the result back with qpdf, command-line tools or the page loader. They cover
 * untouched JPEG data, page size, turns, compression modes, repeatable output and error codes. The
 * fixture pins the date stamp, which is state shared by the whole process, and releases it after
 * each test.
 */
#include "FoliumUtility.h"
#include "PalimpError.h"
#include "PalimpExport.h"
#include "PalimpFixtures.h"
#include "PdfStamp.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qlr::test;

namespace {

// The defaults describe an upright picture file; a page of a PDF needs its number, counted from 1.
QVariantMap entry(const QString& path, int page = -1, double rotate = 0) {
    return {
        {QStringLiteral("path"), path}, {QStringLiteral("page"), page}, {QStringLiteral("rotate"), rotate}};
}

class PdfWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qlr::PdfStamp::setFixedDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    }
    // The fixed date outlives the fixture object, so it has to be cleared here or later tests in
    // the same process would still get it.
    void TearDown() override { qlr::PdfStamp::setFixedDate(std::nullopt); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(PdfWriteTest, JpegsPassThroughByteForByteWithPageSizesFromTheirResolution) {
    struct Case {
        int width, height, dpi;
        double pageW, pageH;
    };
    // Page sizes are in points, 72 to the inch: 600 pixels at 300 dpi are 2 inches or 144 points,
    // and 450 pixels at 150 dpi are 3 inches or 216 points.
    const Case cases[] = {{600, 400, 300, 144, 96}, {300, 450, 150, 144, 216}, {144, 72, 72, 144, 72}};
    QVariantList pages;
    QList<QByteArray> jpegs;
    for (int i = 0; i < 3; ++i) {
        jpegs << jpegBytes(cases[i].width, cases[i].height, cases[i].dpi, QColor(200, 40 * i, 90));
        writeFile(path(QStringLiteral("p%1.jpg").arg(i)), jpegs.back());
        pages << entry(path(QStringLiteral("p%1.jpg").arg(i)));
    }
    ASSERT_EQ(FoliumUtility::SavePDF(path("out.pdf"), pages, 0, 0, false, 0), 0);
    ASSERT_EQ(pageCountOf(path("out.pdf")), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QString filter;
        EXPECT_EQ(imageStreamOf(path("out.pdf"), i, &filter), jpegs[i]);
        // DCTDecode is the PDF name for JPEG data, so the picture file's bytes can serve as the
        // stream unchanged.
        EXPECT_EQ(filter, "/DCTDecode");
        const QSizeF size = mediaSizeOf(path("out.pdf"), i);
        EXPECT_NEAR(size.width(), cases[i].pageW, 0.01);
        EXPECT_NEAR(size.height(), cases[i].pageH, 0.01);
    }
    // A second PDF reader confirms the result. The spaces around jpeg match the encoding column
    // and not part of a file name.
    const QString list = QString::fromUtf8(runTool("pdfimages", {"-list", path("out.pdf")}));
    EXPECT_EQ(list.count(QStringLiteral(" jpeg ")), 3) << list.toStdString();
    // With code passed in, runTool does not judge the status. qpdf also exits non-zero for mere
    // warnings, so those fail the test too.
    int code = 0;
    runTool("qpdf", {"--check", path("out.pdf")}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(folderEntries(dir.path()).filter(QStringLiteral(".pdf")).size(), 1);
}

TEST_F(PdfWriteTest, TurnsBecomeRotateEntriesWithoutReencoding) {
    const QByteArray jpeg = jpegBytes(320, 200, 100, Qt::red);
    writeFile(path("a.jpg"), jpeg);
    // Turns are rounded to a whole quarter and brought into 0 to 270: -90 becomes 270, 450 becomes
    // 90 and 89.6 becomes 90.
    const struct {
        double rotate;
        int expected;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {-90, 270}, {450, 90}, {-180, 180}, {89.6, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotate);
        // The turn is part of the name, so each case writes its own file and cannot pass on the
        // output of an earlier one.
        const QString out = path(QStringLiteral("r%1.pdf").arg(c.rotate));
        ASSERT_EQ(
            FoliumUtility::SavePDF(out, QVariantList{entry(path("a.jpg"), -1, c.rotate)}, 0, 0, false, 0), 0);
        EXPECT_EQ(rotateOf(out, 0), c.expected);
        EXPECT_EQ(imageStreamOf(out, 0), jpeg);
    }
}

TEST_F(PdfWriteTest, OtherPicturesAreStoredLosslesslyOrAsJpegUnderHighCompression) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The temporary painter is gone at the end of this statement, which frees the image before it
    // is changed and encoded.
    QPainter(&image).fillRect(50, 50, 100, 100, Qt::green);
    image.setDotsPerMeterX(int(200 / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(200 / 0.0254 + 0.5));
    writeFile(path("a.png"), pngBytes(image));
    // Mode 0 keeps the pixels exactly with Flate; mode 1 is high compression and stores a JPEG.
    const struct {
        int mode;
        const char* filter;
    } cases[] = {{0, "/FlateDecode"}, {1, "/DCTDecode"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString out = path(QStringLiteral("m%1.pdf").arg(c.mode));
        ASSERT_EQ(FoliumUtility::SavePDF(out, QVariantList{entry(path("a.png"))}, c.mode, 0, false, 0), 0);
        QString filter;
        // The call is made for the filter name; the returned data is not needed.
        imageStreamOf(out, 0, &filter);
        EXPECT_EQ(filter, c.filter);
        // 400 and 300 pixels at 200 dpi are 2 and 1.5 inches, which makes 144 and 108 points in
        // either mode.
        EXPECT_NEAR(mediaSizeOf(out, 0).width(), 144, 0.01);
        EXPECT_NEAR(mediaSizeOf(out, 0).height(), 108, 0.01);
    }
    // The lossless page shows the same pixels.
    const QImage drawn = FoliumUtility::loadImage(path("m0.pdf"), 1, false);
    ASSERT_FALSE(drawn.isNull());
    // The loader draws the page at a resolution of its own, so the picture is brought back to 400
    // x 300 before its pixels are looked up.
    const QImage scaled = drawn.scaled(400, 300);
    // The first point lies inside the green square, which spans 50 to 149 both ways, and the
    // second well outside it.
    EXPECT_EQ(QColor(scaled.pixel(100, 100)), QColor(Qt::green));
    EXPECT_EQ(QColor(scaled.pixel(300, 250)), QColor(Qt::white));
}

TEST_F(PdfWriteTest, OneBitScansStayOneBitAndHighCompressionShrinksJpegs) {
    QImage mono(800, 600, QImage::Format_Mono);
    // Index 0 is black and 1 is white, so fill(1) gives a white sheet and the loop below draws a
    // black bar on it.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    for (int y = 100; y < 150; ++y)
        for (int x = 100; x < 300; ++x)
            mono.setPixel(x, y, 0);
    writeFile(path("mono.png"), pngBytes(mono));
    ASSERT_EQ(FoliumUtility::SavePDF(path("mono.pdf"), QVariantList{entry(path("mono.png"))}, 0, 0, false, 0),
              0);
    auto pdf = openPdf(path("mono.pdf"));
    auto images = QPDFPageDocumentHelper(*pdf).getAllPages().front().getImages();
    ASSERT_EQ(images.size(), 1u);
    // One bit per component shows that the scan was not widened to grey or colour on its way into
    // the PDF.
    EXPECT_EQ(images.begin()->second.getDict().getKey("/BitsPerComponent").getIntValue(), 1);
    const QImage drawn = FoliumUtility::loadImage(path("mono.pdf"), 1, false).scaled(800, 600);
    // The first point is inside the bar and the second on bare paper. Bounds leave room for grey
    // values that scaling may produce.
    EXPECT_LT(qGray(drawn.pixel(200, 125)), 60);
    EXPECT_GT(qGray(drawn.pixel(600, 400)), 200);

    // A fine JPEG is written smaller under high compression; one that would grow stays as it is.
    QImage noisy(640, 480, QImage::Format_RGB32);
    // The pattern changes from pixel to pixel, which makes a JPEG of quality 98 large and leaves
    // much to gain from encoding it again.
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x ^ y) % 256, (x * y) % 256));
    QImageWriter fine(path("fine.jpg"), "jpeg");
    fine.setQuality(98);
    ASSERT_TRUE(fine.write(noisy));
    // A nearly flat picture at quality 10 is already so small that encoding it again would not
    // help.
    writeFile(path("rough.jpg"), jpegBytes(640, 480, 72, Qt::gray, 10));
    ASSERT_EQ(FoliumUtility::SavePDF(path("small.pdf"),
                                     QVariantList{entry(path("fine.jpg")), entry(path("rough.jpg"))}, 1, 0,
                                     false, 0),
              0);
    EXPECT_LT(imageStreamOf(path("small.pdf"), 0).size(), readFile(path("fine.jpg")).size() / 2);
    EXPECT_EQ(imageStreamOf(path("small.pdf"), 1), readFile(path("rough.jpg")));
}

TEST_F(PdfWriteTest, SameInputAndDateGiveTheSameBytes) {
    writeFile(path("a.jpg"), jpegBytes(100, 100, 96, Qt::blue));
    ASSERT_EQ(FoliumUtility::SavePDF(path("1.pdf"), QVariantList{entry(path("a.jpg"))}, 0, 0, false, 0), 0);
    ASSERT_EQ(FoliumUtility::SavePDF(path("2.pdf"), QVariantList{entry(path("a.jpg"))}, 0, 0, false, 0), 0);
    // The two files differ in name and moment of writing, so neither the output path nor the clock
    // nor a random identifier may reach the bytes.
    EXPECT_EQ(readFile(path("1.pdf")), readFile(path("2.pdf")));
    // The date set in SetUp, 6 May 2024 at 07:08:09 UTC, appears in PDF notation with Z for UTC.
    EXPECT_TRUE(readFile(path("1.pdf")).contains("D:20240506070809Z"));
}

TEST_F(PdfWriteTest, BadInputGivesAnErrorAndNoOutput) {
    writeFile(path("ok.jpg"), jpegBytes(50, 50, 72, Qt::gray));
    writeFile(path("text.jpg"), "not a picture at all");
    // Ten bytes keep the JPEG signature but hold no picture, so a look at the first bytes is not
    // enough to accept the file.
    writeFile(path("cut.jpg"), jpegBytes(50, 50, 72, Qt::gray).left(10));
    ASSERT_EQ(FoliumUtility::SavePDF(path("good.pdf"), QVariantList{entry(path("ok.jpg"))}, 0, 0, false, 0),
              0);
    const QByteArray good = readFile(path("good.pdf"));
    writeFile(path("cut.pdf"), good.left(good.size() / 2));
    writeFile(path("fake.pdf"), "%PDF-1.4\nnothing else here\n");
    struct Case {
        const char* name;
        QVariantList pages;
        QString out;
        int code;
    };
    // A missing input gives -43, an unreadable one -39, a page that does not exist or an empty
    // list -50, and an output that cannot be created -1010. In the last case the first page is
    // good, so a later failure has to discard what was already added.
    const Case cases[] = {
        {"missing picture", {entry(path("none.jpg"))}, path("o1.pdf"), -43},
        {"not a picture", {entry(path("text.jpg"))}, path("o2.pdf"), -39},
        {"cut picture", {entry(path("cut.jpg"))}, path("o3.pdf"), -39},
        {"truncated PDF page", {entry(path("cut.pdf"), 1)}, path("o4.pdf"), -39},
        {"fake PDF", {entry(path("fake.pdf"), 1)}, path("o5.pdf"), -39},
        {"page beyond the end", {entry(path("good.pdf"), 2)}, path("o6.pdf"), -50},
        {"no pages", {}, path("o7.pdf"), -50},
        {"missing folder", {entry(path("ok.jpg"))}, path("no/such/o8.pdf"), -1010},
        {"folder is a file", {entry(path("ok.jpg"))}, path("ok.jpg/o10.pdf"), -1010},
        {"read-only file system", {entry(path("ok.jpg"))}, "/proc/quillora-palimp-test.pdf", -1010},
        {"good page then bad", {entry(path("ok.jpg")), entry(path("none.jpg"))}, path("o9.pdf"), -43},
    };
    // Taken once all inputs exist, so any difference at the end comes from the failed exports,
    // including hidden temporary files.
    const QStringList before = folderEntries(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoliumUtility::SavePDF(c.out, c.pages, 0, 0, false, 0), c.code);
        // This check also covers outputs outside the temporary folder, such as the one under
        // /proc, which the listing cannot see.
        EXPECT_FALSE(QFileInfo::exists(c.out));
    }
    EXPECT_EQ(folderEntries(dir.path()), before);
}

TEST_F(PdfWriteTest, UnwritableFolderIsReportedAndLeavesNothing) {
    // Permission bits do not stop root, so the export would succeed and the test would prove
    // nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    writeFile(path("a.jpg"), jpegBytes(50, 50, 72, Qt::gray));
    QDir().mkdir(path("ro"));
    chmod(QFile::encodeName(path("ro")).constData(), 0555);
    EXPECT_EQ(FoliumUtility::SavePDF(path("ro/x.pdf"), QVariantList{entry(path("a.jpg"))}, 0, 0, false, 0),
              -1010);
    EXPECT_TRUE(folderEntries(path("ro")).isEmpty());
    // Gives the folder its write permission back before the temporary directory is cleaned up.
    chmod(QFile::encodeName(path("ro")).constData(), 0755);
}

// The exporter keeps one open document between these static calls, so their order matters: open,
// any number of bodies, then close.
TEST_F(PdfWriteTest, MultiPagePdfIsFilledAcrossCallsAndWrittenAtClose) {
    qlr::PdfExportSettings settings;
    QList<QByteArray> jpegs;
    for (int i = 0; i < 3; ++i) {
        jpegs << jpegBytes(80 + i * 10, 60, 72, QColor(i * 60, 100, 100));
        writeFile(path(QStringLiteral("%1.jpg").arg(i)), jpegs.back());
    }
    EXPECT_EQ(qlr::PalimpExport::ExportToMultiPDFBodyNA(path("0.jpg")), qlr::palimp::kNotOpen);
    ASSERT_EQ(qlr::PalimpExport::ExportToMultiPDFOpenNA(path("multi.pdf"), 0, 0, 0, settings), 0);
    // A second open is refused while the first is active, and the pages added below still go to
    // multi.pdf.
    EXPECT_EQ(qlr::PalimpExport::ExportToMultiPDFOpenNA(path("other.pdf"), 0, 0, 0, settings),
              qlr::palimp::kBusy);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(qlr::PalimpExport::ExportToMultiPDFBodyNA(path(QStringLiteral("%1.jpg").arg(i))), 0);
    // A picture that cannot be added leaves the document open and the pages before it intact, so
    // the final count is still 3.
    EXPECT_EQ(qlr::PalimpExport::ExportToMultiPDFBodyNA(path("missing.jpg")), -43);
    // Nothing appears under the final name until close writes the document.
    EXPECT_FALSE(QFileInfo::exists(path("multi.pdf")));
    ASSERT_EQ(qlr::PalimpExport::ExportToMultiPDFClose(), 0);
    // The first close ended the session, so another one has nothing to act on.
    EXPECT_EQ(qlr::PalimpExport::ExportToMultiPDFClose(), qlr::palimp::kNotOpen);
    ASSERT_EQ(pageCountOf(path("multi.pdf")), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(imageStreamOf(path("multi.pdf"), i), jpegs[i]);
    EXPECT_FALSE(QFileInfo::exists(path("other.pdf")));

    // Thumbnails only when switched on, and the picture itself stays untouched.
    qlr::PdfExportSettings thumbs;
    thumbs.thumbnail = true;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        const QString out = path(on ? "thumbs.pdf" : "nothumbs.pdf");
        ASSERT_EQ(qlr::PalimpExport::ExportToPDFNA({path("0.jpg")}, 1, out, 0, 0, 0, on ? thumbs : settings),
                  0);
        auto pdf = openPdf(out);
        auto page = QPDFPageDocumentHelper(*pdf).getAllPages().front().getObjectHandle();
        // A fatal check, so the thumbnail's fields are not read when the key is absent.
        ASSERT_EQ(page.hasKey("/Thumb"), on);
        if (on) {
            // The longer side is brought to 106 even when that enlarges the picture: 80 grows by
            // 1.325, and 60 x 1.325 = 79.5 is cut to 79.
            EXPECT_EQ(page.getKey("/Thumb").getDict().getKey("/Width").getIntValue(), 106);
            EXPECT_EQ(page.getKey("/Thumb").getDict().getKey("/Height").getIntValue(),
                      79); // 80 x 60 fitted to 106
        }
        EXPECT_EQ(imageStreamOf(out, 0), jpegs[0]);
    }

    // One-call export of the same pictures.
    ASSERT_EQ(qlr::PalimpExport::ExportToPDFNA({path("0.jpg"), path("1.jpg"), path("2.jpg")}, 2,
                                               path("two.pdf"), 0, 0, 0, settings),
              0);
    // Three paths were given with a count of 2, and the count decides how many become pages.
    EXPECT_EQ(pageCountOf(path("two.pdf")), 2);
}

} // namespace
