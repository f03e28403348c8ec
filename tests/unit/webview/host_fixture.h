// A host on the in-memory window system with a fake browser control.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "platform/sim/browser_fake.h"
#include "platform/sim/window_system_sim.h"
#include "webview/webview.h"

namespace korvel::hosttest {

struct HostFixture {
    SimWindowSystem windows;
    FakeBrowserRuntime runtime;

    std::unique_ptr<WebView> make(HostOptions options = {}) {
        return NewWithOptions(windows, runtime, std::move(options));
    }
    FakeBrowser& browser() { return *runtime.last; }

    // Runs the message loop until everything queued so far has run.
    static void drain(WebView& host) {
        host.Dispatch([&host] { host.Terminate(); });
        host.Run();
    }

    // Runs the message loop until `done` holds, checked after each round of queued tasks; false
    // when it still does not after 10 s.
    template <class Condition>
    static bool drainUntil(WebView& host, Condition done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            drain(host);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace korvel::hosttest
