/*
 * Drives a progress sheet through whole runs and checks what its panel shows and what its calls
 * answer. In a usual run mInit sets the prompt and range, begin shows the panel on the window,
 * mProgress or mSetValue moves the bar, and endSheet hides the panel and hands its code to
 * mAct_End. The answer of mProgress, mSetValue and mIdle is the continue flag, which turns false
 * once the break button or Escape was pressed. The sheet object can outlive its panel, so widgets
 * are looked up by name at each use.
 */
#include "MessageTable.h"
#include "SheetSupport.h"
#include "mfpProgressSheetDelegate.h"

#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class ProgressSheet : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no flag, range or timer carries over. The
    // table is already installed by the member below; asking again must still answer true, and a
    // false here fails the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(qlr::installMessageTable());
        window.resize(600, 400);
        window.show();
    }
    // A pointer kept from an earlier call would dangle once the window under the panel has been
    // destroyed, so the lookups here start from mGetDialog each time.
    QProgressBar* bar() { return sheet.mGetDialog()->findChild<QProgressBar*>("mProgressBar"); }
    QPushButton* breakButton() { return sheet.mGetDialog()->findChild<QPushButton*>("mBreakButton"); }
    QLabel* field(const char* name) { return sheet.mGetDialog()->findChild<QLabel*>(name); }
    void begin() {
        qlr::beginSheet(sheet.mGetDialog(), &window,
                        [this](int code) { sheet.mAct_End(sheet.mGetDialog(), code, nullptr); });
    }

    // Members are initialised in order of declaration, so this one must stay above sheet.
    // Destruction runs backwards: sheet goes before the window its panel may still be a child of.
    bool tableInstalled = qlr::installMessageTable(); // before the sheet loads its texts
    QMainWindow window;
    mfpProgressSheetDelegate sheet;
};

TEST_F(ProgressSheet, LoadsItsPanelAndRegistersItself) {
    EXPECT_EQ(mfpProgressSheetDelegate::currentSheetDelegate(), &sheet);
    EXPECT_EQ(breakButton()->text(), qlr::messageText("IDS_READ1_MSG_42"));
    // messageText can answer with the key itself when it finds no text, and then both sides above
    // could agree on the key. The literal rules that out.
    EXPECT_EQ(breakButton()->text(), "Cancel");
    EXPECT_TRUE(field("mProgress_MSG")->text().isEmpty());
    EXPECT_FALSE(sheet.mGetDialog()->isVisible());
}

TEST_F(ProgressSheet, BarStopsAtItsMaximumAndNeverMovesBack) {
    sheet.mInit("Saving", 0, 4, 0);
    begin();
    EXPECT_TRUE(sheet.mGetDialog()->isVisible());
    EXPECT_EQ(sheet.mGetDialog()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.mGetDialog()->parentWidget(), &window);
    EXPECT_EQ(field("mProgress_MSG")->text(), "Saving");
    // Seven single steps against a maximum of 4: the value follows 1, 2, 3, 4 and then stays.
    // mProgress still answers true, so a full bar does not count as a break.
    const int expected[] = {1, 2, 3, 4, 4, 4, 4};
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(sheet.mProgress(1));
        EXPECT_EQ(bar()->value(), expected[step]);
    }
    EXPECT_EQ(bar()->value(), 4);
    EXPECT_TRUE(sheet.mSetValue(2)); // below the current value: unchanged, still the continue flag
    EXPECT_EQ(bar()->value(), 4);
    qlr::endSheet(sheet.mGetDialog());
    EXPECT_FALSE(sheet.mGetDialog()->isVisible());
}

TEST_F(ProgressSheet, SetValueTable) {
    struct Case {
        int mini, max, current, value, shown;
    };
    // In the range 0 to 10 from 3, the value 5 moves the bar, 3 and 1 leave it, and 11 is cut to
    // 10. In 2 to 6, 100 ends at 6.
    const Case cases[] = {
        {0, 10, 3, 5, 5}, {0, 10, 3, 3, 3}, {0, 10, 3, 1, 3}, {0, 10, 3, 11, 10}, {2, 6, 2, 100, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.value);
        // The bar moves forward only within a run. mInit may set it back, which the later rows
        // need: the last one starts at 2 after the bar stood at 10.
        sheet.mInit("x", c.mini, c.max, c.current);
        EXPECT_TRUE(sheet.mSetValue(c.value));
        EXPECT_EQ(bar()->value(), c.shown);
    }
}

