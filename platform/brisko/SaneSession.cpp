/*
 * Runs sane_init once for the process and hands each caller its own small session object, whose
 * deleter frees that object and leaves libsane running.
 */
#include "SaneSession.h"

#include <sane/sane.h>

#include <mutex>

namespace qlr::brisko {

namespace {
std::once_flag gOnce;
bool gInitialised = false;
} // namespace

std::shared_ptr<SaneSession> SaneSession::acquire() {
    std::call_once(gOnce, [] {
        SANE_Int version = 0;
        // A failure is kept too: call_once does not run this again.
        gInitialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    });
    return std::shared_ptr<SaneSession>(new SaneSession(), &SaneSession::release);
}

void SaneSession::release(SaneSession* session) {
    delete session;
}

bool SaneSession::ok() const {
    return gInitialised;
}

} // namespace qlr::brisko
