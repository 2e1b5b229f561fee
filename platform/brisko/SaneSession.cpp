#include "SaneSession.h"

#include <sane/sane.h>

#include <mutex>

namespace qlr::brisko {

namespace {
std::mutex gSessionMutex;
int gHolders = 0;
bool gInitialised = false;
} // namespace

std::shared_ptr<SaneSession> SaneSession::acquire() {
    std::lock_guard lock(gSessionMutex);
    if (gHolders++ == 0) {
        SANE_Int version = 0;
        gInitialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    return std::shared_ptr<SaneSession>(new SaneSession(), &SaneSession::release);
}

void SaneSession::release(SaneSession* session) {
    delete session;
    std::lock_guard lock(gSessionMutex);
    if (--gHolders == 0 && gInitialised) {
        sane_exit();
        gInitialised = false;
    }
}

bool SaneSession::ok() const {
    std::lock_guard lock(gSessionMutex);
    return gInitialised;
}

} // namespace qlr::brisko
