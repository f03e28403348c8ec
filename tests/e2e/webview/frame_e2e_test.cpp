// A suite page that holds a frame of another origin: the frame can post to the engine's message
// handler directly, but nothing it sends reaches a bound function; the page's own calls do.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "local_server.h"
#include "platform/browser.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Served from http://127.0.0.1 into a frame: every way a frame could try to call the host.
constexpr const char* kFramePage = R"(<!doctype html><meta charset="utf-8"><body><script>
const call = (arg) => JSON.stringify({id: 1, method: 'echo', params: [arg]});
try { window.webkit.messageHandlers.external.postMessage(call('frame')); } catch (e) {}
try { window.external.invoke(call('frame-invoke')); } catch (e) {}
try { parent.external.invoke(call('frame-parent')); } catch (e) {}
setTimeout(() => { new Image().src = '/done'; }, 300);
</script>)";

TEST(FrameE2E, AFrameOfAnotherOriginReachesNoBoundFunction) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    e2e::LocalServer server(kFramePage);
    const auto data =
        std::filesystem::temp_directory_path() / ("korvel-frame-e2e-" + std::to_string(::getpid()));
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL frame e2e";
    options.DataPath = data.string();
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    ASSERT_TRUE(host);
    WebView& w = *host;

    std::vector<std::string> echoed;
    std::string log;
    std::thread waiter;
    ASSERT_TRUE(w.Bind("echo", [&](std::string s) {
                     echoed.push_back(s);
                     return s;
                 }).ok());
    ASSERT_TRUE(w.Bind("framed", [&] {
                     // the frame has loaded; wait until its script has run all its attempts
                     waiter = std::thread([&] {
                         for (int i = 0; i < 200 && !server.requested("/done"); ++i) {
                             std::this_thread::sleep_for(50ms);
                         }
                         w.Dispatch([&] { w.Eval("window.finish()"); });
                     });
                 }).ok());
    ASSERT_TRUE(w.Bind("finished", [&] {
                     log = ::testing::internal::GetCapturedStderr();
                     w.Dispatch([&] { w.Terminate(); });
                 }).ok());

    ::testing::internal::CaptureStderr();
    w.SetHtml(
        "<!doctype html><body><script>echo('top');"
        "window.finish = () => echo('top-after').then(() => finished());</script>"
        "<iframe onload='framed()' src='" +
        server.address("/frame") + "'></iframe>");
    w.Run();
    if (waiter.joinable()) waiter.join();

    EXPECT_TRUE(server.requested("/done"));
    EXPECT_EQ(echoed, (std::vector<std::string>{"top", "top-after"}));
    const std::string refused =
        "invalid RPC message: sender not allowed: not the document committed at about:blank";
    EXPECT_NE(log.find(refused), std::string::npos) << log;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace korvel
