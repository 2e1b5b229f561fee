/*
 * Drives the older button and view classes with synthetic mouse events and checks their visible
 * state: the name of the shown picture, the click count, the tracking rectangle, the title
 * position and the parent widget. A fixture writes plain coloured pictures whose names carry the
 * state, so a test can tell from the name which look was chosen. Most interaction tests first open
 * an active window, since a button in an inactive one shows its dimmed look. Drawing installs the
 * tracking rectangle and records the title's place, so those tests repaint before they read
 * either.
 */
#include "MFPMultiImageTextButton.h"
#include "MFPSubRightBox.h"
#include "NotificationCenter.h"
#include "UikitFixtures.h"
#include "mfpButton.h"
#include "mfpGuidanceView.h"
#include "mfpGuideView.h"
#include "mfpImageViewButton.h"
#include "mfpModeParentView.h"
#include "mfpPopUpButton.h"
#include "mfpSlider.h"
#include "mfpStaticTextButton.h"
#include "mfpTextField.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// "Big" has a picture for each look, while "Small" has only the normal and pushed ones. The folder
// is a member, so it is searched for as long as the test runs.
struct Older : ::testing::Test {
    qlr::test::ScopedPictureFolder folder;
    void SetUp() override {
        folder.addSolid("Big", 80, 24, Qt::red);
        folder.addSolid("Big_Pushed", 80, 24, Qt::blue);
        folder.addSolid("Big_Hilited", 80, 24, Qt::green);
        folder.addSolid("Big_Dimmed", 80, 24, Qt::gray);
        folder.addSolid("Small", 24, 24, Qt::red);
        folder.addSolid("Small_Pushed", 24, 24, Qt::blue);
    }

    // Builds a shown 80 by 24 button that belongs to the parent. A null counter leaves the action
    // unset; otherwise the action keeps the pointer, so the counter must still exist whenever the
    // button is clicked. Only the fourth title style is gray, which lets a test recognise it
    // later.
    mfpStaticTextButton* make(QWidget* parent, int* clicks) {
        auto* b = new mfpStaticTextButton(parent);
        b->setGeometry(10, 10, 80, 24);
        b->mSetImageSig("Big");
        const mfpTitleAttribs plain = mfpStaticTextButton::mMakeFontAttrib(12, false, Qt::black);
        b->mSetTitle("Scan", plain, plain, plain, mfpStaticTextButton::mMakeFontAttrib(12, false, Qt::gray));
        if (clicks)
            b->mSetAction([clicks](QObject*) { ++*clicks; });
        b->show();
        // Handles the pending show events, so that callers start from a button that has settled in
        // its window.
        QApplication::processEvents();
        return b;
    }
};

