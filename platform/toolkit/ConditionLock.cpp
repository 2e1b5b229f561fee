/*
 * Builds a lock from a flag and an integer, both guarded by mutex_. The mutex is held just long
 * enough to test or change them; ownership between lock and unlock is the flag locked_, so waiters
 * sleep on changed_ until an unlock.
 */
#include "ConditionLock.h"

namespace qlr {

void ConditionLock::lock() {
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [this] { return !locked_; });
    locked_ = true;
}

bool ConditionLock::tryLock() {
    std::lock_guard guard(mutex_);
    if (locked_)
        return false;
    locked_ = true;
    return true;
}

void ConditionLock::lockWhenCondition(int condition) {
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [&] { return !locked_ && condition_ == condition; });
    locked_ = true;
}

bool ConditionLock::tryLockWhenCondition(int condition) {
    std::lock_guard guard(mutex_);
    if (locked_ || condition_ != condition)
        return false;
    locked_ = true;
    return true;
}

bool ConditionLock::lockWhenCondition(int condition, std::chrono::milliseconds timeout) {
    std::unique_lock guard(mutex_);
    // The predicate is tested once more at the timeout, so a zero timeout still succeeds if the
    // lock is free and the condition matches.
    if (!changed_.wait_for(guard, timeout, [&] { return !locked_ && condition_ == condition; }))
        return false;
    locked_ = true;
    return true;
}

void ConditionLock::unlock() {
    {
        std::lock_guard guard(mutex_);
        locked_ = false;
    }
    changed_.notify_all();
}

void ConditionLock::unlockWithCondition(int condition) {
    {
        std::lock_guard guard(mutex_);
        locked_ = false;
        condition_ = condition;
    }
    // Waiters may want different values, so all are woken: a single wake-up could reach one
    // waiting for 2 when the condition became 1.
    changed_.notify_all();
}

int ConditionLock::condition() const {
    std::lock_guard guard(mutex_);
    return condition_;
}

} // namespace qlr
