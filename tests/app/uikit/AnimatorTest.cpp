/*
 * Drives the frame animator with an injected clock and hand-made ticks, so each expected frame
 * follows from elapsed time: at 50 fps a frame lasts 0.02 s and a 16-frame strip 0.32 s. start()
 * begins a run in the direction given by the step, animate() turns the time into a frame, and a
 * run that reaches its end posts "dAnimationFinished", which a small counter observes. Stopped and
 * repeating runs post nothing. One test leaves the ticking to the real event-loop timer instead.
 */
#include "Animator.h"
#include "NotificationCenter.h"
#include "UikitFixtures.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts "dAnimationFinished" from one animator.
struct FinishCounter {
    QObject context;
    int count = 0;
    // The callback captures this, so the counter must stay where it was built while the animator
    // can still post.
    explicit FinishCounter(const Animator* animator) {
        qlr::NotificationCenter::defaultCenter().addObserver(
            "dAnimationFinished", animator, [this](qlr::Notification&) { ++count; }, &context);
    }
};

// An animator at 50 fps on a clock set by hand. The clock captures this, so an object must not be
// moved or copied; now comes first, so it is set before the animator exists and outlives it.
struct Clocked {
    double now = 0;
    Animator animator;
    Clocked(const QString& strip = "ModeScan-16") {
        animator.setClock([this] { return now; });
        animator.setFps(50);
        animator.setImageByName(strip);
    }
    // Takes an absolute time in seconds, not a step, and ticks exactly once.
    void tickAt(double t) {
        now = t;
        animator.animate();
    }
};

TEST(Animator, SetImageByNameCutsTheStrip) {
    Clocked c;
    EXPECT_EQ(c.animator.numOfFrames(), 16);
    EXPECT_EQ(c.animator.imageSize(), QSizeF(96, 96));
    EXPECT_FALSE(c.animator.currentImage().isNull());
    EXPECT_EQ(c.animator.currentImage().deviceIndependentSize(), QSizeF(96, 96));
}

TEST(Animator, ForwardRunOfSixteenFramesAtFiftyFpsEndsOnceAtPointThreeTwo) {
    Clocked c;
    FinishCounter finished(&c.animator);
    c.animator.start();
    EXPECT_TRUE(c.animator.isAnimating());
    EXPECT_TRUE(c.animator.timerRunning());
    // The frame is t x 50 rounded down: 0.019 gives 0.95 and stays on 0, 0.15 gives 7.5 and shows
    // 7. Frame 15 keeps its full 0.02 s, so the run is still working at 0.315 and ends at 0.32.
    // The tick at 0.5 checks that a finished run does not post again.
    struct Step {
        double t;
        int seq;
        bool working;
    } steps[] = {
        {0.0, 0, true},   {0.019, 0, true},  {0.02, 1, true},   {0.15, 7, true},
        {0.30, 15, true}, {0.315, 15, true}, {0.32, 15, false}, {0.5, 15, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.t);
        c.tickAt(s.t);
        EXPECT_EQ(c.animator.seq(), s.seq);
        EXPECT_EQ(c.animator.isAnimating(), s.working);
        EXPECT_EQ(finished.count, s.working ? 0 : 1);
    }
    EXPECT_FALSE(c.animator.timerRunning());
}

TEST(Animator, TheRunIsTimedByElapsedTimeNotTicks) {
    Clocked c;
    c.animator.start();
    // The first tick comes 10 s after start(), yet the run begins there: 0.1 s later the frame is
    // 0.1 x 50 = 5. Timed from start(), the run would already be over.
    c.tickAt(10.0);
    c.tickAt(10.1);
    EXPECT_EQ(c.animator.seq(), 5) << "late ticks skip frames";
    EXPECT_EQ(c.animator.displayCount(), 1);
}

TEST(Animator, BackwardRunStartsAtTheLastFrame) {
    Clocked c;
    FinishCounter finished(&c.animator);
    c.animator.setStep(-1);
    c.animator.start();
    // The last frame is in place before the first tick. After that the frame is 15 minus the
    // elapsed frames, so 0.02 s gives 14 and 0.30 s gives 0, which is held until 0.32.
    EXPECT_EQ(c.animator.seq(), 15);
    c.tickAt(0);
    EXPECT_EQ(c.animator.seq(), 15);
    c.tickAt(0.02);
    EXPECT_EQ(c.animator.seq(), 14);
    c.tickAt(0.30);
    EXPECT_EQ(c.animator.seq(), 0);
    EXPECT_TRUE(c.animator.isAnimating());
    c.tickAt(0.32);
    EXPECT_EQ(c.animator.seq(), 0);
    EXPECT_FALSE(c.animator.isAnimating());
    EXPECT_EQ(finished.count, 1);
}