// The pushed look follows the pointer while the mouse button is down, and only a release inside
// counts. In the third case the picture goes from Big_Pushed to Big at (200, 100), back to
// Big_Pushed at (40, 12), and the release there gives one click.
TEST_F(Older, StaticTextButtonPressDragAndRelease) {
    qlr::test::ActiveWindow window;
    struct Case {
        const char* name;
        std::vector<QPoint> drags;
        QPoint release;
        int clicks;
        const char* pictureBeforeRelease;
    } cases[] = {
        {"click", {}, {40, 12}, 1, "Big_Pushed"},
        {"drag out, release outside", {{200, 100}}, {200, 100}, 0, "Big"},
        {"drag out and back in", {{200, 100}, {40, 12}}, {40, 12}, 1, "Big_Pushed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        mfpStaticTextButton* b = make(window.widget(), &clicks);
        ASSERT_TRUE(b->mKeyWindow);
        QTest::mousePress(b, Qt::LeftButton, {}, {40, 12});
        EXPECT_EQ(b->shownImageName(), "Big_Pushed");
        for (QPoint p : c.drags)
            QTest::mouseMove(b, p);
        EXPECT_EQ(b->shownImageName(), c.pictureBeforeRelease);
        QTest::mouseRelease(b, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(b->mMouseDownStart);
        // Only the pushed look is ruled out, since the pointer may still be over the button and
        // the hover picture is then as valid as the normal one.
        EXPECT_NE(b->shownImageName(), "Big_Pushed");
        // Removes the button before its counter goes out of scope and before the next case puts
        // another one in the same place.
        delete b;
    }
}

TEST_F(Older, StaticTextButtonClickRectangle) {
    qlr::test::ActiveWindow window;
    int clicks = 0;
    mfpStaticTextButton* b = make(window.widget(), &clicks);
    // The rectangle is installed by drawing, so a synchronous repaint must come before the tag is
    // read.
    b->repaint();
    EXPECT_NE(b->mTrackingTag, 0);
    EXPECT_EQ(b->mTrackingR, QRectF(0, 0, 80, 24));
    // Narrows the clickable part to the left half. The point (60, 12) is then still on the button
    // but outside the rectangle, while (20, 12) is inside both.
    b->mAddTrackingRectEx({0, 0, 40, 24});
    b->repaint();
    EXPECT_EQ(b->mTrackingR, QRectF(0, 0, 40, 24)) << "kept while the button stays in place";
    QTest::mouseClick(b, Qt::LeftButton, {}, {60, 12});
    EXPECT_EQ(clicks, 0) << "a press outside the click rectangle does not count";
    QTest::mouseClick(b, Qt::LeftButton, {}, {20, 12});
    EXPECT_EQ(clicks, 1);
    b->move(20, 20);
    EXPECT_EQ(b->mTrackingTag, 0) << "moving removes the rectangle";
    b->repaint();
    EXPECT_EQ(b->mTrackingR, QRectF(0, 0, 80, 24)) << "the next drawing installs it over the bounds";
}

// The test never moves the button itself. Resizing the box is enough to drop its rectangle, and
// the tag stays 0 until the next drawing installs a new one.
TEST_F(Older, RightSubViewButtonRenewsItsRectangleWhenTheBoxResizes) {
    qlr::test::ActiveWindow window;
    auto* box = new MFPSubRightBox(window.widget());
    box->setGeometry(0, 0, 200, 100);
    box->show();
    auto* b = new MFPRightSubViewTextButton(box);
    b->setGeometry(10, 10, 80, 24);
    b->show();
    b->repaint();
    ASSERT_NE(b->mTrackingTag, 0);
    box->resize(180, 100);
    EXPECT_EQ(b->mTrackingTag, 0);
    b->repaint();
    EXPECT_NE(b->mTrackingTag, 0);
}

// The four actions are noted by their position in the call. Moving in runs 2, the whole click runs
// only 0, and moving out runs 3, which gives {2, 0, 3}. An index outside the four, such as 7, runs
// nothing.
TEST_F(Older, StaticTextButtonTrackingActions) {
    qlr::test::ActiveWindow window;
    mfpStaticTextButton* b = make(window.widget(), nullptr);
    std::vector<int> seen;
    auto note = [&seen](int i) { return [&seen, i](QObject*) { seen.push_back(i); }; };
    b->mSetMouseTrackingAction(note(0), note(1), note(2), note(3));
    QTest::mouseMove(b, {40, 12});
    EXPECT_EQ(b->shownImageName(), "Big_Hilited");
    QTest::mouseClick(b, Qt::LeftButton, {}, {40, 12});
    QTest::mouseMove(window.widget(), {250, 150});
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 3}));
    b->mDoMouseTrackingAction(7);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Older, StaticTextButtonToggleFlipsBeforeTheAction) {
    qlr::test::ActiveWindow window;
    mfpStaticTextButton* b = make(window.widget(), nullptr);
    std::vector<bool> seen;
    b->mSetAction([&seen, b](QObject* sender) {
        EXPECT_EQ(sender, b);
        seen.push_back(b->mGetButtonTogglePushed());
    });
    b->mSetToggleMode(true, "Big_Dimmed");
    QTest::mouseClick(b, Qt::LeftButton, {}, {40, 12});
    QTest::mouseClick(b, Qt::LeftButton, {}, {40, 12});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Takes the pointer off the button first, because a hovered button that is on shows its hover
    // picture instead of the pushed one.
    QTest::mouseMove(window.widget(), {250, 150});
    b->mSetButtonTogglePushed(true);
    EXPECT_EQ(b->shownImageName(), "Big_Pushed");
    QTest::mouseMove(b, {40, 12});
    EXPECT_EQ(b->shownImageName(), "Big_Dimmed") << "the hover picture while on";
}

