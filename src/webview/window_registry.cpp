/*
 * Keeps the process-wide map from native window to host behind one reader-writer lock: lookups
 * from the window procedure share it, while registering and forgetting a window take it
 * exclusively.
 */
#include "webview/window_registry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace korvel {

namespace {

struct Registry {
    std::shared_mutex lock;
    std::map<WindowHandle, webview*> hosts;
};

Registry& registry() {
    // Made on first use; the language makes this first construction thread-safe.
    static Registry instance;
    return instance;
}

}  // namespace

void setWindowContext(WindowHandle window, webview* host) {
    std::unique_lock guard(registry().lock);
    registry().hosts[window] = host;
}

webview* getWindowContext(WindowHandle window) {
    std::shared_lock guard(registry().lock);
    auto found = registry().hosts.find(window);
    return found == registry().hosts.end() ? nullptr : found->second;
}

void removeWindowContext(WindowHandle window) {
    std::unique_lock guard(registry().lock);
    registry().hosts.erase(window);
}

}  // namespace korvel
