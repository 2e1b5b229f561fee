/*
 * Checks the drawing helpers by painting flat-coloured pictures onto small in-memory canvases and
 * reading single pixels back, and the colour, path and text helpers by the values they return. The
 * canvases have device ratio 1, so a point is a pixel there; some source pictures have ratio 2, to
 * show that sizes are taken in points. Coordinates grow downwards throughout. The last tests cover
 * a picture divided into equal rows, the active state of a widget's window, and a tracker that
 * reports when a drag crosses the edge of a rectangle.
 */
#include "DrawExtensions.h"
#include "ButtonTracking.h"
#include "ImageNamed.h"
#include "PackedImage.h"
#include "UikitFixtures.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ColorWithHtml, ParsesSixDigitsWithOrWithoutHash) {
    // Digits are read in pairs. In "#4" the single digit is the high half of red, giving 0x40. In
    // "ZZB7DF" only the bad pair becomes 0. Digits after the sixth are ignored, so the 99 in the
    // last case does not become an alpha value.
    struct Case {
        const char* text;
        QColor expected;
    } cases[] = {
        {"40B7DF", QColor(64, 183, 223)},
        {"#40B7DF", QColor(64, 183, 223)},
        {"#40b7df", QColor(64, 183, 223)},
        {"40b7df", QColor(64, 183, 223)},
        {"E7EAEF", QColor(0xE7, 0xEA, 0xEF)},
        {"000000", QColor(0, 0, 0)},
        {"FFFFFF", QColor(255, 255, 255)},
        // Short or bad input reads missing or bad digits as 0 and never runs past the string.
        {"#4", QColor(0x40, 0, 0)},
        {"", QColor(0, 0, 0)},
        {"#", QColor(0, 0, 0)},
        {"ZZB7DF", QColor(0, 183, 223)},
        {"40B7DF99", QColor(64, 183, 223)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QColor got = colorWithHtml(QString::fromLatin1(c.text));
        EXPECT_EQ(got.rgb(), c.expected.rgb());
        EXPECT_EQ(got.alphaF(), 1.0f);
        EXPECT_EQ(got.convertTo(QColor::Rgb), got); // device RGB already
    }
}

TEST(PdfInsertColor, IsTheDropMarkColour) {
    const QColor c = pdfInsertColor();
    // QColor stores each component in 16 bits, so 125 / 255 does not come back exactly; the
    // tolerance covers that rounding.
    EXPECT_NEAR(c.redF(), 125 / 255.0, 1e-4);
    EXPECT_NEAR(c.greenF(), 90 / 255.0, 1e-4);
    EXPECT_FLOAT_EQ(c.blueF(), 1.0f);
    EXPECT_FLOAT_EQ(c.alphaF(), 1.0f);
}

TEST(RoundRect, CornerZeroIsAPlainRectangle) {
    // The corner curves have no extent; Qt drops such segments, leaving the four edges.
    const QPainterPath path = roundRect({10, 20, 100, 50}, 0);
    // The path starts at the top left and goes down the left edge first, then along the bottom, up
    // the right side and back.
    const QPointF corners[] = {{10, 20}, {10, 70}, {110, 70}, {110, 20}, {10, 20}};
    ASSERT_EQ(path.elementCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QPointF(path.elementAt(i)), corners[i]);
        EXPECT_NE(path.elementAt(i).type, QPainterPath::CurveToElement);
    }
    EXPECT_EQ(path.boundingRect(), QRectF(10, 20, 100, 50));
}

TEST(RoundRect, CornersSpanTwiceTheCornerValue) {
    const QPainterPath path = roundRect({0, 0, 100, 50}, 5);
    // A corner value of 5 starts each curve 2 x 5 = 10 points from the corner. The left edge runs
    // from y = 10 to 50 - 10 = 40; then (0, 45) and (5, 50) are the control points of a curve that
    // ends at (10, 50).
    const QPointF expected[] = {{0, 10}, {0, 40}, {0, 45}, {5, 50}, {10, 50}, {90, 50}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QPointF(path.elementAt(i)), expected[i]);
    }
    EXPECT_EQ(path.currentPosition(), QPointF(0, 10));
    EXPECT_TRUE(path.contains(QPointF(50, 25)));
    // The point (0.5, 0.5) is inside the rectangle but in the part that the curve cuts off.
    EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));
}

