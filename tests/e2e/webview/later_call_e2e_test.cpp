// A real host on GTK and WebKitGTK with a host function bound with later(): while it works, the
// page's other calls are answered, the page paints frames and the window's main loop keeps
// turning; its own answer comes afterwards.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/browser.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// slow('ğ') is started without waiting for it. The page then calls quick, waits through ten
// animation frames and checks that slow has not settled. Only then does it call release, let slow
// finish and report.
constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8">
<body style="color:#e6ebf5;font:20px sans-serif">slow call<script>
(async () => {
  let settled = false;
  const slowAnswer = slow('ğ').then((v) => { settled = true; return v; });
  const r = {quick: await quick()};
  r.frames = await new Promise((resolve) => {
    let n = 0;
    const frame = () => { if (++n < 10) requestAnimationFrame(frame); else resolve(n); };
    requestAnimationFrame(frame);
  });
  r.settledWhileWorking = settled;
  await release();
  r.slow = await slowAnswer;
  await report(JSON.stringify(r));
})();
</script>)";

class LaterCallE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }
};

TEST_F(LaterCallE2E, TheWindowAnswersAndPaintsWhileAHostFunctionWorks) {
    const auto data =
        std::filesystem::temp_directory_path() / ("korvel-later-e2e-" + std::to_string(::getpid()));
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL later e2e";
    options.DataPath = data.string();
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    ASSERT_TRUE(host);
    WebView& w = *host;

    std::promise<void> releasePromise;
    // The future is shared so slow's body can wait on it while release sets the promise.
    std::shared_future<void> released = releasePromise.get_future().share();
    std::atomic<bool> working{false};
    std::atomic<int> ticksWhileWorking{0};
    json report;
    // slow blocks for up to 20 s until release is called, with working true the whole time. If it
    // is never released it answers "never released", which fails the check on report["slow"].
    ASSERT_TRUE(w.Bind("slow", later([&](std::string text) {
                           working = true;
                           const bool let = released.wait_for(20s) == std::future_status::ready;
                           working = false;
                           return let ? text + " bitti" : std::string("never released");
                       }))
                    .ok());
    ASSERT_TRUE(w.Bind("quick", [] { return true; }).ok());
    // The page calls release exactly once; a second set_value would throw std::future_error.
    ASSERT_TRUE(w.Bind("release", [&] { releasePromise.set_value(); }).ok());
    ASSERT_TRUE(w.Bind("report", [&](std::string text) {
                     report = json::parse(text);
                     w.Terminate();
                 }).ok());
    // A tick of the UI thread's main loop, counted while the slow function works.
    struct Ticks {
        std::atomic<bool>& working;
        std::atomic<int>& counted;
    } ticks{working, ticksWhileWorking};
    // Every 5 ms the main loop counts a tick, but only while slow is working. More than 3 ticks
    // shows the loop kept turning while slow blocked.
    const guint tick = g_timeout_add(
        5,
        [](gpointer state) -> gboolean {
            auto* t = static_cast<Ticks*>(state);
            if (t->working) ++t->counted;
            return G_SOURCE_CONTINUE;
        },
        &ticks);
    std::thread watchdog([&] {
        // The watchdog waits up to 600 × 100 ms = 60 s for a report, then ends Run whether or not
        // one came.
        for (int i = 0; i < 600 && report.is_null(); ++i) std::this_thread::sleep_for(100ms);
        w.Dispatch([&] { w.Terminate(); });
    });

    w.SetHtml(kPage);
    w.Run();
    watchdog.join();
    // The timer is removed before ticks goes out of scope, and the host is destroyed before its
    // data folder is deleted.
    g_source_remove(tick);
    host.reset();
    std::filesystem::remove_all(data);

    ASSERT_FALSE(report.is_null()) << "the page did not report within a minute";
    EXPECT_EQ(report["quick"], true);
    EXPECT_EQ(report["frames"], 10);
    EXPECT_EQ(report["settledWhileWorking"], false);
    EXPECT_EQ(report["slow"], "ğ bitti");
    EXPECT_GT(ticksWhileWorking, 3);
}

}  // namespace
}  // namespace korvel
