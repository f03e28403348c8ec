// A real host on GTK and WebKitGTK: pages call bound functions of every shape and see their
// promises settle, call numbers restart with each document, a task from another thread runs on
// the UI thread, a foreign document is not heard, and closing the window ends Run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "local_server.h"
#include "platform/browser.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The page calls each bound function in turn, collects the results in r and sends them to report
// as one JSON text. settle turns a rejected promise into {err, type}, so a failing call does not
// stop the rest. firstSeq and nextSeq read the window._rpc call counter before the first call and
// after the last one.
constexpr const char* kFirstPage = R"(<!doctype html><meta charset="utf-8">
<body style="color:#e6ebf5;font:20px sans-serif">first page<script>
(async () => {
  const r = {firstSeq: window._rpc.nextSeq};
  const settle = async (p) => { try { return {ok: await p}; } catch (e) { return {err: e, type: typeof e}; } };
  r.echo = await echo('ğüşİı "q"\n\\ <\/script>');
  r.join = await join('a', 'b');
  r.count = await count(['a', 'b', 'c']);
  r.flagText = await flagText(true, 't');
  r.nothing = await nothing();
  r.map = await map();
  r.fails = await settle(fails());
  r.mismatch = await settle(echo());
  r.decode = await settle(echo(5));
  r.undef = await echo(undefined);
  r.rest = await rest('a', 'b', 'c');
  r.restOnly = await rest('a');
  r.late = typeof window.late;
  r.fromThread = await new Promise((resolve) => { window.fromThread = resolve; startThread(); });
  r.nextSeq = window._rpc.nextSeq;
  r.pending = Object.keys(window._rpc).filter((k) => k !== 'nextSeq' && window._rpc[k]).length;
  await report(JSON.stringify(r));
})();
</script>)";

// In a new document the counter starts over, so firstSeq is 1 again. late exists here because it
// was bound before this page loaded, and its one call leaves nextSeq at 2.
constexpr const char* kSecondPage = R"(<!doctype html><meta charset="utf-8">
<body style="color:#e6ebf5;font:20px sans-serif">second page<script>
(async () => {
  const r = {firstSeq: window._rpc.nextSeq, late: typeof window.late};
  r.lateResult = await late();
  r.secondSeq = window._rpc.nextSeq;
  await report(JSON.stringify(r));
})();
</script>)";

// Served from http://127.0.0.1: neither the suite's domain nor the host's own page.
constexpr const char* kForeignPage = R"(<!doctype html><meta charset="utf-8"><body><script>
window.echo('foreign');
window.external.invoke(JSON.stringify({id: 99, method: 'echo', params: ['direct']}));
setTimeout(() => { new Image().src = '/done'; }, 300);
</script>)";

// GTK is set up once for the whole suite, before any window is made.
class HostE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }
};