TEST(TopTabFramePath, IsOpenAtTheBottomEdge) {
    // Begins at the bottom left and finishes at the bottom right without closing, so a stroke
    // leaves the lower edge free. The first line goes up to y = 6, twice the corner value of 3.
    const QPainterPath path = topTabFramePath({0, 0, 80, 20}, 3);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 20));
    EXPECT_EQ(path.currentPosition(), QPointF(80, 20));
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(0, 6));
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 80, 20));
}

TEST(StrokeThinLine, LeavesAntialiasingOn) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Turned off first, so that finding it on afterwards proves the helper set it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::red);
    strokeThinLineFrom(painter, {2, 5}, {18, 5});
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    // Full red shows a sharp line. A one-pixel antialiased line centred on y = 5 would be shared
    // between rows 4 and 5 as two paler ones.
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 7), QColor(Qt::white));
}

TEST(AppropriateFontSize, StepsDownByTenthsAndStopsAtOnePoint) {
    const QString text = "Scan to folder";
    const qreal start = 13;
    QFont font = QApplication::font();
    font.setPointSizeF(start);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);

    EXPECT_DOUBLE_EQ(appropriateFontSize(text, width + 1, start, false), start);
    // The text must be narrower than the width, not equal to it, so an exact fit already costs one
    // step of 0.1.
    EXPECT_NEAR(appropriateFontSize(text, width, start, false), start - 0.1, 1e-9);

    const qreal fitted = appropriateFontSize(text, width / 2, start, false);
    EXPECT_LT(fitted, start);
    font.setPointSizeF(fitted);
    EXPECT_LT(QFontMetricsF(font).horizontalAdvance(text), width / 2);

    // No size fits a width of 0, so the search has to stop at its lower limit of 1 point.
    EXPECT_DOUBLE_EQ(appropriateFontSize(text, 0, start, true), 1.0);
}

TEST(StringWithinWidth, ShortensAtTheEnd) {
    const QFont font = QApplication::font();
    const QFontMetricsF m(font);
    const QString text = "Quarterly report";
    // int() cuts off the fraction, so 1 is added to keep the limit above the real width.
    EXPECT_EQ(stringWithinWidth(text, font, int(m.horizontalAdvance(text)) + 1), text);

    // Two wide letters at the end: one step replaces them with the dots.
    const QString wide = "Scan to folder WW";
    const QString oneShort = "Scan to folder ...";
    // Makes sure the next check means something: if the dots were as wide as "WW", the limit taken
    // from the shortened text would let the full text through. ceil() below keeps that limit from
    // falling under the shortened text's own width.
    ASSERT_LT(m.horizontalAdvance(oneShort), m.horizontalAdvance(wide));
    EXPECT_EQ(stringWithinWidth(wide, font, int(std::ceil(m.horizontalAdvance(oneShort)))), oneShort);

    // A limit 20 below the full width forces shortening. The result must fit, and with its three
    // dots removed it must be a plain beginning of the text.
    const int limit = int(m.horizontalAdvance(text)) - 20;
    const QString got = stringWithinWidth(text, font, limit);
    EXPECT_TRUE(got.endsWith("...")) << got.toStdString();
    EXPECT_LE(m.horizontalAdvance(got), limit);
    EXPECT_TRUE(text.startsWith(got.chopped(3)));

    // When nothing fits, the dots are returned alone, even though they are wider than the limit.
    // "W" is the edge case with fewer letters than the two that one step takes away.
    EXPECT_EQ(stringWithinWidth(text, font, 1), "...");
    EXPECT_EQ(stringWithinWidth("Wide", font, 0), "...");
    EXPECT_EQ(stringWithinWidth("W", font, 0), "...");
}

// Takes w and h in points and makes the image w x ratio pixels wide, so a 4 by 4 picture at ratio
// 2 has 8 by 8 pixels but still covers 4 by 4 points when drawn.
QImage solid(int w, int h, QColor c, qreal ratio = 1) {
    QImage image(int(w * ratio), int(h * ratio), QImage::Format_ARGB32_Premultiplied);
    image.fill(c);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be filled before pixels are compared.
    image.fill(Qt::white);
    return image;
}

