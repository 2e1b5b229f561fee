/*
 * Puts picture buttons and rounded buttons into an active window, changes them with mouse events
 * and setters, and reads colours from a grabbed image. Each look has its own colour, so one pixel
 * tells which picture was painted. The cell also keeps the look, title rectangle and font size of
 * its latest paint; for that reason the tests grab a pixel first, even when they ignore its
 * colour, and read those values afterwards. Two tests bring up a second window to make the first
 * one inactive.
 */
#include "ImageCustomButton.h"
#include "RoundRectButton.h"
#include "UikitFixtures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Look = ImageCustomButtonCell::Look;
using qlr::test::grabbedColor;

const QColor kNormal(200, 0, 0), kHover(0, 180, 0), kPushed(0, 0, 200), kDimmed(120, 120, 120);

// Builds the pictures anew for each test. A look is found by its suffix after the base name;
// "NoDim" leaves out the dimmed picture on purpose, to test what is drawn instead.
struct PictureButtons : ::testing::Test {
    qlr::test::ScopedPictureFolder folder;
    void SetUp() override {
        folder.addSolid("Face", 30, 20, kNormal);
        folder.addSolid("Face_Hilited", 30, 20, kHover);
        folder.addSolid("Face_Pushed", 30, 20, kPushed);
        folder.addSolid("Face_Dimmed", 30, 20, kDimmed);
        folder.addSolid("NoDim", 30, 20, kNormal);
        folder.addSolid("NoDim_Hilited", 30, 20, kHover);
        folder.addSolid("NoDim_Pushed", 30, 20, kPushed);
        // 10 red | 12 green | 10 blue
        folder.addBands("Ends", 24, {{10, Qt::red}, {12, Qt::green}, {10, Qt::blue}});
    }

    // The window owns the button. Loops delete it after each case, so that the next one is not
    // drawn over or under it. Events are processed here so that showing is done before the test
    // acts.
    ImageCustomButton* make(qlr::test::ActiveWindow& window, const QString& image, QRect geometry) {
        auto* b = new ImageCustomButton(image, window.widget());
        b->setGeometry(geometry);
        b->show();
        QApplication::processEvents();
        return b;
    }
};

