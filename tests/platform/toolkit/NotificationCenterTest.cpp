/*
 * Checks who receives a posted notification: observers match by name and optionally by sender, and
 * can answer by changing userInfo, which post returns. It also checks that observers which are
 * removed, or whose context object is gone, stay silent.
 */
#include "NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

using qlr::Notification;
using qlr::NotificationCenter;

// The first post, from a, reaches both Scan observers and turns 41 into 42. The second, from b,
// reaches just the one without a sender, so any ends at 2 and fromA at 1.
TEST(NotificationCenter, DeliversByNameAndSenderAndLetsObserversAnswer) {
    NotificationCenter center;
    QObject a, b;
    int any = 0, fromA = 0;
    center.addObserver("Scan", nullptr, [&](Notification&) { ++any; });
    center.addObserver("Scan", &a, [&](Notification& n) {
        ++fromA;
        n.userInfo["answer"] = n.userInfo.value("question").toInt() + 1;
    });
    center.addObserver("Other", nullptr, [&](Notification&) { ADD_FAILURE(); });

    const QVariantMap reply = center.post("Scan", &a, {{"question", 41}});
    center.post("Scan", &b);
    EXPECT_EQ(any, 2);
    EXPECT_EQ(fromA, 1);
    EXPECT_EQ(reply.value("answer").toInt(), 42);
}

TEST(NotificationCenter, RemovedAndDestroyedObserversAreNotCalled) {
    NotificationCenter center;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    center.addObserver(
        "N", nullptr, [&](Notification&) { ++calls; }, context.get());
    const auto token = center.addObserver("N", nullptr, [&](Notification&) { ++calls; });
    // An observer that removes another during the same post: the removed one is skipped.
    NotificationCenter::Token later = 0;
    // The token is captured by reference because it is assigned on the next line. This observer
    // must be added first so that it runs before the one it removes.
    center.addObserver("N", nullptr, [&](Notification&) { center.removeObserver(later); });
    later = center.addObserver("N", nullptr, [&](Notification&) { ADD_FAILURE(); });

    center.post("N");
    EXPECT_EQ(calls, 2);
    // Destroying the context is enough to end that observer, while the other needs its token.
    context.reset();
    center.removeObserver(token);
    center.post("N");
    EXPECT_EQ(calls, 2);
}
