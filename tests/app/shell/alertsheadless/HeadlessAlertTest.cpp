/*
 * Checks that alerts which ask a question answer no when the process has no application object, or
 * only a core one without widgets.
 */
#include "MFPAlertPanel.h"
#include "MessageTable.h"
#include "mfpAlert.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(HeadlessAlerts, AnswerNoWithoutAnApplication) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(qlr::installMessageTable());
    EXPECT_EQ(qlr::messageText("IDS_ERROR4_MSG_7"), "IDS_ERROR4_MSG_7");
    EXPECT_FALSE(mfp_Alert_StdOkCancelAlert_ResStr(2, "IDS_ERROR4_MSG_7"));
    EXPECT_FALSE(mfp_Alert_StdYesNoAlert_NSStr(1, "Replace it?"));
    mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR4_MSG_7");
    mfp_Alert_ForWriteFile(-34);
    // The optional tells an answer of false from no answer. The callback must run before the call
    // returns, since no event loop is there to deliver it later.
    std::optional<bool> answer;
    EXPECT_EQ(mfp_Alert_StdOkCancelAlertSheet_NSStr(nullptr, 1, "Go on?", {}, [&](bool b) { answer = b; }),
              nullptr);
    EXPECT_EQ(answer, false);
}

TEST(HeadlessAlerts, AnswerNoWithACoreApplicationOnly) {
    int argc = 1;
    // QCoreApplication keeps using argc and argv, so both are declared before it and outlive it.
    char name[] = "headless";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_TRUE(qlr::installMessageTable());
    EXPECT_EQ(qlr::messageText("IDS_READ1_MSG_41"), "OK");
    EXPECT_FALSE(mfp_Alert_StdOkCancelAlert_ResStr(2, "IDS_ERROR4_MSG_7"));
    EXPECT_FALSE(MFPAlertPanel::sharedPanel()->runAlertWithMessage("m", "", "OK", "", "", 1, nullptr));
}

} // namespace
