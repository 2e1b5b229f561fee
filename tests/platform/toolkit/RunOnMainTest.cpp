/*
 * Checks that qlr::runOnMain runs work inline on the main thread, and that a worker's work reaches
 * that thread through its event loop.
 */
#include "RunOnMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(RunOnMain, CallsDirectlyOnTheMainThread) {
    bool ran = false;
    qlr::runOnMain([&] { ran = true; }, false);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(qlr::isMainThread());
}

TEST(RunOnMain, WorkerWaitsForTheMainThread) {
    std::atomic<bool> onMain{false};
    std::atomic<bool> done{false};
    QEventLoop loop;
    std::thread worker([&] {
        EXPECT_FALSE(qlr::isMainThread());
        qlr::runOnMain([&] { onMain = QThread::currentThread() == qApp->thread(); }, true);
        // With wait, the work has run before runOnMain returns.
        EXPECT_TRUE(onMain.load());
        qlr::runOnMain(
            [&] {
                done = true;
                loop.quit();
            },
            false);
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // Has to come before the join: the worker's waiting call needs this thread to process events,
    // so joining first would block both.
    loop.exec();
    worker.join();
    EXPECT_TRUE(done.load());
}