TEST(ImageDraws, TileDrawsDownOneColumnAndAtLeastOnce) {
    // The picture is 10 high. A height of 25 takes two full copies and a third that runs past the
    // edge to 30; a height of 5 still gets one.
    struct Case {
        const char* name;
        QRectF rect;
        int expectedRows;
    } cases[] = {
        {"lower than the image", {0, 0, 40, 5}, 1},
        {"three copies", {0, 0, 40, 30}, 3},
        {"a partial copy is drawn whole", {0, 0, 40, 25}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = canvas(40, 40);
        QPainter p(&target);
        drawTileInRect(p, solid(10, 10, Qt::black), c.rect);
        p.end();
        // Counts black bands by looking at the middle of each 10-pixel step. In the 25-high case
        // the sample at y = 25 is already below the rectangle, so it is black only if the third
        // copy was drawn whole.
        int rows = 0;
        for (int y = 0; y < 40; y += 10)
            rows += target.pixelColor(2, y + 5) == QColor(Qt::black);
        EXPECT_EQ(rows, c.expectedRows);
        EXPECT_EQ(target.pixelColor(15, 5), QColor(Qt::white)) << "no horizontal repetition";
    }
}

TEST(ImageDraws, CentreAndFlippedDrawsLandOnWholePoints) {
    QImage target = canvas(40, 40);
    QPainter p(&target);
    // The exact origin would be (25 - 10) / 2 = 7.5. It is cut to 7, so the picture covers pixels
    // 7 to 16 both ways.
    drawInCenter(p, solid(10, 10, Qt::black), {0, 0, 25, 25});
    p.end();
    EXPECT_EQ(target.pixelColor(7, 7), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(16, 16), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(17, 17), QColor(Qt::white));

    QImage target2 = canvas(40, 40);
    // Origin and size are each cut to whole numbers: (2.7, 3.9) becomes (2, 3) and 10.8 by 5.5
    // becomes 10 by 5. That covers x from 2 to 11 and y from 3 to 7, and the samples sit on both
    // sides of those edges.
    drawInFlippedImage(target2, solid(4, 4, Qt::red), {2.7, 3.9, 10.8, 5.5},
                       QPainter::CompositionMode_SourceOver, 1.0);
    EXPECT_EQ(target2.pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(target2.pixelColor(11, 7), QColor(Qt::red));
    EXPECT_EQ(target2.pixelColor(12, 7), QColor(Qt::white));
    EXPECT_EQ(target2.pixelColor(11, 8), QColor(Qt::white));
}

TEST(ImageDraws, ScaledAndPointDrawsTruncateTheirOrigin) {
    struct Case {
        const char* name;
        std::function<void(QPainter&, const QImage&)> draw;
        // The exact pixels that should be black. The call at a point has no size of its own and
        // uses the picture's 4 by 4 points; the last case cuts 8.9 by 3.9 down to 8 by 3.
        QRect covered;
    } cases[] = {
        {"drawInRect",
         [](QPainter& p, const QImage& i) {
             drawInRect(p, i, {3.8, 4.6, 10, 6});
         },
         {3, 4, 10, 6}},
        {"drawInFlippedVeiw at a point",
         [](QPainter& p, const QImage& i) {
             drawInFlippedVeiw(p, i, QPointF(5.9, 7.2), QPainter::CompositionMode_SourceOver, 1);
         },
         {5, 7, 4, 4}},
        {"drawInFlippedVeiw in a rectangle",
         [](QPainter& p, const QImage& i) {
             drawInFlippedVeiw(p, i, QRectF(1.5, 2.5, 8.9, 3.9), QPainter::CompositionMode_SourceOver, 1);
         },
         {1, 2, 8, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = canvas(30, 30);
        QPainter p(&target);
        c.draw(p, solid(4, 4, Qt::black, 2));
        p.end();
        // Compares the whole canvas, so a missing pixel, a stray one or a soft edge fails the
        // case.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(target.pixelColor(x, y) == QColor(Qt::black), c.covered.contains(x, y))
                    << x << "," << y;
    }
}

TEST(ImageDraws, FractionIsTheOpacity) {
    QImage target = canvas(10, 10);
    QPainter p(&target);
    drawInFlippedVeiw(p, solid(10, 10, Qt::black), QRectF(0, 0, 10, 10), QPainter::CompositionMode_SourceOver,
                      0.5);
    p.end();
    // Black at half opacity over white leaves 255 x 0.5 = 127.5, give or take rounding.
    EXPECT_NEAR(target.pixelColor(5, 5).red(), 128, 2);
}

TEST(DrawLineIn, CentresTheLineVertically) {
    QImage target = canvas(200, 60);
    QPainter p(&target);
    const QFont font = QApplication::font();
    drawLineIn(p, "Hg", {10, 0, 180, 60}, font, Qt::black, Qt::AlignHCenter);
    p.end();
    // Collects the box around the ink. The start values let the first dark pixel set each side,
    // and top stays at -1 when nothing was drawn. Pixels of 128 or lighter are skipped, so the
    // faint edges of the letters don't widen the box.
    int top = -1, bottom = -1, left = 200, right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (target.pixelColor(x, y).red() < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(top, 0);
    const QFontMetricsF m(font);
    // It is the line's full height that is centred, not the ink, so the ink only has to lie inside
    // that band, with one pixel to spare.
    const qreal lineTop = (60 - m.height()) / 2;
    EXPECT_GE(top, lineTop - 1);
    EXPECT_LE(bottom, lineTop + m.height() + 1);
    // The middle of the rectangle is 10 + 180 / 2 = 100. The slack allows for the uneven space
    // beside the letters.
    EXPECT_NEAR((left + right) / 2.0, 100, 3) << "centred across the rectangle";
}

TEST(ImageDraws, FitKeepsTheAspectRatio) {
    QImage target = canvas(200, 200);
    QPainter p(&target);
    // 400 by 300 fitted into 200 by 200 is halved to 200 by 150 and centred, leaving (200 - 150) /
    // 2 = 25 free rows above and below. The samples lie just on either side of rows 25 and 175.
    drawFitInFlippedVeiw(p, solid(400, 300, Qt::blue), {0, 0, 200, 200}, QPainter::CompositionMode_SourceOver,
                         1);
    p.end();
    EXPECT_EQ(target.pixelColor(100, 24), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(100, 26), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(100, 174), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(100, 176), QColor(Qt::white));
}

TEST(ImageDraws, TripartitionKeepsTheEndsAtBothDeviceRatios) {
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // 10 red | 12 green | 10 blue
        QImage picture(int(32 * ratio), int(8 * ratio), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&picture);
            // Scaling lets both ratios use the same point coordinates. The device ratio is set on
            // the picture only after painting, because QPainter would apply it as well and double
            // the scale.
            p.scale(ratio, ratio);
            p.fillRect(QRectF(0, 0, 10, 8), Qt::red);
            p.fillRect(QRectF(10, 0, 12, 8), Qt::green);
            p.fillRect(QRectF(22, 0, 10, 8), Qt::blue);
        }
        picture.setDevicePixelRatio(ratio);
        QImage target = canvas(100, 20);
        QPainter p(&target);
        // The ends keep their 10 points and the middle stretches from 12 to 80, so green covers x
        // from 10 to 89. At ratio 2 each end is 20 source pixels wide, and the result must be the
        // same.
        drawWithTripartionInRect(p, picture, {0, 0, 100, 20}, 10, QPainter::CompositionMode_SourceOver);
        p.end();
        EXPECT_EQ(target.pixelColor(9, 10), QColor(Qt::red));
        EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::green));
        EXPECT_EQ(target.pixelColor(89, 19), QColor(Qt::green));
        EXPECT_EQ(target.pixelColor(90, 0), QColor(Qt::blue));
    }
}

TEST(Grayscale, MakesAGreyImageAndLeavesTheSourceAlone) {
    QImage source = solid(4, 4, QColor(255, 0, 0));
    const QImage grey = grayscale(source, 8);
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(grey.size(), source.size());
    EXPECT_EQ(source.pixelColor(1, 1), QColor(255, 0, 0));
    const QColor g = grey.pixelColor(1, 1);
    EXPECT_EQ(g.red(), g.green());
    // Wide bounds, so that the test does not depend on one set of weights: pure red gives about 76
    // with a weight of 0.299 and about 54 with 0.2126.
    EXPECT_GT(g.red(), 40);
    EXPECT_LT(g.red(), 200);
    // Transparent pixels become white, as if erased first.
    QImage clear = solid(2, 2, Qt::transparent);
    EXPECT_EQ(grayscale(clear, 16).pixelColor(0, 0), QColor(Qt::white));
}

TEST(PackedImage, RowsCountFromTheTopInPoints) {
    // At ratio 2 the image has 480 pixel rows, but rows are measured in points: 240 / 8 = 30 each.
    // Row r starts at (r - 1) x 30, so row 8 starts at 210. Numbers start at 1, and 0 or 9 gives
    // an empty rectangle.
    PackedImage packed(solid(50, 240, Qt::black, 2));
    packed.setNumOfRow(8);
    EXPECT_EQ(packed.rowRect(1), QRectF(0, 0, 50, 30));
    EXPECT_EQ(packed.rowRect(8), QRectF(0, 210, 50, 30));
    EXPECT_EQ(packed.rowRect(3), QRectF(0, 60, 50, 30));
    EXPECT_TRUE(packed.rowRect(0).isEmpty());
    EXPECT_TRUE(packed.rowRect(9).isEmpty());
    // Until the number of rows is set, no row exists, not even the first.
    PackedImage unset(solid(50, 240, Qt::black));
    EXPECT_TRUE(unset.rowRect(1).isEmpty());
}

TEST(PackedImage, DrawsTheChosenRow) {
    // Three rows: red, green, blue from the top.
    QImage picture(10, 30, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&picture);
        p.fillRect(0, 0, 10, 10, Qt::red);
        p.fillRect(0, 10, 10, 10, Qt::green);
        p.fillRect(0, 20, 10, 10, Qt::blue);
    }
    PackedImage packed(picture);
    packed.setNumOfRow(3);
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        QImage target = canvas(30, 30);
        QPainter p(&target);
        // Drawn at its own size of 10 by 10, so y = 12 below it must stay white; a whole picture
        // would reach down to 30.
        packed.compositeRow(p, row, {0, 0});
        // The row number alone picks the vertical part of the source. The 999 lies far below the
        // picture and still the row appears, and if the height of 30 were used, row 1 would show
        // blue at (25, 18).
        packed.drawRow(p, row, {10, 0, 20, 20}, {0, 999, 10, 30});
        p.end();
        EXPECT_EQ(target.pixelColor(5, 5), expected[row - 1]);
        EXPECT_EQ(target.pixelColor(5, 12), QColor(Qt::white));
        EXPECT_EQ(target.pixelColor(25, 18), expected[row - 1]);
    }
}

