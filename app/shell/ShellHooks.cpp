/*
 * Keeps three callbacks in one process-wide object, so that the code that sets them and the code
 * that runs them need not know each other. Setting a callback replaces the previous one.
 */
#include "ShellHooks.h"

namespace qlr {
namespace {

struct Hooks {
    std::function<void()> launch;
    std::function<void(int)> oneClick;
    std::function<bool(long long)> bringToFront;
};

// Created at the first call, so it exists even for callers that run during static initialisation.
Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace

void ShellHooks::setLaunchHandler(std::function<void()> handler) {
    hooks().launch = std::move(handler);
}
// The reference is to the stored function itself and may be empty; calling an empty one throws, so
// test it first.
const std::function<void()>& ShellHooks::launchHandler() {
    return hooks().launch;
}

void ShellHooks::setOneClickActionHandler(std::function<void(int)> handler) {
    hooks().oneClick = std::move(handler);
}
const std::function<void(int)>& ShellHooks::oneClickActionHandler() {
    return hooks().oneClick;
}

void ShellHooks::setBringToFrontHandler(std::function<bool(long long)> handler) {
    hooks().bringToFront = std::move(handler);
}
const std::function<bool(long long)>& ShellHooks::bringToFrontHandler() {
    return hooks().bringToFront;
}

} // namespace qlr
