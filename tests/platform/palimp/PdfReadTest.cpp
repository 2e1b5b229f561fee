/*
 * Checks reading PDFs: page counts, page pictures, the origin mark, copying pages into a new PDF
 * and the editor's page limit. The fixture prepares one landscape JPEG, a PDF of ours that shows
 * it at three turns, and a two-page PDF from Qt's own writer. Tests derive damaged or locked
 * variants from these and compare the results with tables of expected values.
 */
#include "FoliumUtility.h"
#include "PalimpExport.h"
#include "PalimpFixtures.h"
#include "TestSupport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qlr::test;

namespace {

class PdfReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // 4 x 3 inches at 100 dpi.
        writeFile(path("land.jpg"), jpegBytes(400, 300, 100, Qt::red));
        // Page -1 goes with a picture file; pages of a PDF are numbered from 1. The three entries
        // differ in their turn alone.
        QVariantList pages;
        for (double turn : {0.0, 90.0, 180.0})
            pages << QVariantMap{{"path", path("land.jpg")}, {"page", -1}, {"rotate", turn}};
        ASSERT_EQ(FoliumUtility::SavePDF(path("ours.pdf"), pages, 0, 0, false, 0), 0);
        // A PDF from another writer.
        QPdfWriter writer(path("foreign.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("foreign"));
        // The second page stays blank but still counts, which is why foreign.pdf is expected to
        // have two pages.
        writer.newPage();
        // Ending the painter finishes the PDF, so it must happen before a test reads the file.
        painter.end();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(PdfReadTest, PageCountsOfGoodAndBadFiles) {
    const QByteArray ours = readFile(path("ours.pdf"));
    writeFile(path("cut.pdf"), ours.left(ours.size() * 2 / 3));
    writeFile(path("empty.pdf"), "");
    writeFile(path("text.pdf"), "hello\n");
    runTool("qpdf", {"--encrypt", "u", "o", "256", "--", path("ours.pdf"), path("locked.pdf")});
    const struct {
        const char* file;
        int pages;
    } cases[] = {{"ours.pdf", 3}, {"foreign.pdf", 2}, {"cut.pdf", 0},  {"empty.pdf", 0},
                 {"text.pdf", 0}, {"locked.pdf", 0},  {"none.pdf", 0}, {"land.jpg", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FoliumUtility::numOfPagesFromPDFFile(path(c.file)), c.pages);
        // A count of 0 and a null picture go together. Even land.jpg, a sound picture, gives null
        // when asked for page 1.
        EXPECT_EQ(FoliumUtility::loadImage(path(c.file), 1, true).isNull(), c.pages == 0);
    }
}

TEST_F(PdfReadTest, PagePicturesFollowTurnsAndSizeLimits) {
    // The page is 4 x 3 inches. At 300 dpi that is 1200 x 900; a thumbnail's long side is 256, so
    // 256 / 4 gives 64 dpi and 3 x 64 gives 192. A quarter turn swaps the sides.
    const struct {
        int page;
        bool thumbnail;
        int width, height;
        double dpi;
    } cases[] = {
        {1, false, 1200, 900, 300}, {2, false, 900, 1200, 300}, {3, false, 1200, 900, 300},
        {1, true, 256, 192, 64},    {2, true, 192, 256, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << (c.thumbnail ? " thumbnail" : ""));
        double dpi = 0;
        const QImage image = FoliumUtility::loadImage(path("ours.pdf"), c.page, c.thumbnail, &dpi);
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(image.width(), c.width, 1);
        EXPECT_NEAR(image.height(), c.height, 1);
        EXPECT_NEAR(dpi, c.dpi, 0.01);
        // The blue corner moves with the turn; the lower left stays red on all three pages.
        const QColor corner(image.pixel(5, image.height() - 5));
        // A quarter turn in the wrong direction would bring the blue patch to this corner. Bounds
        // are used because JPEG and scaling shift the colours slightly.
        EXPECT_GT(corner.red(), 200);
        EXPECT_LT(corner.blue(), 60);
    }
    // Valid pages are 1 to 3, so these lie just outside on both sides, along with the value used
    // for picture files.
    for (int page : {0, 4, -1}) {
        SCOPED_TRACE(page);
        // Starting from 7 shows that a failed load resets the resolution to 0 and does not just
        // leave it alone.
        double dpi = 7;
        EXPECT_TRUE(FoliumUtility::loadImage(path("ours.pdf"), page, false, &dpi).isNull());
        EXPECT_EQ(dpi, 0);
    }
}

TEST_F(PdfReadTest, OnlyOurPdfsPassTheOriginCheck) {
    const QByteArray ours = readFile(path("ours.pdf"));
    writeFile(path("cut.pdf"), ours.left(ours.size() - 100));
    qlr::PdfExportSettings noMark;
    // This file comes from the same exporter with the creator setting off, so it shows that the
    // check depends on the mark and not on how the PDF is built.
    noMark.creator = false;
    ASSERT_EQ(qlr::PalimpExport::ExportToPDFNA({path("land.jpg")}, 1, path("unmarked.pdf"), 0, 0, 0, noMark),
              0);
    const struct {
        const char* file;
        bool ours;
    } cases[] = {{"ours.pdf", true}, {"foreign.pdf", false}, {"unmarked.pdf", false},
                 {"cut.pdf", false}, {"land.jpg", false},    {"none.pdf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FoliumUtility::checkPDFQueryOriginalAtStringPath(path(c.file)), c.ours);
    }
}

TEST_F(PdfReadTest, ForeignPdfPagesAreCopiedIntoOursWithTheirTurn) {
    // Page numbers here start at 1, while rotateOf and imageStreamOf below count from 0.
    const QVariantList pages{QVariantMap{{"path", path("foreign.pdf")}, {"page", 2}, {"rotate", 90.0}},
                             QVariantMap{{"path", path("land.jpg")}, {"page", -1}, {"rotate", 0.0}},
                             QVariantMap{{"path", path("ours.pdf")}, {"page", 2}, {"rotate", 90.0}}};
    ASSERT_EQ(FoliumUtility::SavePDF(path("mix.pdf"), pages, 0, 0, false, 0), 0);
    EXPECT_EQ(pageCountOf(path("mix.pdf")), 3);
    EXPECT_EQ(rotateOf(path("mix.pdf"), 0), 90);
    EXPECT_EQ(rotateOf(path("mix.pdf"), 1), 0);
    // Page 2 of ours.pdf already carries a turn of 90, and the requested 90 is added to it.
    EXPECT_EQ(rotateOf(path("mix.pdf"), 2), 180);
    // The JPEG has gone through two saves by now and still has its original bytes.
    EXPECT_EQ(imageStreamOf(path("mix.pdf"), 2), readFile(path("land.jpg")));
    EXPECT_TRUE(FoliumUtility::checkPDFQueryOriginalAtStringPath(path("mix.pdf")));
}

TEST(PdfPageLimitTest, CountsPdfPagesAndAgreesWithItsNumber) {
    QTemporaryDir dir;
    writeFile(dir.filePath("a.jpg"), jpegBytes(10, 10, 72, Qt::black));
    QVariantList pages;
    for (int i = 0; i < 60; ++i)
        pages << QVariantMap{{"path", dir.filePath("a.jpg")}, {"page", -1}};
    ASSERT_EQ(FoliumUtility::SavePDF(dir.filePath("sixty.pdf"), pages, 0, 0, false, 0), 0);
    const QString pdf = dir.filePath("sixty.pdf");
    const QString jpg = dir.filePath("a.jpg");
    // Each PDF counts with all its pages and a picture counts as one: 60 + 40 = 100 fits, 60 + 41
    // = 101 does not, and 60 + 1 + 39 = 100 fits again.
    const struct {
        QStringList paths;
        int already;
        bool fits;
    } cases[] = {{{pdf}, 40, true},      {{pdf}, 41, false}, {{pdf, jpg}, 39, true},
                 {{pdf, pdf}, 0, false}, {{jpg}, 99, true},  {{jpg}, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.already);
        EXPECT_EQ(FoliumUtility::pagesWithinLimit(c.paths, c.already), c.fits);
    }
    // The table above is worked out for a limit of 100 and has to change along with this constant.
    EXPECT_EQ(FoliumUtility::kEditorPageLimit, 100);
}

} // namespace