// A disabled button ignores clicks and hovering, and disabling it twice changes nothing. Enabling
// must leave it visible under the same parent as before.
TEST_F(Older, StaticTextButtonEnabling) {
    qlr::test::ActiveWindow window;
    int clicks = 0;
    mfpStaticTextButton* b = make(window.widget(), &clicks);
    b->mSetEnabledLL(false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->shownImageName(), "Big_Dimmed");
    QTest::mouseClick(b, Qt::LeftButton, {}, {40, 12});
    QTest::mouseMove(b, {41, 12});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->shownImageName(), "Big_Dimmed");
    b->mSetEnabledLL(false);
    EXPECT_EQ(b->shownImageName(), "Big_Dimmed");
    b->mSetEnabledLL(true);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->parentWidget(), window.widget()) << "re-added to its parent";
    EXPECT_TRUE(b->mIsVisible());

    // This button has no parent and is never shown. mSetEnabled therefore does nothing, while
    // mSetEnabledLL changes the state and the picture regardless.
    mfpStaticTextButton loose;
    loose.mSetImageSig("Big");
    loose.mSetEnabled(false);
    EXPECT_TRUE(loose.isEnabled()) << "a button that cannot draw is left alone";
    loose.mSetEnabledLL(false);
    EXPECT_FALSE(loose.isEnabled());
    EXPECT_EQ(loose.shownImageName(), "Big_Dimmed");
}

TEST_F(Older, StaticTextButtonInAnInactiveWindow) {
    qlr::test::ActiveWindow window;
    mfpStaticTextButton* b = make(window.widget(), nullptr);
    // Must come after the button is made, because it takes the active state away from the window
    // that holds the button.
    qlr::test::OtherActiveWindow other;
    EXPECT_FALSE(b->mKeyWindow);
    EXPECT_EQ(b->shownImageName(), "Big_Dimmed");
    // The title style is recorded while drawing, so it can be read only after a repaint that
    // follows the change of window.
    b->repaint();
    ASSERT_TRUE(b->lastTitleAttribs());
    EXPECT_EQ(b->lastTitleAttribs()->color, QColor(Qt::gray));
    b->mSetStdImage();
    EXPECT_EQ(b->shownImageName(), "Big_Dimmed") << "no look change until the window is active";
}

TEST_F(Older, StaticTextButtonTitlePlacement) {
    qlr::test::ActiveWindow window;
    mfpStaticTextButton* b = make(window.widget(), nullptr);
    b->mSetLeftAlignOffset(6);
    b->mSetHiliteTextOffset(2);
    b->repaint();
    const QRectF rest = b->lastTitleRect();
    EXPECT_EQ(rest.x(), 6);
    EXPECT_NEAR(rest.center().y(), 12, 0.01) << "vertically centred";
    b->mSetTopAlignOffset(3);
    b->repaint();
    EXPECT_EQ(b->lastTitleRect(), rest.translated(0, -3)) << "a positive top offset moves it up";
    // Clears the top offset so that the hover shift is measured alone against the resting place.
    b->mSetTopAlignOffset(0);
    QTest::mouseMove(b, {40, 12});
    b->repaint();
    EXPECT_EQ(b->lastTitleRect(), rest.translated(-2, -2)) << "hover moves it left and up";
    // The pressed shift replaces the hover shift and is not added to it: the title ends at (+1,
    // +1) from rest, not at (-1, -1).
    QTest::mousePress(b, Qt::LeftButton, {}, {40, 12});
    b->repaint();
    EXPECT_EQ(b->lastTitleRect(), rest.translated(1, 1)) << "pressing moves it right and down by the stroke";
    QTest::mouseRelease(b, Qt::LeftButton, {}, {40, 12});
}

// Hiding takes the widget out of its parent, and showing puts it back. The widget has to remember
// that parent, and a second hide must not replace the memory with the null parent it has by then.
TEST_F(Older, HideAndShowActOnlyOnAChange) {
    auto parent = std::make_unique<QWidget>();
    QPointer<mfpStaticTextButton> b = new mfpStaticTextButton(parent.get());
    b->setGeometry(5, 6, 40, 20);
    b->mHide();
    b->mHide();
    EXPECT_EQ(b->parentWidget(), nullptr);
    EXPECT_FALSE(b->mIsVisible());
    b->mShow();
    b->mShow();
    EXPECT_EQ(b->parentWidget(), parent.get());
    EXPECT_EQ(b->geometry(), QRect(5, 6, 40, 20));
    EXPECT_TRUE(b->mIsVisible());
    b->mHide();
    // The hidden button is no longer a child, so Qt's deletion of children does not reach it. The
    // button itself must follow the remembered parent, or it would leak; the QPointer turns null
    // when it is deleted.
    parent.reset();
    EXPECT_TRUE(b.isNull()) << "a hidden button goes with the parent it would return to";

    auto parent2 = std::make_unique<QWidget>();
    QPointer<mfpImageViewButton> v = new mfpImageViewButton(parent2.get());
    v->mHide();
    v->mHide();
    EXPECT_EQ(v->mSavedSuperview(), parent2.get()) << "a second hide keeps the parent";
    // Showing it again also gives the view an owner, so it is deleted together with parent2.
    v->mShow();
    EXPECT_EQ(v->parentWidget(), parent2.get());
}