TEST_F(PictureButtons, LooksFollowTheState) {
    qlr::test::ActiveWindow window;
    // The cases set the order of the looks: disabled wins over hover, and a toggled button looks
    // pushed with or without the pointer on it. Without a dimmed picture the look is still Dimmed,
    // but the normal picture is drawn.
    struct Case {
        const char* name;
        const char* image;
        std::function<void(ImageCustomButton*)> act;
        Look look;
        QColor color;
    } cases[] = {
        {"normal", "Face", [](ImageCustomButton*) {}, Look::Normal, kNormal},
        {"hover", "Face",
         [](ImageCustomButton* b) {
             QTest::mouseMove(b, {5, 5});
         },
         Look::Hover, kHover},
        {"pressed", "Face",
         [](ImageCustomButton* b) {
             QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
         },
         Look::Pushed, kPushed},
        {"toggled", "Face", [](ImageCustomButton* b) { b->setToggled(true); }, Look::Pushed, kPushed},
        {"toggled under hover", "Face",
         [](ImageCustomButton* b) {
             b->setToggled(true);
             QTest::mouseMove(b, {5, 5});
         },
         Look::Pushed, kPushed},
        {"disabled", "Face", [](ImageCustomButton* b) { b->setEnabled(false); }, Look::Dimmed, kDimmed},
        {"disabled without a dimmed picture", "NoDim", [](ImageCustomButton* b) { b->setEnabled(false); },
         Look::Dimmed, kNormal},
        {"disabled under hover", "Face",
         [](ImageCustomButton* b) {
             QTest::mouseMove(b, {5, 5});
             b->setEnabled(false);
         },
         Look::Dimmed, kDimmed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parks the pointer away from the button, which covers x from 10 to 39 and y from 10 to
        // 29, so hover from the case before can't colour this one.
        QTest::mouseMove(window.widget(), {250, 150});
        ImageCustomButton* b = make(window, c.image, {10, 10, 30, 20});
        c.act(b);
        EXPECT_TRUE(qlr::test::near(grabbedColor(b, {15, 10}), c.color));
        EXPECT_EQ(b->cell()->lastLook(), c.look);
        // A pressed button is released before it is deleted, so the next case starts with no mouse
        // button held.
        if (b->isDown())
            QTest::mouseRelease(b, Qt::LeftButton, {}, {5, 5});
        delete b;
    }
}

TEST_F(PictureButtons, AnInactiveWindowShowsTheDimmedPicture) {
    qlr::test::ActiveWindow window;
    ImageCustomButton* b = make(window, "Face", {10, 10, 30, 20});
    EXPECT_TRUE(qlr::test::near(grabbedColor(b, {15, 10}), kNormal));
    // Stays alive to the end of the test and so keeps the first window inactive while the pixel is
    // taken. The button itself is still enabled.
    qlr::test::OtherActiveWindow other;
    EXPECT_TRUE(qlr::test::near(grabbedColor(b, {15, 10}), kDimmed));
}

TEST_F(PictureButtons, WideButtonsKeepTenPointEnds) {
    qlr::test::ActiveWindow window;
    // Above 40 points the ends keep 10 points each: at 41 the middle covers 10 to 30 and blue
    // starts at 31. At 20 the whole picture shrinks by 20 / 32 = 0.625, so red ends at 6.25 and
    // green at 13.75, which makes x = 15 blue.
    struct Case {
        const char* name;
        int width;
        std::vector<std::pair<int, QColor>> samples;
    } cases[] = {
        {"41 wide: three pieces", 41, {{9, Qt::red}, {10, Qt::green}, {30, Qt::green}, {31, Qt::blue}}},
        {"100 wide: three pieces", 100, {{9, Qt::red}, {10, Qt::green}, {89, Qt::green}, {90, Qt::blue}}},
        // 40 points or narrower: scaled into the frame, so the red end grows to 12.5 points.
        {"40 wide: scaled", 40, {{11, Qt::red}, {13, Qt::green}, {28, Qt::blue}}},
        {"20 wide: scaled", 20, {{5, Qt::red}, {10, Qt::green}, {15, Qt::blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageCustomButton* b = make(window, "Ends", {0, 0, c.width, 24});
        for (const auto& [x, color] : c.samples) {
            SCOPED_TRACE(x);
            // The wider tolerance allows for the slight mixing of colours that scaling can cause.
            EXPECT_TRUE(qlr::test::near(grabbedColor(b, {x, 12}), color, 12))
                << grabbedColor(b, {x, 12}).name().toStdString();
        }
        delete b;
    }
}

TEST_F(PictureButtons, TheTitleShiftsWhenPressedButNotWhenToggled) {
    qlr::test::ActiveWindow window;
    ImageCustomButton* b = make(window, "Face", {10, 10, 80, 24});
    b->setText("OK");
    QApplication::processEvents();
    grabbedColor(b, {1, 1});
    const QRectF rest = b->cell()->lastTitleRect();

    // Toggled and pressed share the pushed picture, so only the title's place tells them apart.
    // This part checks the toggled button at rest, then under a real press.
    b->setToggled(true);
    QTest::mouseMove(b, {40, 12});
    grabbedColor(b, {1, 1});
    EXPECT_EQ(b->cell()->lastLook(), Look::Pushed);
    EXPECT_EQ(b->cell()->lastTitleRect(), rest);
    QTest::mousePress(b, Qt::LeftButton, {}, {40, 12});
    grabbedColor(b, {1, 1});
    EXPECT_EQ(b->cell()->lastTitleRect(), rest) << "toggled: no shift even while pressed";
    QTest::mouseRelease(b, Qt::LeftButton, {}, {40, 12});

    // The toggle has to be cleared first, as it holds back the shift. A plain press then moves the
    // title one point right and one down.
    b->setToggled(false);
    QTest::mousePress(b, Qt::LeftButton, {}, {40, 12});
    grabbedColor(b, {1, 1});
    EXPECT_EQ(b->cell()->lastTitleRect(), rest.translated(1, 1));
    QTest::mouseRelease(b, Qt::LeftButton, {}, {40, 12});
}

TEST_F(PictureButtons, TheTitleAreaCanBeSet) {
    qlr::test::ActiveWindow window;
    ImageCustomButton* b = make(window, "Face", {10, 10, 80, 24});
    b->setText("OK");
    grabbedColor(b, {1, 1});
    // The 80 by 24 frame becomes (5, 2, 70, 20) after the inset, and half a point off each side
    // gives (5.5, 2.5, 69, 19).
    EXPECT_EQ(b->cell()->lastTitleRect(), QRectF(5.5, 2.5, 69, 19))
        << "the frame inset by 5 and 2, then half the line";
    // A set area replaces the inset of 5 and 2, but the half point still comes off each side.
    b->setTitleAreaRect({30, 0, 50, 24});
    grabbedColor(b, {1, 1});
    EXPECT_EQ(b->cell()->lastTitleRect(), QRectF(30.5, 0.5, 49, 23));
    // An empty rectangle brings back the area worked out from the frame.
    b->setTitleAreaRect({});
    grabbedColor(b, {1, 1});
    EXPECT_EQ(b->cell()->lastTitleRect(), QRectF(5.5, 2.5, 69, 19));
}

TEST_F(PictureButtons, ATitleTooWideGetsASmallerFont) {
    qlr::test::ActiveWindow window;
    ImageCustomButton* b = make(window, "Face", {10, 10, 40, 24});
    b->setText("A much longer title than fits");
    grabbedColor(b, {1, 1});
    const qreal size = b->cell()->lastTitlePointSize();
    EXPECT_LT(size, QApplication::font().pointSizeF());
    EXPECT_DOUBLE_EQ(size, std::trunc(size * 10) / 10) << "truncated to one decimal";
    // A short title returns to the button's full font size, so the reduced size belongs to one
    // paint and is not kept.
    b->setText("OK");
    grabbedColor(b, {1, 1});
    EXPECT_DOUBLE_EQ(b->cell()->lastTitlePointSize(), b->font().pointSizeF());
}

TEST_F(PictureButtons, PressDragOutAndBackDecidesTheAction) {
    qlr::test::ActiveWindow window;
    struct Case {
        const char* name;
        // Points are relative to the 60 by 24 button, so (150, 80) is outside it. Only the place
        // of the release decides whether clicked is sent; leaving on the way does no harm.
        std::vector<QPoint> drags;
        QPoint release;
        int clicks;
    } cases[] = {
        {"press and release inside", {}, {20, 12}, 1},
        {"drag out, release outside", {{150, 80}}, {150, 80}, 0},
        {"drag out and back in", {{150, 80}, {20, 12}}, {20, 12}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageCustomButton* b = make(window, "Face", {10, 10, 60, 24});
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        QTest::mousePress(b, Qt::LeftButton, {}, {20, 12});
        EXPECT_TRUE(b->isDown());
        for (QPoint p : c.drags)
            QTest::mouseMove(b, p);
        QTest::mouseRelease(b, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(clicked.count(), c.clicks);
        EXPECT_FALSE(b->isDown());
        delete b;
    }
}

TEST_F(PictureButtons, AnInvisibleButtonNeitherDrawsNorClicks) {
    qlr::test::ActiveWindow window;
    ImageCustomButton* b = make(window, "Face", {10, 10, 30, 20});
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    b->setVisible(false);
    EXPECT_TRUE(b->isHidden());
    // This point in the window is (10, 10) inside the hidden button's area, so both the click and
    // the colour are tested where the button would be.
    QTest::mouseClick(window.widget(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(qlr::test::near(grabbedColor(window.widget(), {20, 20}), kNormal));
    b->setVisible(true);
    QTest::mouseClick(b, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(PictureButtons, RoundRectLooks) {
    qlr::test::ActiveWindow window;
    using RLook = RoundRectButtonCell::Look;
    struct Case {
        const char* name;
        std::function<void(RoundRectButton*)> act;
        RLook look;
        QColor color; // the Pattern pictures' lower band
    } cases[] = {
        {"normal", [](RoundRectButton*) {}, RLook::Normal, QColor(0x4C, 0xAF, 0x6A)},
        {"hover",
         [](RoundRectButton* b) {
             QTest::mouseMove(b, {50, 12});
         },
         RLook::Over, QColor(0xF2, 0xC2, 0x30)},
        {"pressed",
         [](RoundRectButton* b) {
             QTest::mousePress(b, Qt::LeftButton, {}, {50, 12});
         },
         RLook::Pushed, QColor(0xE0, 0x57, 0x4F)},
        {"disabled under hover",
         [](RoundRectButton* b) {
             QTest::mouseMove(b, {50, 12});
             b->setEnabled(false);
         },
         RLook::Inactive, QColor(0xC9, 0xCE, 0xD5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Same precaution as for the picture buttons: the pointer must start outside, or the
        // normal case would show the hover look.
        QTest::mouseMove(window.widget(), {250, 150});
        auto* b = new RoundRectButton(window.widget());
        b->setGeometry(10, 10, 100, 24);
        b->show();
        c.act(b);
        // The sample is taken near the lower left, away from the top band, because only the lower
        // band's colour is listed for each look.
        EXPECT_TRUE(qlr::test::near(grabbedColor(b, {8, 19}), c.color, 12))
            << grabbedColor(b, {8, 19}).name().toStdString();
        EXPECT_EQ(b->cell()->lastLook(), c.look);
        if (b->isDown())
            QTest::mouseRelease(b, Qt::LeftButton, {}, {50, 12});
        delete b;
    }
    auto* b = new RoundRectButton(window.widget());
    b->setGeometry(10, 10, 100, 24);
    b->show();
    // The pointer is put on the button before the window loses activation, so the check shows that
    // an inactive window wins over hover.
    QTest::mouseMove(b, {50, 12});
    qlr::test::OtherActiveWindow other;
    grabbedColor(b, {1, 1});
    EXPECT_EQ(b->cell()->lastLook(), RLook::Inactive) << "an inactive window draws Pattern-Gray";
}

} // namespace