// The test runs in three stages: the first report binds late and loads the second page; the second
// report sends the window to the foreign server and starts the closer thread; the closer presses
// alt+F4, which must end Run.
TEST_F(HostE2E, PagesCallHostFunctionsThroughTheRealControl) {
    // The data folder is named by process id and removed at the end.
    const auto data =
        std::filesystem::temp_directory_path() / ("korvel-host-e2e-" + std::to_string(::getpid()));
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL e2e";
    options.Width = 800;
    options.Height = 600;
    options.DataPath = data.string();
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    ASSERT_TRUE(host);
    WebView& w = *host;

    std::vector<std::string> echoed;
    std::vector<json> reports;
    std::thread helper;
    std::thread closer;
    // The task sent through Dispatch writes its own thread id here, and it is compared with
    // uiThread.
    std::thread::id taskThread;
    std::atomic<bool> timedOut{false};
    // closing is set when the second report arrives, which ends the watchdog's first wait.
    std::atomic<bool> closing{false};
    std::string foreignLog;
    e2e::LocalServer server(kForeignPage);

    // echo records every string it is given, so the test can check that "foreign" and "direct"
    // never arrived.
    ASSERT_TRUE(w.Bind("echo", [&](std::string s) {
                     echoed.push_back(s);
                     return s;
                 }).ok());
    ASSERT_TRUE(w.Bind("join", [](std::string a, std::string b) { return a + b; }).ok());
    ASSERT_TRUE(w.Bind("count", [](std::vector<std::string> l) { return l.size() == 3; }).ok());
    ASSERT_TRUE(w.Bind("flagText", [](bool f, std::string t) { return (f ? "1" : "0") + t; }).ok());
    ASSERT_TRUE(w.Bind("nothing", [] {}).ok());
    ASSERT_TRUE(w.Bind("map", [] {
                     return std::map<std::string, json>{{"ok", true}, {"mesaj", "Kaydedildi"}};
                 }).ok());
    // The error comes back to the page as a rejection whose reason is the message as a string, so
    // settle gives type "string".
    ASSERT_TRUE(w.Bind("fails", []() -> Result<void> {
                     return fail(ErrorKind::io, "a \"quoted\"\nerror");
                 }).ok());
    // Variadic collects the arguments after the first: rest('a','b','c') gives "a2" and rest('a')
    // gives "a0".
    ASSERT_TRUE(w.Bind("rest", [](std::string a, Variadic<std::string> rest) {
                     return a + std::to_string(rest.values.size());
                 }).ok());
    // The helper thread only queues a task. That task runs on the UI thread and resolves the
    // page's fromThread promise through Eval. helper is joined after Run.
    ASSERT_TRUE(w.Bind("startThread", [&] {
                     helper = std::thread([&] {
                         w.Dispatch([&] {
                             taskThread = std::this_thread::get_id();
                             w.Eval("window.fromThread(true)");
                         });
                     });
                 }).ok());
    ASSERT_TRUE(w.Bind("report", [&](std::string text) {
                     reports.push_back(json::parse(text));
                     if (reports.size() == 1) {
                         // Bound after its page has loaded: only the next document has it.
                         (void)w.Bind("late", [] { return std::string("late"); });
                         w.Dispatch([&] { w.SetHtml(kSecondPage); });
                         return;
                     }
                     ::testing::internal::CaptureStderr();
                     w.Dispatch([&] { w.Navigate(server.address("/foreign")); });
                     closing = true;
                     closer = std::thread([&] {
                         // The closer waits up to 200 × 50 ms = 10 s for /done, which the foreign
                         // page requests 300 ms after its attempts. It then waits another 500 ms
                         // for the refusal to be logged.
                         for (int i = 0; i < 200 && !server.requested("/done"); ++i) {
                             std::this_thread::sleep_for(50ms);
                         }
                         std::this_thread::sleep_for(500ms);
                         // The captured text is read on the UI thread through Dispatch. The 200 ms
                         // sleep that follows gives this task time to run before the window
                         // closes.
                         w.Dispatch([&] { foreignLog = ::testing::internal::GetCapturedStderr(); });
                         std::this_thread::sleep_for(200ms);
                         // The user closes the window (the window manager's close key).
                         std::system(
                             "xdotool search --onlyvisible --name '^KORVEL e2e$' windowactivate "
                             "--sync && xdotool key alt+F4");
                     });
                 }).ok());

    // Run is called on this thread, so this id is the UI thread.
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread watchdog([&] {
        // The watchdog waits up to 600 × 100 ms = 60 s for closing, then up to 300 × 100 ms = 30 s
        // for the window to disappear. If it is still there, the watchdog sets timedOut and ends
        // Run, so the test cannot hang.
        for (int i = 0; i < 600 && !closing; ++i) std::this_thread::sleep_for(100ms);
        for (int i = 0; i < 300; ++i) {
            if (!windows->isWindow(w.Window())) return;
            std::this_thread::sleep_for(100ms);
        }
        timedOut = true;
        w.Dispatch([&] { w.Terminate(); });
    });

    w.SetHtml(kFirstPage);
    w.Run();

    watchdog.join();
    // helper and closer only exist if the page got that far, hence the joinable checks.
    if (helper.joinable()) helper.join();
    if (closer.joinable()) closer.join();
    EXPECT_FALSE(timedOut) << "closing the window did not end Run";
    EXPECT_FALSE(windows->isWindow(w.Window()));

    ASSERT_EQ(reports.size(), 2u);
    const json& first = reports[0];
    EXPECT_EQ(first["firstSeq"], 1);
    // Non-ASCII letters, quotes, a newline, a backslash and </script> all come back unchanged.
    EXPECT_EQ(first["echo"], "ğüşİı \"q\"\n\\ </script>");
    EXPECT_EQ(first["join"], "ab");
    EXPECT_EQ(first["count"], true);
    EXPECT_EQ(first["flagText"], "1t");
    EXPECT_EQ(first["nothing"], nullptr);
    EXPECT_EQ(first["map"], (json{{"ok", true}, {"mesaj", "Kaydedildi"}}));
    EXPECT_EQ(first["fails"], (json{{"err", "a \"quoted\"\nerror"}, {"type", "string"}}));
    // echo() with no argument and echo(5) are rejected, while echo(undefined) decodes as an empty
    // text.
    EXPECT_EQ(first["mismatch"]["err"], "function arguments mismatch");
    EXPECT_EQ(first["decode"]["err"], "cannot decode a JSON number into a text");
    EXPECT_EQ(first["undef"], "");
    EXPECT_EQ(first["rest"], "a2");
    EXPECT_EQ(first["restOnly"], "a0");
    EXPECT_EQ(first["late"], "undefined");
    EXPECT_EQ(first["fromThread"], true);
    // The first page makes thirteen calls before nextSeq is read: echo, join, count, flagText,
    // nothing, map, fails, three echoes, two rests and startThread. Counting from 1, that gives
    // 14.
    EXPECT_EQ(first["nextSeq"], 14);
    EXPECT_EQ(first["pending"], 0);
    EXPECT_EQ(taskThread, uiThread);

    const json& second = reports[1];
    EXPECT_EQ(second["firstSeq"], 1);
    EXPECT_EQ(second["late"], "function");
    EXPECT_EQ(second["lateResult"], "late");
    EXPECT_EQ(second["secondSeq"], 2);

    EXPECT_TRUE(server.requested("/done"));
    for (const std::string& s : echoed) {
        EXPECT_NE(s, "foreign");
        EXPECT_NE(s, "direct");
    }
    EXPECT_NE(foreignLog.find("invalid RPC message: sender not allowed: http://127.0.0.1:"),
              std::string::npos)
        << foreignLog;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace korvel
