#include "FoliumUtility.h"
#include "OcrLanguages.h"
#include "PalimpExport.h"
#include "PalimpFixtures.h"
#include "PictureCorrection.h"
#include "TestSupport.h"

#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

using namespace qlr::test;

namespace {

const QStringList kLines{QStringLiteral("Quillora scans letters"), QStringLiteral("and writes searchable"),
                         QStringLiteral("documents for everyone")};
const QStringList kWords{"quillora", "scans", "letters", "writes", "searchable", "documents", "everyone"};

void saveJpeg(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    ASSERT_TRUE(writer.write(image));
}

int wordsFound(const QString& words) {
    int found = 0;
    for (const QString& w : kWords)
        found += words.contains(w) ? 1 : 0;
    return found;
}

class SearchablePdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        page = textPage(kLines);
        saveJpeg(page, path("text.jpg"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QVariantList one(const QString& file, double rotate = 0) const {
        return {QVariantMap{{"path", path(file)}, {"page", -1}, {"rotate", rotate}}};
    }

    QTemporaryDir dir;
    QImage page;
};

TEST_F(SearchablePdfTest, TextLayerHoldsTheWordsAndLeavesThePictureAlone) {
    // A scan lying sideways or upside down, turned upright by the user.
    for (int lies : {0, 90, 180, 270}) {
        SCOPED_TRACE(lies);
        const QString name = QStringLiteral("lies%1.jpg").arg(lies);
        saveJpeg(qlr::PictureCorrection::turned(page, lies), path(name));
        const QString out = path(QStringLiteral("s%1.pdf").arg(lies));
        ASSERT_EQ(FoliumUtility::SavePDF(out, one(name, -lies), 0, 0, true, 0), 0);
        EXPECT_EQ(wordsFound(pdfWords(out)), kWords.size()) << pdfWords(out).toStdString();
        EXPECT_EQ(imageStreamOf(out, 0), readFile(path(name)));
        EXPECT_EQ(rotateOf(out, 0), (360 - lies) % 360);
    }
    // Without the layer there is nothing to find.
    ASSERT_EQ(FoliumUtility::SavePDF(path("plain.pdf"), one("text.jpg"), 0, 0, false, 0), 0);
    EXPECT_EQ(wordsFound(pdfWords(path("plain.pdf"))), 0);
}

TEST_F(SearchablePdfTest, TextLayerSitsOverTheWordsOnThePage) {
    saveJpeg(qlr::PictureCorrection::turned(page, 270), path("side.jpg"));
    ASSERT_EQ(FoliumUtility::SavePDF(path("s.pdf"), one("side.jpg", 90), 0, 0, true, 0), 0);
    // The page shown is upright, 1700 x 1100 pixels at 200 dpi: the first word starts near its top
    // left corner, as on the page drawn.
    const QString bbox = QString::fromUtf8(runTool("pdftotext", {"-bbox", path("s.pdf"), "-"}));
    const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>quillora<"),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 1700 / 12 * 72.0 / 200, 15);
    EXPECT_NEAR(m.captured(2).toDouble(), (1100 / 6 - 1100 / 14) * 72.0 / 200, 15);
}

TEST_F(SearchablePdfTest, TextDirectionCorrectionTurnsTheSidewaysPageUpright) {
    const struct {
        int pictureTurn; // how the scan lies
        int expectedRotate;
    } cases[] = {{90, 270}, {270, 90}, {180, 180}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictureTurn);
        const QString name = QStringLiteral("side%1.jpg").arg(c.pictureTurn);
        saveJpeg(qlr::PictureCorrection::turned(page, c.pictureTurn), path(name));
        const QString out = path(QStringLiteral("side%1.pdf").arg(c.pictureTurn));
        ASSERT_EQ(FoliumUtility::SavePDF(out, one(name), 0, qlr::PictureCorrection::kTextDirection, true, 0),
                  0);
        EXPECT_EQ(rotateOf(out, 0), c.expectedRotate);
        EXPECT_EQ(imageStreamOf(out, 0), readFile(path(name)));
        EXPECT_EQ(wordsFound(pdfWords(out)), kWords.size());
    }
}

TEST_F(SearchablePdfTest, TiltCorrectionStraightensTheScanBeforeRecognition) {
    QImage tilted(page.size(), QImage::Format_RGB888);
    tilted.fill(Qt::white);
    {
        QPainter painter(&tilted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(page.width() / 2.0, page.height() / 2.0);
        painter.rotate(3.0);
        painter.translate(-page.width() / 2.0, -page.height() / 2.0);
        painter.drawImage(0, 0, page);
    }
    tilted.setDotsPerMeterX(page.dotsPerMeterX());
    tilted.setDotsPerMeterY(page.dotsPerMeterY());
    bool changed = false;
    double angle = 0;
    qlr::PictureCorrection::deskew(tilted, &changed, &angle);
    EXPECT_TRUE(changed);
    EXPECT_NEAR(std::abs(angle), 3.0, 0.5);
    qlr::PictureCorrection::deskew(page, &changed);
    EXPECT_FALSE(changed);

    saveJpeg(tilted, path("tilted.jpg"));
    ASSERT_EQ(
        FoliumUtility::SavePDF(path("t.pdf"), one("tilted.jpg"), 0, qlr::PictureCorrection::kTilt, true, 0),
        0);
    QString filter;
    EXPECT_NE(imageStreamOf(path("t.pdf"), 0, &filter), readFile(path("tilted.jpg")));
    EXPECT_EQ(filter, "/DCTDecode");
    EXPECT_EQ(wordsFound(pdfWords(path("t.pdf"))), kWords.size());
}

TEST_F(SearchablePdfTest, PdfIsRewrittenSearchableAndKeepsItsPages) {
    ASSERT_EQ(FoliumUtility::SavePDF(path("scan.pdf"), one("text.jpg", 90), 0, 0, false, 0), 0);
    ASSERT_EQ(FoliumUtility::SavePDFtoSearchablePDF(path("found.pdf"), path("scan.pdf"), 0, 0, true, 0), 0);
    EXPECT_EQ(pageCountOf(path("found.pdf")), 1);
    EXPECT_EQ(rotateOf(path("found.pdf"), 0), 90);
    EXPECT_EQ(imageStreamOf(path("found.pdf"), 0), readFile(path("text.jpg")));
    EXPECT_EQ(wordsFound(pdfWords(path("found.pdf"))), kWords.size());
    // Pages that already carry text get no second layer.
    ASSERT_EQ(FoliumUtility::SavePDFtoSearchablePDF(path("again.pdf"), path("found.pdf"), 0, 0, true, 0), 0);
    EXPECT_EQ(pdfWords(path("again.pdf")), pdfWords(path("found.pdf")));

    // A sideways page of a PDF is stood upright by its text direction.
    saveJpeg(qlr::PictureCorrection::turned(page, 90), path("side.jpg"));
    ASSERT_EQ(FoliumUtility::SavePDF(path("side.pdf"), one("side.jpg"), 0, 0, false, 0), 0);
    ASSERT_EQ(FoliumUtility::SavePDFtoSearchablePDF(path("upright.pdf"), path("side.pdf"), 0,
                                                    qlr::PictureCorrection::kTextDirection, true, 0),
              0);
    EXPECT_EQ(rotateOf(path("upright.pdf"), 0), 270);
    EXPECT_EQ(wordsFound(pdfWords(path("upright.pdf"))), kWords.size());

    writeFile(path("cut.pdf"), readFile(path("scan.pdf")).left(300));
    EXPECT_EQ(FoliumUtility::SavePDFtoSearchablePDF(path("bad.pdf"), path("cut.pdf"), 0, 0, true, 0), -39);
    EXPECT_FALSE(QFileInfo::exists(path("bad.pdf")));
}

TEST_F(SearchablePdfTest, RecognisedTextGoesToATextFileWhenAsked) {
    qlr::PdfExportSettings settings;
    settings.ocr = true;
    settings.exportOption = qlr::PalimpExport::kRecognitionBits;
    settings.creator = false;
    ASSERT_EQ(qlr::PalimpExport::ExportToMultiPDFOpenNA(path("out.txt"), 1, 0, 1, settings), 0);
    ASSERT_EQ(qlr::PalimpExport::ExportToMultiPDFBodyNA(path("text.jpg")), 0);
    ASSERT_EQ(qlr::PalimpExport::ExportToMultiPDFClose(), 0);
    const QString text = QString::fromUtf8(readFile(path("out.txt"))).toLower();
    for (const QString& w : kWords)
        EXPECT_TRUE(text.contains(w)) << w.toStdString();
}

TEST_F(SearchablePdfTest, RegionCodeChoosesTheRecognitionLanguage) {
    const QImage french = textPage({QStringLiteral("Le café où l'élève"), QStringLiteral("a reçu une lettre"),
                                    QStringLiteral("écrite en français")});
    saveJpeg(french, path("fr.jpg"));
    ASSERT_EQ(FoliumUtility::SavePDF(path("fr.pdf"), one("fr.jpg"), 0, 0, true, 1), 0);
    const QString words = pdfWords(path("fr.pdf"));
    for (const char* w : {"café", "l'élève", "reçu", "écrite", "français"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.toStdString();

    // A page without text gets an empty layer, not a failure.
    QImage blank(800, 600, QImage::Format_RGB888);
    blank.fill(Qt::white);
    saveJpeg(blank, path("blank.jpg"));
    ASSERT_EQ(FoliumUtility::SavePDF(path("blank.pdf"), one("blank.jpg"), 0, 0, true, 0), 0);
    EXPECT_TRUE(pdfWords(path("blank.pdf")).isEmpty());
}

TEST(OcrLanguagesTest, RegionCodesMapToInstalledLanguages) {
    const struct {
        int region;
        const char* languages;
    } cases[] = {{0, "eng"},  {1, "fra"},    {11, "fra"},     {98, "fra"},     {3, "deu"},  {19, "deu"},
                 {4, "ita"},  {8, "spa"},    {86, "spa"},     {10, "por"},     {71, "por"}, {5, "nld"},
                 {26, "nld"}, {49, "rus"},   {52, "chi_sim"}, {14, "jpn+eng"}, {51, "kor"}, {53, "chi_tra"},
                 {88, "eng"}, {9999, "eng"}, {-1, "eng"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        EXPECT_EQ(qlr::OcrLanguages::forRegion(c.region), c.languages);
        const QString installed = qlr::OcrLanguages::installedForRegion(c.region);
        for (const QString& lang : installed.split('+'))
            EXPECT_TRUE(qlr::OcrLanguages::isInstalled(lang)) << lang.toStdString();
    }
    EXPECT_EQ(qlr::OcrLanguages::installedForRegion(1), "fra");
    EXPECT_EQ(qlr::OcrLanguages::installedForRegion(14), "jpn+eng");
}

} // namespace
