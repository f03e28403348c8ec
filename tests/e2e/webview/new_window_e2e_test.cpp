// New windows a page asks for, on the real control: a link opened with the middle button or with a
// target reaches the default handler unless it is the suite's (its own page's host does not make
// it so), and the engine never opens a window of its own. Suite addresses that stay in the window
// are the new-window rule's unit tests.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "local_server.h"
#include "platform/browser.h"
#include "platform/window_system.h"
#include "waiting.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Four links 100 pixels high, one under the other, to the page's own host and to "localhost".
// Once painted, the page asks for /ready-<its path>.
constexpr const char* kLinksPage = R"(<!doctype html><meta charset="utf-8">
<style>body{margin:0} a{display:block;height:100px;font:20px sans-serif}</style><body>
<a href="/own-middle">own host, middle button</a><a href="/own-target" target="_blank">own host, target</a>
<a id="c">out, middle button</a><a id="d" target="_blank">out, target</a>
<script>
const outside = (p) => 'http://localhost:' + location.port + p;
document.getElementById('c').href = outside('/out-middle');
document.getElementById('d').href = outside('/out-target');
requestAnimationFrame(() => setTimeout(() => { new Image().src = '/ready-' + location.pathname.slice(1); }));
</script>)";

using e2e::waitFor;

TEST(NewWindowE2E, LinksOpenedAsNewWindowsStayInsideOrGoOutside) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    e2e::LocalServer server(kLinksPage);
    const auto data = std::filesystem::temp_directory_path() /
                      ("korvel-newwin-e2e-" + std::to_string(::getpid()));
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    std::mutex m;
    std::vector<std::string> outside;
    HostOptions options;
    options.Title = "KORVEL newwin e2e";
    options.Width = 600;
    options.Height = 600;
    options.DataPath = data.string();
    options.OpenOutside = [&](const std::string& address) {
        std::lock_guard guard(m);
        outside.push_back(address);
    };
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    ASSERT_TRUE(host);
    WebView& w = *host;
    const auto outsideCount = [&] {
        std::lock_guard guard(m);
        return outside.size();
    };

    std::vector<std::string> missed;
    std::string windowsOfProcess;
    std::thread user([&] {
        const std::string click =
            "xdotool search --onlyvisible --name '^KORVEL newwin e2e$' "
            "windowactivate --sync mousemove --window %1 300 ";
        const struct {
            const char* ready;
            int y;
            const char* press;
            const char* expected;  // a request of the server, or "" for one more outside address
        } steps[] = {
            {"/ready-", 150, " click 1", ""},
            {"/ready-", 350, " click 1", ""},
            {"/ready-", 50, " click 2", ""},
            {"/ready-", 250, " click 2", ""},
        };
        std::size_t outsideBefore = 0;
        for (const auto& step : steps) {
            if (!waitFor([&] { return server.requested(step.ready); })) {
                missed.push_back(step.ready);
                break;
            }
            outsideBefore = outsideCount();
            (void)std::system((click + std::to_string(step.y) + step.press).c_str());
            const bool done = *step.expected
                                  ? waitFor([&] { return server.requested(step.expected); })
                                  : waitFor([&] { return outsideCount() > outsideBefore; });
            if (!done) missed.push_back(*step.expected ? step.expected : "outside");
        }
        windowsOfProcess =
            e2e::commandOutput("xdotool search --onlyvisible --pid " + std::to_string(::getpid()));
        w.Dispatch([&] { w.Terminate(); });
    });

    w.Navigate(server.address("/"));
    w.Run();
    user.join();

    EXPECT_EQ(missed, std::vector<std::string>{});
    const std::string port = server.address("").substr(std::string("http://127.0.0.1:").size());
    EXPECT_EQ(outside, (std::vector<std::string>{"http://127.0.0.1:" + port + "/own-target",
                                                 "http://localhost:" + port + "/out-target",
                                                 "http://127.0.0.1:" + port + "/own-middle",
                                                 "http://localhost:" + port + "/out-middle"}));
    for (const char* path : {"/own-middle", "/own-target", "/out-middle", "/out-target"}) {
        EXPECT_FALSE(server.requested(path)) << path;
    }
    // one line: the host's own window, no window of the engine's
    EXPECT_EQ(std::count(windowsOfProcess.begin(), windowsOfProcess.end(), '\n'), 1)
        << windowsOfProcess;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace korvel
