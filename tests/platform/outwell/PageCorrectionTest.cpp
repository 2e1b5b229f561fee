/*
 * Draws letter pages with a known tilt or turn, saves them, has COutwell::CompensateImageSpinNA
 * correct the file in place, and measures the outcome. The measure is the thick rule that textPage
 * draws near the top and ruleTilt finds again, so the two must agree on where it lies. The first
 * test checks this pair by itself, because later tests depend on it. The last ones cover a page to
 * be left alone, turned pages and unreadable files.
 */
#include "COutwell.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWidth = 1700;
constexpr int kHeight = 2200;
constexpr int kBarTop = 150;
constexpr int kBarHeight = 24;

const char* const kLines[] = {
    "The quick brown fox jumps over the lazy dog near the river bank.",
    "Scanned pages often arrive slightly tilted from the document feeder.",
    "This paragraph gives the layout engine enough text lines to measure.",
    "Every line of text is a long dark band that leans with the page.",
    "Invoices, letters and forms are the usual documents people scan here.",
    "Please keep this copy of the agreement together with your records.",
    "Total amount due within thirty days of the date shown on this letter.",
    "Printing and scanning from one device saves time in a small office.",
};

// A letter page at 200 dpi: a thick rule at the top (what the test measures) and lines of text,
// turned by degrees counter-clockwise about the page centre.
QImage textPage(double degrees) {
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(7874);
    page.setDotsPerMeterY(7874);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Turns about the page centre by moving it to the origin and back. QPainter's positive angles
    // run clockwise, hence the minus sign. The white fill came earlier, so the corners stay white.
    p.translate(kWidth / 2.0, kHeight / 2.0);
    p.rotate(-degrees);
    p.translate(-kWidth / 2.0, -kHeight / 2.0);
    p.fillRect(QRect(170, kBarTop, kWidth - 340, kBarHeight), Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    p.setFont(font);
    p.setPen(Qt::black);
    // Forty lines, 52 rows apart, run from 400 past the bottom edge at 2200, where they are
    // clipped. The first must stay below the rows ruleTilt searches, up to 319, or text would
    // count as part of the rule.
    int y = 400;
    for (int round = 0; round < 5; ++round)
        for (const char* line : kLines) {
            p.drawText(QPointF(170, y), QString::fromLatin1(line));
            y += 52;
        }
    return page;
}

// The rule's tilt in degrees (counter-clockwise positive), from the centre of its dark pixels in a
// column near each end.
double ruleTilt(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const auto centreAt = [&](int x) {
        double sum = 0, weight = 0;
        for (int y = 20; y < 320; ++y) {
            // Pixels within 64 steps of white are left out, so faint smoothing and JPEG noise do
            // not pull the centre. The others count by darkness, which resolves fractions of a
            // row.
            const double dark = 255 - grey.constScanLine(y)[x];
            if (dark > 64) {
                sum += dark * y;
                weight += dark;
            }
        }
        return weight > 0 ? sum / weight : 0.0;
    };
    // Both columns lie inside the rule, which spans 170 to 1530. Rows grow downwards, so a
    // counter-clockwise tilt lifts the right end and gives a positive difference: 3 degrees over
    // 1100 columns make about 58 rows.
    const int x0 = 300, x1 = kWidth - 300;
    return std::atan2(centreAt(x0) - centreAt(x1), double(x1 - x0)) * 180.0 / M_PI;
}

class PageCorrectionTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(PageCorrectionTest, MeasuringRuleReadsTheTiltItWasDrawnWith) {
    EXPECT_NEAR(ruleTilt(textPage(3.0)), 3.0, 0.05);
    EXPECT_NEAR(ruleTilt(textPage(-2.0)), -2.0, 0.05);
}

TEST_F(PageCorrectionTest, TiltedPagesComeBackStraight) {
    struct Case {
        const char* name;
        double degrees;
    } cases[] = {{"tilt3.png", 3.0}, {"tiltminus3.jpg", -3.0}, {"tilt5.tif", 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(textPage(c.degrees).save(path(c.name)));
        QString file = path(c.name);
        ASSERT_EQ(COutwell::CompensateImageSpinNA(&file, 0, COutwell::kCorrectTilt), 0);
        EXPECT_EQ(file, path(c.name));
        const QImage corrected(file);
        // Straightening must not grow or crop the canvas.
        EXPECT_EQ(corrected.size(), QSize(kWidth, kHeight));
        EXPECT_NEAR(ruleTilt(corrected), 0.0, 0.3);
    }
}

TEST_F(PageCorrectionTest, StraightPageIsLeftAlone) {
    ASSERT_TRUE(textPage(0).save(path("straight.png")));
    const QDateTime before = QFileInfo(path("straight.png")).lastModified();
    QString file = path("straight.png");
    ASSERT_EQ(COutwell::CompensateImageSpinNA(&file, 0, COutwell::kCorrectTilt), 0);
    EXPECT_NEAR(ruleTilt(QImage(file)), 0.0, 0.05);
    // The unchanged time shows that the file was not even rewritten with equal pixels.
    EXPECT_EQ(QFileInfo(file).lastModified(), before);
}

TEST_F(PageCorrectionTest, TurnedPagesAreTurnedUpright) {
    const QImage upright = textPage(0).convertToFormat(QImage::Format_Grayscale8);
    struct Case {
        const char* name;
        int clockwiseDegrees;
    } cases[] = {{"upside-down.png", 180}, {"turned-right.png", 90}, {"turned-left.jpg", 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(upright.transformed(QTransform().rotate(c.clockwiseDegrees)).save(path(c.name)));
        QString file = path(c.name);
        ASSERT_EQ(COutwell::CompensateImageSpinNA(&file, 0, COutwell::kCorrectDirection), 0);
        const QImage corrected = QImage(file).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(corrected.size(), upright.size());
        // The rule is back at the top.
        EXPECT_NEAR(ruleTilt(corrected), 0.0, 0.05);
        // A level rule alone does not tell where it lies. Row 162, column 850 is its middle on an
        // upright page, so this point must be dark.
        EXPECT_LT(corrected.constScanLine(kBarTop + kBarHeight / 2)[kWidth / 2], 64);
    }
}

TEST_F(PageCorrectionTest, UnreadablePagesReportAndStayAsTheyAre) {
    QFile file(path("broken.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0 truncated");
    file.close();
    QString broken = path("broken.jpg");
    const qint64 size = QFileInfo(broken).size();
    EXPECT_EQ(
        COutwell::CompensateImageSpinNA(&broken, 0, COutwell::kCorrectTilt | COutwell::kCorrectDirection),
        1100);
    EXPECT_EQ(QFileInfo(broken).size(), size);
    // Listing the whole folder also catches a temporary file left beside the page.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("broken.jpg")});
    QString missing = path("missing.png");
    EXPECT_EQ(COutwell::CompensateImageSpinNA(&missing, 0, COutwell::kCorrectTilt), -43);
    // With no correction requested the call succeeds, even for a missing file.
    EXPECT_EQ(COutwell::CompensateImageSpinNA(&missing, 0, 0), 0);
}

} // namespace
