/*
 * Pairs a two-state button with an animator that reads a clock the test moves, so a started run
 * goes forward when a test changes the time and ticks. A state change, made by setState() or by a
 * click on the idle picture, picks the direction, hides or brings back the idle picture, and sends
 * clicked when switching on. The checks read the frame number, the direction, the idle picture and
 * the signal count after such a change. Later tests cover windows not on screen, pixel hit
 * testing, and a group that drives several buttons through the same state changes.
 */
#include "AnimButton.h"
#include "Animator.h"
#include "ImageCustomButton.h"
#include "RadioGroup.h"
#include "UikitFixtures.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A mode button as the main window builds it: a 16-frame strip at 50 fps on a clock the test moves.
struct ModeButton {
    // Time in seconds. The animator's clock reads it through a captured this, so the struct must
    // stay at one address while the animator can tick: build it in place and don't copy it.
    double now = 0;
    AnimButton* button;
    Animator* animator;
    ModeButton(QWidget* parent, const QString& key, QPoint at = {0, 0}) {
        button = new AnimButton(parent);
        button->setGeometry(QRect(at, QSize(96, 96)));
        animator = new Animator;
        animator->setClock([this] { return now; });
        animator->setFps(50);
        animator->setImageByName("Mode" + key + "-16");
        button->setAnimator(animator);
        button->setCustomButtonImageName("Mode" + key);
        button->show();
    }
    // Takes two ticks because a run is timed from its first tick, not from the state change. The
    // first fixes the start; the second comes 1 s later, past the 16 / 50 = 0.32 s that the strip
    // lasts, and so ends the run.
    void runToEnd() {
        animator->animate();
        now += 1;
        animator->animate();
    }
};

TEST(AnimButton, SwitchingOnPlaysForwardsHidesTheIdlePictureAndSendsTheAction) {
    qlr::test::ActiveWindow window;
    ModeButton m(window.widget(), "Scan");
    QSignalSpy action(m.button, &QAbstractButton::clicked);
    EXPECT_FALSE(m.button->customButtonImage()->isHidden());

    // The action is sent at the change itself, before the first tick, so listeners don't wait for
    // the animation.
    m.button->setState(1);
    EXPECT_EQ(action.count(), 1);
    EXPECT_TRUE(m.animator->isAnimating());
    EXPECT_EQ(m.animator->step(), 1);
    m.runToEnd();
    EXPECT_EQ(m.animator->seq(), 15);
    EXPECT_TRUE(m.button->customButtonImage()->isHidden());

    m.button->setState(1);
    EXPECT_EQ(action.count(), 1) << "the same state does nothing";
    EXPECT_FALSE(m.animator->isAnimating());

    // Switching off turns the direction round. The frame must already be 15 before a tick, or the
    // picture would jump at the start of the run.
    m.button->setState(0);
    EXPECT_EQ(action.count(), 1) << "switching off sends no action";
    EXPECT_EQ(m.animator->seq(), 15) << "a backward run starts at the last frame";
    m.runToEnd();
    EXPECT_EQ(m.animator->seq(), 0);
    EXPECT_FALSE(m.button->customButtonImage()->isHidden());
}

TEST(AnimButton, AtTheEndOfTheOffRunTheIdlePictureTakesTheHoverLookUnderThePointer) {
    qlr::test::ActiveWindow window;
    ModeButton m(window.widget(), "Scan", {10, 10});
    QTest::mouseClick(m.button->customButtonImage(), Qt::LeftButton, {}, {48, 48});
    m.runToEnd();
    m.button->setState(0);
    // The pointer is placed while the off run is still going, because the hover look is chosen
    // when the run ends and the idle picture comes back.
    QCursor::setPos(m.button->mapToGlobal(QPoint(48, 48)));
    m.runToEnd();
    ASSERT_FALSE(m.button->customButtonImage()->isHidden());
    EXPECT_TRUE(m.button->customButtonImage()->cell()->mouseIsInside());

    // Goes through a second full cycle on the same button, so a hover left from the first one
    // would show. The point (300, 300) is well outside the 96 by 96 button.
    m.button->setState(1);
    m.runToEnd();
    m.button->setState(0);
    QCursor::setPos(m.button->mapToGlobal(QPoint(300, 300)));
    m.runToEnd();
    EXPECT_FALSE(m.button->customButtonImage()->cell()->mouseIsInside()) << "no stale hover after hiding";
}

TEST(AnimButton, InAWindowNotOnScreenTheChangeJumpsToTheEnd) {
    // This parent is not shown, so the button's own show() does not put it on screen. No tick
    // follows: setState() alone must reach the last frame, hide the idle picture and still send
    // the action.
    QWidget offscreen;
    ModeButton m(&offscreen, "Browse");
    QSignalSpy action(m.button, &QAbstractButton::clicked);
    m.button->setState(1);
    EXPECT_FALSE(m.animator->isAnimating());
    EXPECT_EQ(m.animator->seq(), 15);
    EXPECT_TRUE(m.button->customButtonImage()->isHidden());
    EXPECT_EQ(action.count(), 1);
}

