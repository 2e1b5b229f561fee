#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace qlr {

// A lock that carries an integer condition: lockWhenCondition() waits until the condition has the
// wanted value, unlockWithCondition() sets a new one and wakes the waiters.
// Thread contract: any thread; the thread that locked must be the one that unlocks.
class ConditionLock {
public:
    explicit ConditionLock(int condition = 0) : condition_(condition) {}
    ConditionLock(const ConditionLock&) = delete;
    ConditionLock& operator=(const ConditionLock&) = delete;

    void lock();
    bool tryLock();
    void lockWhenCondition(int condition);
    bool tryLockWhenCondition(int condition);
    // Waits at most `timeout`; false when the condition did not come in time.
    bool lockWhenCondition(int condition, std::chrono::milliseconds timeout);
    void unlock();
    void unlockWithCondition(int condition);
    // The condition as last set; a snapshot, for display and tests.
    int condition() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool locked_ = false;
    int condition_;
};

} // namespace qlr
