#pragma once

#include <functional>

namespace qlr {

// Runs fn on the application's main thread. On the main thread it is called at once; from another
// thread it is queued, and with wait the caller blocks until it has run. Never wait from a thread
// the main thread may itself be waiting for.
void runOnMain(std::function<void()> fn, bool wait);

bool isMainThread();

} // namespace qlr