TEST(AnimButton, ClickingTheIdlePictureSwitchesOn) {
    qlr::test::ActiveWindow window;
    ModeButton m(window.widget(), "OneClick");
    QSignalSpy action(m.button, &QAbstractButton::clicked);
    // The click goes to the inner picture, not to the button, so the button must turn it into its
    // own state change and send exactly one clicked.
    QTest::mouseClick(m.button->customButtonImage(), Qt::LeftButton, {}, {48, 48});
    EXPECT_EQ(m.button->state(), 1);
    EXPECT_EQ(action.count(), 1);
    EXPECT_TRUE(m.button->customButtonImage()->isHidden());
}

TEST(AnimButton, AnAnimatorSetOnAnOnButtonShowsTheOnFrame) {
    QWidget offscreen;
    auto* b = new AnimButton(&offscreen);
    b->resize(96, 96);
    // The state is set before there is an animator, the reverse of the usual order. The animator
    // must then take over the existing state: frame 15, where an on run ends, and step -1, ready
    // for switching off.
    b->setState(1);
    auto* animator = new Animator;
    animator->setFps(50);
    animator->setImageByName("ModeScan-16");
    b->setAnimator(animator);
    EXPECT_EQ(animator->seq(), 15);
    EXPECT_EQ(animator->step(), -1);
}

TEST(AnimButton, HitTestReadsTheCurrentFrameSafely) {
    QWidget offscreen;
    ModeButton m(&offscreen, "Scan");
    // Frames are 96 by 96, so valid x values are 0 to 95 and x = 96 is the first one outside. The
    // corner lies inside the frame but is no hit, so the answer depends on the pixel and not just
    // on the bounds.
    struct Case {
        const char* name;
        QPointF point;
        bool hit;
    } cases[] = {
        {"negative x", {-1, 5}, false},        {"negative y", {5, -1}, false},
        {"transparent corner", {0, 0}, false}, {"tile", {48, 48}, true},
        {"beyond the width", {96, 5}, false},  {"beyond the height", {5, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.button->testHit(c.point), c.hit);
    }
    AnimButton bare;
    EXPECT_FALSE(bare.testHit({5, 5})) << "no animator";
}

TEST(AnimButton, GetPixelConvertsAndBoundsChecks) {
    // Pixels come back as 0xAARRGGBB whatever the image format. A row here takes 4 x 2 = 8 bytes
    // with no padding, so an unchecked x = 4 would read the next row's first pixel and give red
    // instead of 0.
    QImage rgb16(4, 4, QImage::Format_RGB16);
    rgb16.fill(Qt::red);
    EXPECT_EQ(AnimButton::getPixel(rgb16, 3, 3), 0xFFFF0000u);
    QImage rgba64(4, 4, QImage::Format_RGBA64);
    rgba64.fill(Qt::blue);
    EXPECT_EQ(AnimButton::getPixel(rgba64, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(AnimButton::getPixel(rgb16, 4, 0), 0u) << "x past the width never reads the next row";
    EXPECT_EQ(AnimButton::getPixel(rgb16, 0, 4), 0u);
    EXPECT_EQ(AnimButton::getPixel(QImage(), 0, 0), 0u);
}

TEST(RadioGroup, KeepsOneMemberOnAndTouchesOnlyThoseThatChange) {
    qlr::test::ActiveWindow window({400, 120});
    ModeButton scan(window.widget(), "Scan", {0, 0});
    ModeButton browse(window.widget(), "Browse", {100, 0});
    ModeButton oneClick(window.widget(), "OneClick", {200, 0});
    RadioGroup group;
    for (ModeButton* m : {&scan, &browse, &oneClick})
        group.addButton(m->button);
    QSignalSpy scanAction(scan.button, &QAbstractButton::clicked);
    QSignalSpy browseAction(browse.button, &QAbstractButton::clicked);

    group.select(scan.button);
    EXPECT_EQ(group.selectedButton(), scan.button);
    EXPECT_EQ(scanAction.count(), 1);
    EXPECT_FALSE(browse.animator->isAnimating()) << "members already off are not touched";

    group.select(scan.button);
    EXPECT_EQ(scanAction.count(), 1) << "selecting the selected member changes nothing";

    // Changing the selection runs just two members: browse goes on, scan goes off with step -1.
    // The third was off already and must not start a backward run.
    group.select(browse.button);
    EXPECT_EQ(browseAction.count(), 1);
    EXPECT_EQ(scan.button->state(), 0);
    EXPECT_EQ(scan.animator->step(), -1);
    EXPECT_EQ(oneClick.button->state(), 0);
    EXPECT_FALSE(oneClick.animator->isAnimating());
    EXPECT_EQ(group.buttons().size(), 3);
}

} // namespace
