// Round trip of a host-function call measured inside a real page on GTK and WebKitGTK: 1000
// sequential awaited calls of a bound function, next to 1000 awaited Promise.resolve() rounds as
// the baseline. Needs a display (run under Xvfb). Prints figures in microseconds.
//
// The page's clock is coarse (1 ms in WebKit), so the page gives means over all 1000 rounds; the
// median call comes from the host's clock: the time between one call arriving and the next, which
// is one whole round trip (answer script, promise settles, next call posted).
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/browser.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace {

constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8"><body><script>
(async () => {
  const N = 1000;
  const measure = async (round) => {
    for (let i = 0; i < 50; i++) await round();
    const start = performance.now();
    for (let i = 0; i < N; i++) await round();
    return (performance.now() - start) / N * 1000;
  };
  const base = await measure(() => Promise.resolve());
  await ping('start');
  const call = await measure(() => ping('Ders 3: Olasılık'));
  await ping('stop');
  await report(JSON.stringify({base, call}));
})();
</script>)";

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel;
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL bench";
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    if (!host) return 1;
    int status = 1;
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> arrivals;
    bool measuring = false;
    (void)host->Bind("ping", [&](std::string text) {
        if (text == "start" || text == "stop") {
            measuring = text == "start";
            if (measuring) arrivals.clear();
        } else if (measuring) {
            arrivals.push_back(Clock::now());
        }
        return text;
    });
    (void)host->Bind("report", [&](std::string text) {
        const auto r = nlohmann::json::parse(text);
        std::vector<double> trips;
        for (std::size_t i = 50 + 1; i < arrivals.size(); ++i) {
            trips.push_back(
                std::chrono::duration<double, std::micro>(arrivals[i] - arrivals[i - 1]).count());
        }
        std::sort(trips.begin(), trips.end());
        const double median = trips.empty() ? 0 : trips[trips.size() / 2];
        std::printf("%-36s %12s %12s\n", "1000 sequential rounds in a page", "mean us",
                    "median us");
        std::printf("%-36s %12.1f %12s\n", "baseline: await Promise.resolve()",
                    r["base"].get<double>(), "-");
        std::printf("%-36s %12.1f %12.1f\n", "host function call", r["call"].get<double>(), median);
        status = 0;
        host->Dispatch([&] { host->Terminate(); });
    });
    host->SetHtml(kPage);
    host->Run();
    return status;
}
