/*
 * Looks pictures up by name and checks what comes back: the size, the device pixel ratio, the
 * choice of a state's picture, and a null image for a name that has no answer. The first two tests
 * write small SVG files into a temporary folder that is searched ahead of the application's own
 * pictures, so their names must be set up before the lookup. The last test reads the application's
 * real pictures and fails when one is missing or has changed its layout.
 */
#include "ImageNamed.h"
#include "UikitFixtures.h"

#include <gtest/gtest.h>

namespace {

using qlr::ImageState;

TEST(ImageNamed, RendersSvgAtItsOwnSizeTimesTheRatio) {
    qlr::test::ScopedPictureFolder folder;
    folder.addSolid("Plate", 30, 12, Qt::red);
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = qlr::imageNamed("Plate", ratio);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(int(30 * ratio), int(12 * ratio)));
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(30, 12));
        // The bottom right pixel shows that the drawing was scaled with the image: at ratio 2 it
        // is pixel (59, 23) of 60 by 24, which stays unpainted if the SVG is drawn at 30 by 12.
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::red));
    }
}

// Only Dimmed falls back to the base picture: "Bare" dimmed gives the yellow one, while its
// Hilited and Pushed lookups give a null image, so a caller can tell that there is no such look.
TEST(ImageNamed, StateLookupAndFallbacks) {
    qlr::test::ScopedPictureFolder folder;
    folder.addSolid("Full", 10, 10, Qt::red);
    folder.addSolid("Full_Hilited", 10, 10, Qt::green);
    folder.addSolid("Full_Pushed", 10, 10, Qt::blue);
    folder.addSolid("Full_Dimmed", 10, 10, Qt::gray);
    folder.addSolid("Bare", 10, 10, Qt::yellow);
    struct Case {
        const char* base;
        ImageState state;
        bool present;
        QColor color;
    } cases[] = {
        {"Full", ImageState::Normal, true, Qt::red},    {"Full", ImageState::Hilited, true, Qt::green},
        {"Full", ImageState::Pushed, true, Qt::blue},   {"Full", ImageState::Dimmed, true, Qt::gray},
        {"Bare", ImageState::Normal, true, Qt::yellow}, {"Bare", ImageState::Hilited, false, {}},
        {"Bare", ImageState::Pushed, false, {}},        {"Bare", ImageState::Dimmed, true, Qt::yellow},
        {"Missing", ImageState::Normal, false, {}},     {"Missing", ImageState::Dimmed, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + std::to_string(int(c.state)));
        const QImage image = qlr::stateImageNamed(c.base, c.state, 1);
        // A mismatch has to end the test here, because the colour check below needs an image that
        // is not null.
        ASSERT_EQ(!image.isNull(), c.present);
        if (c.present) {
            EXPECT_EQ(image.pixelColor(5, 5), c.color);
        }
    }
    EXPECT_EQ(qlr::stateImageName("Pic", ImageState::Dimmed), "Pic_Dimmed");
    EXPECT_EQ(qlr::stateImageName("Pic", ImageState::Hilited), "Pic_Hilited");
    EXPECT_EQ(qlr::stateImageName("Pic", ImageState::Pushed), "Pic_Pushed");
}

TEST(ImageNamed, RefusesNamesThatLeaveTheFolders) {
    EXPECT_TRUE(qlr::imageNamed("../images/Button", 1).isNull());
    EXPECT_TRUE(qlr::imageNamed("", 1).isNull());
}

TEST(ImageNamed, TheApplicationsPicturesArePresent) {
    const char* bases[] = {"Button", "PageButton", "Zoom", "ModeScan", "ModeBrowse", "ModeOneClick"};
    for (const char* base : bases) {
        for (ImageState s :
             {ImageState::Normal, ImageState::Hilited, ImageState::Pushed, ImageState::Dimmed}) {
            const QString name = qlr::stateImageName(base, s);
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(qlr::imageExists(name));
            for (qreal ratio : {1.0, 2.0})
                EXPECT_FALSE(qlr::imageNamed(name, ratio).isNull());
        }
    }
    for (const char* name : {"Pattern-Green", "Pattern-Yellow", "Pattern-Red", "Pattern-Gray"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(qlr::imageNamed(name, 1).isNull());
    }
    // The plate stretches in three pieces only when it is narrower than 41 points.
    EXPECT_LT(qlr::imageNamed("Button", 1).width(), 41);
    for (const char* strip : {"ModeScan-16", "ModeBrowse-16", "ModeOneClick-16"}) {
        SCOPED_TRACE(strip);
        const QImage image = qlr::imageNamed(strip, 2);
        ASSERT_FALSE(image.isNull());
        // The strip is sixteen frames of 96 points stacked downwards, so at ratio 2 it is 192 by
        // 3072 pixels.
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(96, 96 * 16));
        // Dropping the last three characters turns "ModeScan-16" into "ModeScan". The points below
        // are in pixels, so (96, 96) is the centre of the first frame.
        const QImage idle = qlr::imageNamed(QString(strip).chopped(3), 2);
        // Frame 0 is the idle picture, so switching between them does not flicker.
        for (QPoint p : {QPoint(96, 96), QPoint(10, 96), QPoint(96, 40)})
            EXPECT_TRUE(qlr::test::near(image.pixelColor(p), idle.pixelColor(p), 2));
    }
}

} // namespace
