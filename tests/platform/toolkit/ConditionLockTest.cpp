/*
 * Checks a lock that carries an integer condition, which a thread can wait for while taking the
 * lock and change while releasing it.
 */
#include "ConditionLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace std::chrono_literals;

// Main releases with 1, which admits the worker, and the worker releases with 2, which admits main
// again. The order is therefore 1, 2, 3 whichever thread starts first.
TEST(ConditionLock, WaitsForTheWantedCondition) {
    qlr::ConditionLock lock(0);
    std::vector<int> order;
    std::thread worker([&] {
        lock.lockWhenCondition(1);
        order.push_back(2);
        lock.unlockWithCondition(2);
    });
    lock.lock();
    order.push_back(1);
    lock.unlockWithCondition(1);
    lock.lockWhenCondition(2);
    order.push_back(3);
    lock.unlockWithCondition(0);
    worker.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lock.condition(), 0);
}

TEST(ConditionLock, TryAndTimeoutForms) {
    qlr::ConditionLock lock(3);
    EXPECT_FALSE(lock.tryLockWhenCondition(1));
    EXPECT_FALSE(lock.lockWhenCondition(1, 20ms));
    EXPECT_TRUE(lock.tryLockWhenCondition(3));
    // The same thread already holds the lock, so it is not recursive.
    EXPECT_FALSE(lock.tryLock());
    lock.unlock();
    EXPECT_TRUE(lock.tryLock());
    lock.unlockWithCondition(1);
    EXPECT_TRUE(lock.lockWhenCondition(1, 20ms));
    lock.unlock();
}
