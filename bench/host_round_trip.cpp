// Round trip of a bound host function called from a real page on GTK and WebKitGTK, against the
// engine's bare message round trip in the same page: a native script-message handler that answers
// at once by evaluating a script, the channel the host itself uses. 1000 sequential and 1000
// concurrent calls of each, interleaved over several rounds; prints the medians of the mean time
// per call, their ratio and the machine's load. Needs a display (run under Xvfb):
//   tools/xekran build/linux/bench/bench_host_round_trip [rounds]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/browser.h"
#include "platform/gtk/window_system_gtk.h"
#include "webview/webview.h"

namespace {

// bare(text) posts [id, text] to the bare handler, which evaluates bareAnswer(id, text).
constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8"><body><script>
const waiting = new Map();
let next = 1;
window.bareAnswer = (id, text) => { const r = waiting.get(id); waiting.delete(id); r(text); };
const bare = text => new Promise(resolve => {
  const id = next++;
  waiting.set(id, resolve);
  window.webkit.messageHandlers.bare.postMessage(JSON.stringify([id, text]));
});
const host = text => ping(text);
const N = 1000, text = 'Ders 3: Olasılık';
const sequential = async f => {
  const start = performance.now();
  for (let i = 0; i < N; i++) await f(text);
  return (performance.now() - start) / N * 1000;
};
const concurrent = async f => {
  const start = performance.now();
  await Promise.all(Array.from({length: N}, () => f(text)));
  return (performance.now() - start) / N * 1000;
};
(async () => {
  await sequential(bare); await sequential(host);  // warm-up
  const rounds = ROUNDS, r = {bareSeq: [], hostSeq: [], bareConc: [], hostConc: []};
  for (let i = 0; i < rounds; i++) {
    const first = i % 2 ? [['host', host], ['bare', bare]] : [['bare', bare], ['host', host]];
    for (const [name, f] of first) r[name + 'Seq'].push(await sequential(f));
    for (const [name, f] of first.reverse()) r[name + 'Conc'].push(await concurrent(f));
  }
  await report(JSON.stringify(r));
})();
</script>)";

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Answers at once through the channel the message came by: [id, text] back as bareAnswer(id, text).
void onBareMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer view) {
    gchar* message = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    const std::string script = std::string("bareAnswer(...") + message + ")";
    g_free(message);
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel;
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL bench";
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    if (!host || rounds < 1) return 1;

    // The bare handler goes into the host's own view, so both run in the same page.
    GtkWindow* window = dynamic_cast<gtk::GtkWindowSystem&>(*windows).gtkWindow(host->Window());
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(window));
    while (!WEBKIT_IS_WEB_VIEW(view)) view = gtk_bin_get_child(GTK_BIN(view));  // past the overlay
    WebKitUserContentManager* content =
        webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view));
    webkit_user_content_manager_register_script_message_handler(content, "bare");
    g_signal_connect(content, "script-message-received::bare", G_CALLBACK(onBareMessage), view);

    int status = 1;
    (void)host->Bind("ping", [](std::string text) { return text; });
    (void)host->Bind("report", [&](std::string text) {
        const auto r = nlohmann::json::parse(text);
        std::printf("load after: %s\n\n", loadAverage().c_str());
        std::printf("%-34s %12s %12s %8s\n", "1000 calls, median of means", "bare us/call",
                    "host us/call", "x bare");
        for (const auto& [label, key] : {std::pair{"sequential (each awaited)", "Seq"},
                                         std::pair{"concurrent (Promise.all)", "Conc"}}) {
            const double bare = median(r["bare" + std::string(key)].get<std::vector<double>>());
            const double call = median(r["host" + std::string(key)].get<std::vector<double>>());
            std::printf("%-34s %12.1f %12.1f %8.2f\n", label, bare, call, call / bare);
        }
        std::printf("(%d rounds)\n", rounds);
        status = 0;
        host->Dispatch([&] { host->Terminate(); });
    });
    std::string page = kPage;
    page.replace(page.find("ROUNDS"), 6, std::to_string(rounds));
    std::printf("load before: %s\n", loadAverage().c_str());
    host->SetHtml(page);
    host->Run();
    return status;
}
