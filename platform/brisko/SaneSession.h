#pragma once

#include <memory>

namespace qlr::brisko {

// Keeps libsane initialised while any holder lives: sane_init at the first holder, sane_exit after the
// last one; both under one lock, so a session ending on one thread never races one starting on another.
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