TEST(Animator, StopPostsNothing) {
    Clocked c;
    FinishCounter finished(&c.animator);
    c.animator.start();
    c.tickAt(0);
    c.tickAt(0.1);
    c.animator.stop();
    // Ticks after stop() must have no effect, even the one at 1.0, well past the point where the
    // run would have ended and posted.
    c.tickAt(0.2);
    c.tickAt(1.0);
    EXPECT_FALSE(c.animator.isAnimating());
    EXPECT_FALSE(c.animator.timerRunning());
    EXPECT_EQ(finished.count, 0);
}

TEST(Animator, DrawLastFramePostsWithoutStopping) {
    Clocked c;
    FinishCounter finished(&c.animator);
    // Needs no start(). The step picks the end: 15 going forwards, 0 going backwards. Each call
    // posts once.
    c.animator.drawLastFrame();
    EXPECT_EQ(c.animator.seq(), 15);
    EXPECT_EQ(finished.count, 1);
    c.animator.setStep(-1);
    c.animator.drawLastFrame();
    EXPECT_EQ(c.animator.seq(), 0);
    EXPECT_EQ(finished.count, 2);
}

TEST(Animator, RepeatWrapsWithoutPosting) {
    Clocked c;
    FinishCounter finished(&c.animator);
    c.animator.setRepeat(true);
    c.animator.start();
    c.tickAt(0);
    c.tickAt(0.33);
    EXPECT_EQ(c.animator.seq(), 0);
    EXPECT_TRUE(c.animator.isAnimating());
    // The time past the end is not carried into the new cycle. Measured from this tick, 0.38 is
    // 0.04 s in, which is frame 2; measured from 0.32 it would be frame 3.
    c.tickAt(0.34);
    EXPECT_EQ(c.animator.seq(), 0) << "the next tick starts the cycle again";
    c.tickAt(0.38);
    EXPECT_EQ(c.animator.seq(), 2);
    EXPECT_EQ(finished.count, 0);
}

TEST(Animator, WithoutAFrameRateItJumpsToTheEnd) {
    double now = 0;
    Animator animator;
    animator.setClock([&] { return now; });
    animator.setImageByName("ModeScan-16");
    // With no frame rate there is no duration to time, so start() itself goes to the last frame
    // and posts, without a tick.
    animator.setFps(0);
    FinishCounter finished(&animator);
    animator.start();
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(animator.seq(), 15);
    EXPECT_EQ(finished.count, 1);
}

TEST(Animator, AMissingStripEndsAtOnceAndDrawsNothing) {
    Clocked c("NoSuchStrip-16");
    FinishCounter finished(&c.animator);
    EXPECT_EQ(c.animator.numOfFrames(), 0);
    EXPECT_TRUE(c.animator.currentImage().isNull());
    // A run with no frames still has to post once, so that an observer waiting for the end is not
    // left hanging.
    c.animator.start();
    c.tickAt(0);
    EXPECT_FALSE(c.animator.isAnimating());
    EXPECT_EQ(finished.count, 1);
    QImage target(10, 10, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    c.animator.draw(p);
    p.end();
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

TEST(Animator, AViewThatDiesMidRunIsNotTouched) {
    Clocked c;
    auto view = std::make_unique<QWidget>();
    c.animator.setView(view.get(), {0, 0, 96, 96});
    c.animator.start();
    c.tickAt(0);
    // Destroys the view between two ticks. The next tick and erase() would both reach for it, so
    // the animator must notice that it is gone.
    view.reset();
    c.tickAt(0.1);
    c.animator.erase();
    EXPECT_FALSE(c.animator.isVisible());
}

TEST(Animator, RunsOnTheEventLoopTimer) {
    // Each tick of the real timer advances the injected clock by 10 ms.
    double now = 0;
    Animator animator;
    animator.setClock([&] { return now += 0.01; });
    animator.setFps(50);
    animator.setImageByName("ModeBrowse-16");
    FinishCounter finished(&animator);
    animator.start();
    // The limit turns a run that does not end into a failed check instead of an endless loop.
    for (int i = 0; i < 1000 && animator.isAnimating(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(animator.seq(), 15);
    EXPECT_EQ(finished.count, 1);
}

TEST(Animator, DrawsTheCurrentFrameAtTheAreasCorner) {
    Clocked c;
    QWidget view;
    c.animator.setView(&view, {10, 20, 96, 96});
    c.animator.setStep(-1);
    // With step -1, reset() puts the animator on the last frame without starting a run, which is
    // why drawIfAnimating() refuses to draw while draw() does.
    c.animator.reset();
    QImage target(120, 130, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    EXPECT_FALSE(c.animator.drawIfAnimating(p));
    c.animator.draw(p);
    p.end();
    // The last frame is the on look: an accent tile.
    EXPECT_TRUE(qlr::test::near(target.pixelColor(10 + 48, 20 + 90), QColor(0x2F, 0x7F, 0xD1)));
    EXPECT_EQ(target.pixelColor(5, 5).alpha(), 0);
}

} // namespace
