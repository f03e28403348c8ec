// How long "Bu bilgisayara kur" holds the launcher's UI thread on GTK and WebKitGTK. The
// launcher's own kvKur (bound by the launcher, off the UI thread) is measured next to the same
// installation bound as a plain function that runs inside the page's call on the UI thread (as
// kvKur was before), in the same run. A page calls, 15 rounds over: kvDurum, the baseline of a
// host call that does little; then for each binding kvKur into an empty temporary user (a first
// installation) and again over it (the launcher's "Kısayolları güncelle"), kvKur telling the page
// of each step as the launcher's does. Two figures per call, on the host's clock: the time from
// the call until its answer, and the longest pause of a 1 ms tick of the UI thread's main loop in
// that time (what a user sees as a frozen window). Needs a display (run under Xvfb). Prints
// medians in milliseconds, and the worst pause of all rounds.
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "launcher/baslatici_islevleri.h"
#include "platform/browser.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8"><body><script>
(async () => {
  for (let i = 0; i < 15; i++) {
    await temizle();
    await olc('baseline: kvDurum', () => kvDurum());
    await olc('UI thread: first installation', () => kvKurUiThread(['dorun', 'kesat']));
    await olc('UI thread: once more over it', () => kvKurUiThread(['dorun', 'kesat']));
    await temizle();
    await olc('kvKur: first installation', () => kvKur(['dorun', 'kesat']));
    await olc('kvKur: once more over it', () => kvKur(['dorun', 'kesat']));
  }
  await bitir();
})();
// as the launcher's page shows a step of kvKur
function kurulumIlerlemesi(sira, toplam, ad) {
  document.body.textContent = 'Kuruluyor… ' + sira + '/' + toplam + ' ' + ad;
}
async function olc(ad, cagri) {
  await basla(ad);
  const cevap = await cagri();
  await bitti();
  if (cevap.ok === false) await hata(cevap.mesaj);
}
</script>)";

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A 1 ms tick of the main loop that keeps the longest gap between two of its runs.
struct Tick {
    Clock::time_point last = Clock::now();
    double longest = 0;

    static gboolean run(gpointer self) {
        auto* t = static_cast<Tick*>(self);
        const auto now = Clock::now();
        t->longest = std::max(t->longest, ms(now - t->last));
        t->last = now;
        return G_SOURCE_CONTINUE;
    }
    void reset() {
        last = Clock::now();
        longest = 0;
    }
};

// Empties the user's folder but for the browser's data; the desktop session's Desktop stays.
void emptyUser(const fs::path& home) {
    for (const auto& entry : fs::directory_iterator(home)) {
        if (entry.path().filename() != "wv2") fs::remove_all(entry.path());
    }
    fs::create_directories(home / "Desktop");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel;
    // A user of our own, in place before GLib first reads the user's folders.
    std::string home = (fs::temp_directory_path() / "korvel-kvkur-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) unsetenv(name);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    std::unique_ptr<System> s = makeSystem(argc, argv);
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL bench";
    options.DataPath = home + "/wv2";
    options.CpuRendering = true;  // as the launcher's window draws its page
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    if (!host) return 1;

    std::string current;  // the call being measured
    Clock::time_point started;
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> answered, pauses;
    Tick tick;
    g_timeout_add(1, &Tick::run, &tick);
    int status = 0;
    baslaticiIslevleriniBagla(*host, *s, "");
    (void)host->Bind("kvKurUiThread",
                     [&](std::vector<std::string> keys) { return kurulumYap(*s, keys); });
    (void)host->Bind("temizle", [&] { emptyUser(home); });
    (void)host->Bind("hata", [&](std::string text) {
        std::fprintf(stderr, "%s: %s\n", current.c_str(), text.c_str());
        status = 1;
    });
    // Called before and after every measured call: what the page does in between (emptying the
    // user, which removes a whole installation on the UI thread) belongs to no call.
    (void)host->Bind("basla", [&](std::string name) {
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
        current = name;
        started = Clock::now();
        tick.reset();
    });
    (void)host->Bind("bitti", [&] {
        answered[current].push_back(ms(Clock::now() - started));
        pauses[current].push_back(tick.longest);
    });
    (void)host->Bind("bitir", [&] { host->Dispatch([&] { host->Terminate(); }); });
    host->SetHtml(kPage);
    host->Run();

    fs::remove_all(home);
    std::printf("%-32s %16s %24s %12s\n", "15 rounds, ms (medians)", "call to answer",
                "longest main-loop pause", "(worst)");
    for (const std::string& name : order) {
        std::printf("%-32s %16.3f %24.3f %12.3f\n", name.c_str(), median(answered[name]),
                    median(pauses[name]),
                    *std::max_element(pauses[name].begin(), pauses[name].end()));
    }
    const std::string program = s->executablePath().value_or("");
    std::printf("(the executable kvKur copies: %.1f MB)\n",
                static_cast<double>(fs::file_size(program)) / 1e6);
    return status;
}
