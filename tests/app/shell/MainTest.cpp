/*
 * Runs mfpMain inside the test process and checks its return value: once with a launch handler
 * that ends the event loop itself, once without a handler, where the start returns 1.
 */
#include "mfpMain.h"

#include "MFPGlobal.h"
#include "ShellHooks.h"
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Main, RunsTheEventLoopAfterTheLaunchAnalysis) {
    qlr::test::ShellState state;
    int modeSeen = -1;
    qlr::ShellHooks::setLaunchHandler([&] {
        modeSeen = gMFPGlobal.LaunchMode;
        // QCoreApplication::exit() has no effect before the loop runs, so the zero timer defers it
        // until then.
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    const char* argv[] = {"quillora", "qlrfolder:/srv/scans", "parentPid:12"};
    EXPECT_EQ(mfpMain(3, argv, nullptr), 7);
    EXPECT_EQ(modeSeen, 2);
    EXPECT_EQ(gMFPGlobal.LaunchFolderPath, "/srv/scans");
    // The handler captures modeSeen by reference, so it must be gone before this scope ends.
    qlr::ShellHooks::setLaunchHandler({});
}

TEST(Main, WithoutTheApplicationDelegateTheStartStops) {
    qlr::test::ShellState state;
    const char* argv[] = {"quillora"};
    EXPECT_EQ(mfpMain(1, argv, nullptr), 1);
    EXPECT_EQ(gMFPGlobal.OpenMainWindow, 1); // the analysis ran
}

} // namespace
