// A host on the in-memory window system with a fake browser control.
#pragma once

#include <memory>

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
};

}  // namespace korvel::hosttest
