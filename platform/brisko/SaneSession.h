#pragma once

#include <memory>

namespace qlr::brisko {

// libsane, initialised once for the whole process by the first holder and never exited before the
// process ends: sane_exit unloads the backends, and a backend's reader thread that is still winding
// down after a cancel would then run in unloaded code.
class SaneSession {
public:
    static std::shared_ptr<SaneSession> acquire();
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const;

private:
    SaneSession() = default;
    static void release(SaneSession* session);
};

} // namespace qlr::brisko
