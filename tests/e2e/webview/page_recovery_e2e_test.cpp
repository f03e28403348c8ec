// A real host on GTK and WebKitGTK whose page's web process is killed or hangs: the window loads
// its address again by itself; a page that keeps being killed stops the window on its own page
// until the user tries again. (A page of 127.0.0.1 may call no host function: it tells the
// server it runs by asking for /cevap.)
#include <dirent.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "local_server.h"
#include "platform/window_system.h"
#include "waiting.h"
#include "webview/page_recovery.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Asks the server for /cevap once its script runs.
constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8">
<body style="background:#0b1120;color:#e6ebf5;font:20px sans-serif">uygulama<script>
new Image().src = '/cevap?' + Date.now();
</script>)";

// The same, then a script that never ends.
constexpr const char* kHangingPage = R"(<!doctype html><meta charset="utf-8">
<body>asili<script>
new Image().src = '/cevap?' + Date.now();
setTimeout(() => { for (;;) {} }, 300);
</script>)";

constexpr const char* kStoppedPage = R"(<!doctype html><meta charset="utf-8">
<body><button id="d" autofocus>Yeniden dene</button><script>
d.onclick = () => window.external.invoke(JSON.stringify({id: 0, method: 'kvSayfayiYenidenGoster', params: []}));
d.focus();
</script>)";

// The web processes this process started.
std::vector<pid_t> webProcesses() {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto name = line.find('(');
        const auto nameEnd = line.rfind(')');
        if (name == std::string::npos || nameEnd == std::string::npos) continue;
        // "(comm) state ppid ..."
        const pid_t parent = std::atoi(line.c_str() + nameEnd + 4);
        if (parent == getpid() && line.substr(name + 1, nameEnd - name - 1) == "WebKitWebProces") {
            found.push_back(pid);
        }
    }
    closedir(proc);
    return found;
}

class PageRecoveryE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }

    // Opens the window on the server's /uygulama and runs its loop while `steps` runs on a
    // thread of its own; the window is destroyed when the steps have returned.
    void run(const std::function<void(WebView&)>& steps) {
        const auto data = std::filesystem::temp_directory_path() /
                          ("korvel-recovery-e2e-" + std::to_string(::getpid()));
        std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
        std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
        HostOptions options;
        options.Title = "KORVEL kurtarma";
        options.Width = 800;
        options.Height = 600;
        options.DataPath = data.string();
        options.StoppedPage = [] { return std::string(kStoppedPage); };
        std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
        ASSERT_TRUE(host);
        WebView& w = *host;
        std::thread driver([&] {
            steps(w);
            w.Destroy();  // the window and its view go with the loop
        });
        w.Navigate(server.address("/uygulama"));
        w.Run();
        driver.join();
        std::filesystem::remove_all(data);
    }

    // Kills the page's web process; true once a new one has loaded the page and its call was
    // answered, within `limit`.
    bool killedAndBack(std::chrono::milliseconds limit = 5s) {
        const std::vector<pid_t> before = webProcesses();
        if (before.empty()) return false;
        const int answered = answers();
        for (pid_t pid : before) ::kill(pid, SIGKILL);
        return e2e::waitFor([&] { return answers() > answered; }, limit);
    }
    int answers() const { return server.countStartingWith("/cevap"); }

    e2e::LocalServer server{kPage};
};

TEST_F(PageRecoveryE2E, AKilledPageIsLoadedAgainAndItsCallsAnswered) {
    ::testing::internal::CaptureStderr();
    run([&](WebView&) {
        ASSERT_TRUE(e2e::waitFor([&] { return answers() == 1; })) << "the page did not load";
        EXPECT_TRUE(killedAndBack()) << "not back within 5 s";
        EXPECT_EQ(server.count("/uygulama"), 2);
    });
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The page of the window \"KORVEL kurtarma\" ended; it is shown again"),
              std::string::npos)
        << log;
}

TEST_F(PageRecoveryE2E, AHangingPageIsEndedAndLoadedAgain) {
    server.firstAnswer("/uygulama", kHangingPage);
    ::testing::internal::CaptureStderr();
    run([&](WebView&) {
        ASSERT_TRUE(e2e::waitFor([&] { return answers() == 1; })) << "the page did not load";
        EXPECT_TRUE(e2e::waitFor([&] { return answers() == 2; }, kUnansweredBound + 30s))
            << "the hanging page was not replaced";
    });
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The page of the window \"KORVEL kurtarma\" has stopped answering; it is "
                       "ended"),
              std::string::npos)
        << log;
}

TEST_F(PageRecoveryE2E, FourKillsWithinAMinuteStopTheWindowUntilTheUserTriesAgain) {
    ::testing::internal::CaptureStderr();
    run([&](WebView&) {
        ASSERT_TRUE(e2e::waitFor([&] { return answers() == 1; })) << "the page did not load";
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(killedAndBack()) << i;
        EXPECT_FALSE(killedAndBack(5s)) << "the fourth end loaded the page again";
        EXPECT_EQ(server.count("/uygulama"), 4);
        // The user presses the stopped page's button (it has the focus).
        ASSERT_EQ(std::system("xdotool search --onlyvisible --name '^KORVEL kurtarma$' "
                              "windowactivate --sync && xdotool key Return"),
                  0);
        EXPECT_TRUE(e2e::waitFor([&] { return answers() == 5; }, 10s))
            << "\"Yeniden dene\" did not bring the page back";
    });
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ended 4 times within a minute; the window stops on its own page"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace korvel