TEST_F(ProgressSheet, BreakButtonReachesTheOperationUntilTheNextRun) {
    sheet.mInit("Copying", 0, 9, 0);
    begin();
    EXPECT_TRUE(sheet.mProgress(1));
    QTest::mouseClick(breakButton(), Qt::LeftButton);
    // One click is remembered and reported by all three calls, so an operation may poll whichever
    // suits it.
    EXPECT_FALSE(sheet.mProgress(1));
    EXPECT_FALSE(sheet.mSetValue(5));
    EXPECT_FALSE(sheet.mIdle());
    qlr::endSheet(sheet.mGetDialog());

    // mInit clears the break; otherwise the second run would stop at its first step.
    sheet.mInit("Copying", 0, 9, 0);
    EXPECT_TRUE(sheet.mProgress(1));
}

TEST_F(ProgressSheet, EscapeBreaksAndDoesNotCloseThePanel) {
    sheet.mInit("Saving", 0, 3, 0);
    begin();
    // Sending the key straight to the dialog makes the test independent of keyboard focus. QDialog
    // by itself answers Escape with reject, which would hide the panel while the operation still
    // runs.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(sheet.mGetDialog(), &escape);
    EXPECT_TRUE(sheet.mGetDialog()->isVisible());
    EXPECT_FALSE(sheet.mProgress(1));
    qlr::endSheet(sheet.mGetDialog());
}