TEST_F(Older, ShowableViews) {
    QWidget parent;
    auto* mode = new mfpModeParentView(&parent);
    auto* guidance = new mfpGuidanceView(&parent);
    auto* guide = new mfpGuideView(&parent);
    auto* simple = new mfpSimpleImageView(&parent);
    auto* button = new mfpButton("Start", &parent);
    auto* popup = new mfpPopUpButton(&parent);
    auto* field = new mfpTextField(&parent);
    auto* slider = new mfpSlider(&parent);
    std::vector<std::pair<const char*, QWidget*>> views = {
        {"mode", mode},     {"guidance", guidance}, {"guide", guide}, {"simple", simple},
        {"button", button}, {"popup", popup},       {"field", field}, {"slider", slider}};
    // Never hidden: showing adds nothing and keeps the parent.
    mode->mShow();
    guidance->mShow();
    guide->mShow();
    button->mShow();
    for (auto& [name, w] : views) {
        SCOPED_TRACE(name);
        EXPECT_EQ(w->parentWidget(), &parent);
    }
    EXPECT_TRUE(button->mIsVisible());
    // A hidden widget has no parent, so these three must be shown again before the test ends for
    // the parent to delete them.
    field->mHide();
    slider->mHide();
    popup->mHide();
    EXPECT_EQ(field->parentWidget(), nullptr);
    EXPECT_FALSE(field->mIsVisible());
    field->mShow();
    slider->mShow();
    popup->mShow();
    EXPECT_EQ(field->parentWidget(), &parent);
    EXPECT_EQ(slider->parentWidget(), &parent);
    EXPECT_EQ(popup->parentWidget(), &parent);

    mode->resize(20, 20);
    // grab() renders the view even though the parent window is never shown. The middle pixel
    // stands for the plain background.
    EXPECT_EQ(mode->grab().toImage().pixelColor(10, 10), QColor(0xE7, 0xEA, 0xEF));
    guidance->resize(20, 20);
    EXPECT_EQ(guidance->grab().toImage().pixelColor(10, 10), QColor(0xE7, 0xEA, 0xEF));

    guide->resize(20, 20);
    QTest::mousePress(guide, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(guide->mMouseDownStart);
    QTest::mouseRelease(guide, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(guide->mMouseDownStart);
}

TEST_F(Older, PopUpItemsByTag) {
    mfpPopUpButton popup;
    EXPECT_EQ(popup.tagOfSelectedItem(), -1);
    popup.addItemWithTitle("Colour", 10);
    popup.addItemWithTitle("Gray", 20);
    popup.addItemWithTitle("Black & white", 30);
    EXPECT_TRUE(popup.selectItemWithTag(30));
    EXPECT_EQ(popup.tagOfSelectedItem(), 30);
    // An unknown tag is reported as false and must leave the earlier selection, 30, in place.
    EXPECT_FALSE(popup.selectItemWithTag(99));
    EXPECT_EQ(popup.tagOfSelectedItem(), 30);
}

// A code of 1000 or more means bold, with the rest as the point size: 1012 gives bold 12. A size
// that is not accepted becomes 12, as 8, 16 and 2000 (bold, rest 1000) show. Equal arguments
// return the same object, so callers share it.
TEST_F(Older, SharedFontAttributes) {
    struct Case {
        int code;
        int size;
        bool bold;
    } cases[] = {{9, 9, false},    {13, 13, false}, {8, 12, false},  {16, 12, false},
                 {1012, 12, true}, {1009, 9, true}, {2000, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const mfpTitleAttribs& a = mfpStaticTextButton::mGetFontAttrib(c.code, false);
        EXPECT_EQ(a.font.pointSize(), c.size);
        EXPECT_EQ(a.font.bold(), c.bold);
        EXPECT_EQ(a.color, QColor(Qt::black));
        EXPECT_EQ(&a, &mfpStaticTextButton::mGetFontAttrib(c.code, false)) << "made once";
        EXPECT_EQ(mfpStaticTextButton::mGetFontAttrib(c.code, true).color, QColor(Qt::gray));
    }
}

TEST_F(Older, ImageViewButton) {
    qlr::test::ActiveWindow window;
    auto* b = new mfpImageViewButton(window.widget());
    b->setGeometry(10, 10, 24, 24);
    b->mSetImage("Small", "Small_Pushed", QString(), QString());
    // A null name means "leave as it is", so a caller can change one picture without repeating the
    // others.
    b->mSetImage(QString(), QString(), "Small_Pushed", QString());
    EXPECT_EQ(b->mStdImageName, "Small") << "absent names keep the old ones";
    b->show();
    int clicks = 0;
    std::vector<int> seen;
    auto note = [&seen](int i) { return [&seen, i](QObject*) { seen.push_back(i); }; };
    b->mSetMouseTrackingAction(note(0), note(1), note(2), note(3));
    b->mSetAction([&clicks](QObject*) { ++clicks; });
    QTest::mouseMove(b, {12, 12});
    QTest::mousePress(b, Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(b->shownImageName(), "Small_Pushed");
    QTest::mouseRelease(b, Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->shownImageName(), "Small");
    QTest::mousePress(b, Qt::LeftButton, {}, {12, 12});
    QTest::mouseMove(b, {100, 100});
    QTest::mouseRelease(b, Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(clicks, 1) << "released outside";
    // Moving in gives 2, and the two presses with their releases give 0 and 1 each. The second
    // release lies outside: it still runs action 1 but does not count as a click.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1, 0, 1}));
}

// The switch width has a dead spot so that the look does not flip back and forth at the limit:
// below 150 the button turns small, above 150 it turns large, and at exactly 150 it keeps what it
// has. That is why 150 is large in the first step but small after 149.
TEST_F(Older, MultiImageButtonSwitchesSetsByTheSubViewWidth) {
    qlr::test::ActiveWindow window({400, 200});
    auto* box = new MFPSubRightBox(window.widget());
    box->setGeometry(0, 0, 300, 100);
    box->show();
    auto* b = new MFPMultiImageTextButton(box);
    b->move(10, 10);
    b->mSetImageSig("Big");
    b->mSetTitle("Zoom", mfpStaticTextButton::mMakeFontAttrib(12, false, Qt::black), {}, {}, {});
    b->resize(80, 24);
    b->show();
    b->setMultiImage("Small", 150);
    EXPECT_TRUE(b->isLargeMode());
    struct Step {
        int width;
        bool large;
        QSize size;
        const char* title;
    } steps[] = {
        {150, true, {80, 24}, "Zoom"}, // exactly the switch width keeps the mode
        {149, false, {24, 24}, ""},    {150, false, {24, 24}, ""},
        {151, true, {80, 24}, "Zoom"}, {300, true, {80, 24}, "Zoom"},
    };
    // The steps share one button and depend on their order, since the result at 150 comes from the
    // step before.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.width);
        box->resize(s.width, 100);
        EXPECT_EQ(b->isLargeMode(), s.large);
        EXPECT_EQ(b->size(), s.size);
        EXPECT_EQ(b->title(), QString(s.title));
        EXPECT_EQ(b->mStdImageName, s.large ? "Big" : "Small");
    }
}

TEST_F(Older, SubRightBoxAnnouncesFrameChanges) {
    QObject context;
    int posts = 0;
    qlr::test::ActiveWindow window;
    auto* boxp = new MFPSubRightBox(window.widget());
    boxp->show();
    MFPSubRightBox& box = *boxp;
    qlr::NotificationCenter::defaultCenter().addObserver(
        "MFPRightSubViewReized", &box, [&posts](qlr::Notification&) { ++posts; }, &context);
    box.resize(100, 50);
    box.resize(120, 50);
    box.move(5, 5);
    // Two resizes and one move make at least three posts. More are accepted, as showing and layout
    // may change the frame too.
    EXPECT_GE(posts, 3);
}

} // namespace
