#pragma once

#include <functional>

namespace qlr {

// What the shell hands to objects that are made later in the start (the application delegate and
// the inter-instance channel). Each is set once, on the main thread; with none set the shell does
// nothing at that point and reports it as not done.
class ShellHooks {
public:
    // Run once the event loop has started (the application delegate's launch).
    static void setLaunchHandler(std::function<void()> handler);
    static const std::function<void()>& launchHandler();

    // The application delegate's oneClickActionFromSFSButton: with the device-button event type.
    static void setOneClickActionHandler(std::function<void(int eventType)> handler);
    static const std::function<void(int)>& oneClickActionHandler();

    // Brings the instance with this process id to the front; true when it did.
    static void setBringToFrontHandler(std::function<bool(long long pid)> handler);
    static const std::function<bool(long long)>& bringToFrontHandler();
};

} // namespace qlr