TEST_F(ProgressSheet, TimerRefreshesWhileTheEventLoopRuns) {
    sheet.mInit("Saving", 0, 4, 0);
    begin();
    auto* timer = sheet.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    // A new run replaces the timer.
    sheet.mInit("Saving", 0, 4, 0);
    // An object given to deleteLater is freed only when this event is delivered. The count below
    // looks at active timers, so it holds whether or not the old timer is still a child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto timers = sheet.findChildren<QTimer*>();
    int active = 0;
    for (QTimer* t : timers)
        active += t->isActive() ? 1 : 0;
    EXPECT_EQ(active, 1);
    // A tick keeps the value and answers the continue flag.
    QEventLoop loop;
    // The loop ends at the first timeout of this timer, so it has to be the running one; with a
    // stopped timer exec would never return.
    QObject::connect(sheet.findChildren<QTimer*>().back(), &QTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(bar()->value(), 0);
    qlr::endSheet(sheet.mGetDialog());
    for (QTimer* t : sheet.findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive());
}

TEST_F(ProgressSheet, LongSubPromptsAreShortenedToTheField) {
    sheet.mInit("Saving", 0, 1, 0);
    const QString folder = "/home/user/Pictures/" + QString(40, 'a') + "/" + QString(40, 'b') + "/2026_12_18";
    sheet.mSetSubPrompt1(folder);
    sheet.mSetSubPrompt2("IMG_0001.jpg");
    QLabel* first = field("mProgress_SUBMSG1");
    // This is the single ellipsis character, unrelated to the year in the folder name. Together
    // with the next two checks it shows that the cut lies in the middle, leaving both the start
    // and the last folder readable.
    EXPECT_TRUE(first->text().contains(QChar(0x2026)));
    EXPECT_TRUE(first->text().startsWith("/home"));
    EXPECT_TRUE(first->text().endsWith("2026_12_18"));
    EXPECT_LE(QFontMetrics(first->font()).horizontalAdvance(first->text()), first->minimumWidth());
    EXPECT_EQ(field("mProgress_SUBMSG2")->text(), "IMG_0001.jpg");
    // mInit also empties the sub prompts, so a new run shows no file of the previous one.
    sheet.mInit("Next", 0, 1, 0);
    EXPECT_TRUE(first->text().isEmpty());
}

TEST_F(ProgressSheet, CopyAndHiddenModes) {
    sheet.mInit("Copying", 0, 5, 2);
    begin();
    sheet.mSetCopyProgress(true);
    EXPECT_FALSE(breakButton()->isVisible());
    // A QProgressBar with minimum and maximum both 0 has no value to show, so the true state must
    // be kept apart from it: start 2 plus one step in copy mode comes back as 3 of 5.
    EXPECT_EQ(bar()->maximum(), 0); // busy indicator
    EXPECT_TRUE(sheet.mProgress(1));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(sheet.mGetDialog(), &escape); // a copy cannot be broken
    // A step of 0 asks for the continue flag without moving the value.
    EXPECT_TRUE(sheet.mProgress(0));
    EXPECT_TRUE(sheet.mGetDialog()->isVisible());
    sheet.mSetCopyProgress(false);
    EXPECT_TRUE(breakButton()->isVisible());
    EXPECT_EQ(bar()->maximum(), 5);
    EXPECT_EQ(bar()->value(), 3);

    sheet.mHideProgress(true);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(breakButton()->isVisible());
    sheet.mHideProgress(false);
    EXPECT_TRUE(bar()->isVisible());
    qlr::endSheet(sheet.mGetDialog());
}

TEST_F(ProgressSheet, WithoutAWindowThePanelIsApplicationModal) {
    sheet.mInit("Saving", 0, 1, 0);
    // Neither endSheet call passes -1, so this value would show that the callback never ran.
    int ended = -1;
    qlr::beginSheet(sheet.mGetDialog(), nullptr, [&](int code) {
        ended = code;
        sheet.mAct_End(sheet.mGetDialog(), code, nullptr);
    });
    EXPECT_TRUE(sheet.mGetDialog()->isVisible());
    EXPECT_EQ(sheet.mGetDialog()->windowModality(), Qt::ApplicationModal);
    qlr::endSheet(sheet.mGetDialog(), 3);
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(sheet.mGetDialog()->isVisible());
    qlr::endSheet(sheet.mGetDialog(), 4); // ending twice changes nothing
    EXPECT_EQ(ended, 3);
}

TEST_F(ProgressSheet, PanelOutlivesTheWindowItWasShownOn) {
    {
        QMainWindow other;
        other.show();
        sheet.mInit("Saving", 0, 1, 0);
        qlr::beginSheet(sheet.mGetDialog(), &other,
                        [this](int code) { sheet.mAct_End(sheet.mGetDialog(), code, nullptr); });
        // Ending the sheet must release the panel from its parent. A QObject deletes its children,
        // so the panel would otherwise die with the window at the closing brace.
        qlr::endSheet(sheet.mGetDialog());
    }
    ASSERT_NE(sheet.mGetDialog(), nullptr);
    EXPECT_EQ(sheet.mGetDialog()->parentWidget(), nullptr);
}

TEST_F(ProgressSheet, WindowClosedUnderARunningSheetLeavesAWorkingPanel) {
    auto* other = new QMainWindow;
    other->show();
    sheet.mInit("Saving", 0, 4, 0);
    qlr::beginSheet(sheet.mGetDialog(), other,
                    [this](int code) { sheet.mAct_End(sheet.mGetDialog(), code, nullptr); });
    ASSERT_TRUE(sheet.mGetDialog()->isVisible());
    delete other; // takes the panel, its child, with it

    // The operation goes on reporting and ends its run as usual.
    EXPECT_TRUE(sheet.mProgress(1));
    // The labels, bar and button that these calls address were deleted with the window, so each
    // call has to cope with their absence. Nobody pressed break, so the flag stays true.
    sheet.mSetPrompt("Saving");
    sheet.mSetSubPrompt1("a.jpg");
    sheet.mSetSubPrompt2("b.jpg");
    sheet.mHideProgress(false);
    sheet.mSetCopyProgress(false);
    EXPECT_TRUE(sheet.mIdle());
    sheet.mAct_End(sheet.mGetDialog(), 0, nullptr);

    // The next run gets a whole panel.
    ASSERT_NE(sheet.mGetDialog(), nullptr);
    sheet.mInit("Printing", 0, 4, 0);
    begin();
    EXPECT_TRUE(sheet.mGetDialog()->isVisible());
    EXPECT_EQ(field("mProgress_MSG")->text(), "Printing");
    EXPECT_EQ(breakButton()->text(), "Cancel");
    // A single jump of 7 is cut to 4, so the new panel's bar has the range from mInit.
    sheet.mProgress(7);
    EXPECT_EQ(bar()->value(), 4);
    qlr::endSheet(sheet.mGetDialog());
    EXPECT_FALSE(sheet.mGetDialog()->isVisible());
}

} // namespace
