// The window layer's report that the network is back: the system tells of every change of the
// machine's IP interfaces on a thread of its own; after each change that leaves the machine
// online, every watching window gets its message, which reaches it on the thread that made it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/window_system.h"

namespace korvel::win32 {

// The machine is online: an interface other than loopback is up and has a gateway, a way out of
// the local network.
bool networkAvailable();

class NetworkReport {
public:
    NetworkReport() = default;
    NetworkReport(const NetworkReport&) = delete;
    NetworkReport& operator=(const NetworkReport&) = delete;
    ~NetworkReport();  // no change is handled once this has returned

    // From now on posts `message` to the window after each change that leaves the machine
    // online. The first window asks the system for the report. False where the system gives none.
    bool watch(WindowHandle window, std::uint32_t message);
    void forget(WindowHandle window);

    // What the system's report runs after a change (any thread).
    void changed();

private:
    std::mutex mutex_;
    std::map<WindowHandle, std::uint32_t> watchers_;
    bool asked_ = false;
    bool reported_ = false;
    void* registration_ = nullptr;
};

}  // namespace korvel::win32