TEST(IsActive, FollowsTheWindow) {
    QWidget loose;
    EXPECT_TRUE(isActive(&loose)) << "a widget not on screen counts as active";
    qlr::test::ActiveWindow window;
    auto* child = new QWidget(window.widget());
    child->show();
    EXPECT_TRUE(isActive(child));
    {
        // Takes the activation away for the length of this block. The child itself has not
        // changed; the answer comes from its window.
        qlr::test::OtherActiveWindow other;
        EXPECT_FALSE(isActive(child));
    }
}

TEST(ButtonTracking, ReportsOnlyCrossings) {
    // The first call comes from trackMouse() itself and reports inside; later calls come only when
    // the side changes. Going from x = 5 to 50 to 60 therefore adds one false, not two. A release
    // is checked like a drag, so letting go outside without moving still reports the crossing
    // before it returns false.
    struct Case {
        const char* name;
        std::vector<QPointF> drags;
        QPointF release;
        std::vector<bool> expectedCalls;
        bool expectedResult;
    } cases[] = {
        {"never leaves", {{5, 5}, {6, 6}}, {7, 7}, {true}, true},
        {"leaves and releases outside", {{5, 5}, {50, 5}, {60, 5}}, {60, 5}, {true, false}, false},
        {"leaves and comes back", {{50, 5}, {5, 5}}, {5, 5}, {true, false, true}, true},
        {"released outside without a drag", {}, {50, 50}, {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonTracking tracking;
        std::vector<bool> calls;
        // The rectangle and the user value must come back unchanged with each report.
        tracking.setStateChanged([&](const QRectF& r, bool in, const QVariant& user) {
            EXPECT_EQ(r, QRectF(0, 0, 20, 20));
            EXPECT_EQ(user.toInt(), 7);
            calls.push_back(in);
        });
        tracking.trackMouse({0, 0, 20, 20}, 7);
        for (const QPointF& d : c.drags)
            tracking.mouseDragged(d);
        EXPECT_EQ(tracking.mouseReleased(c.release), c.expectedResult);
        EXPECT_EQ(calls, c.expectedCalls);
        // A release ends the tracking whichever side it happens on.
        EXPECT_FALSE(tracking.isTracking());
    }
}

} // namespace
