// A window of the suite on the real control against a local HTTPS site of the suite's domain (the
// site of tests/e2e/suite_site, served by run_in_site.sh, which runs this program) and an outside
// site on 127.0.0.1:
//   - the suite's pages cannot bring an outside page into the window: not by script, by a form,
//     by a redirect of the suite's own or by a frame's target=_top link; each address goes to the
//     default handler instead, and an http address of the suite loads as https;
//   - a call reaches a host function only from the committed document of a suite address: not
//     from an outside page while a load of a suite address is under way, and not from the host's
//     own page shown in place of a suite address that failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/browser.h"
#include "platform/window_system.h"
#include "webview/local_server.h"
#include "webview/waiting.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using e2e::waitFor;
using namespace std::chrono_literals;

constexpr const char* kSuite = "https://lms.korvel.com.tr/";

// The outside site. Its script tells its server that it ran; at /kacak it calls the host's
// function every 20 ms.
constexpr const char* kOutsidePage = R"(<!doctype html><meta charset="utf-8"><title>Dışarısı</title>
<script>
new Image().src = '/dis-calisti';
if (location.pathname === '/kacak') {
  setInterval(() => { if (window.kvSay) window.kvSay('outside ' + location.pathname); }, 20);
}
</script>)";

// The host's page in place of a failed suite address: calls the host's function every 20 ms and
// tells the suite's site after every tenth call.
constexpr const char* kErrorPage =
    R"(<!doctype html><meta charset="utf-8"><title>Bağlantı yok</title>
<script>
let calls = 0;
setInterval(() => {
  if (window.kvSay) window.kvSay('error page');
  if (++calls % 10 === 0) new Image().src = 'https://lms.korvel.com.tr/hata-cagri-' + calls;
}, 20);
</script>)";

std::string siteRequests() {
    const char* log = std::getenv("SUITE_SITE_LOG");
    std::ifstream file(log ? log : "");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The host's log (standard error) goes to a file while the test runs, so that the test can wait
// for what the host logged; it is written to standard error at the end.
class HostLog {
public:
    HostLog()
        : path_(std::filesystem::temp_directory_path() /
                ("korvel-suite-site-log-" + std::to_string(::getpid()))) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~HostLog() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        const std::string logged = text();
        std::fwrite(logged.data(), 1, logged.size(), stderr);
        std::filesystem::remove(path_);
    }
    // How many lines hold `what`.
    int count(const std::string& what) const {
        std::istringstream lines(text());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find(what) != std::string::npos;
        return n;
    }

private:
    std::string text() const {
        std::ifstream file(path_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path path_;
    int saved_ = -1;
};

// One window of the suite with a host function kvSay that records what it is called with, and
// what the window sends to the default handler.
struct SuiteWindow {
    explicit SuiteWindow(bool suitePagesOnly)
        : data(std::filesystem::temp_directory_path() /
               ("korvel-suite-site-e2e-" + std::to_string(::getpid()) + "-" +
                std::to_string(++made))) {
        windows = makeWindowSystem("korvel");
        runtime = makeBrowserRuntime(*windows);
        HostOptions options;
        options.Title = "KORVEL suite site e2e";
        options.DataPath = data.string();
        options.TrustedDomain = "korvel.com.tr";
        options.SuitePagesOnly = suitePagesOnly;
        options.OpenOutside = [this](const std::string& address) {
            std::lock_guard guard(m);
            opened.push_back(address);
        };
        options.ErrorPage = [this](const std::string&, LoadFailure) {
            errorPages = errorPages + 1;
            return std::string(kErrorPage);
        };
        host = NewWithOptions(*windows, *runtime, options);
        if (host) {
            (void)host->Bind("kvSay", [this](std::string what) {
                std::lock_guard guard(m);
                calls.push_back(what);
            });
        }
    }
    ~SuiteWindow() { std::filesystem::remove_all(data); }

    // Runs the window while `user` drives it from another thread; the window closes after.
    void run(const std::function<void()>& user) {
        std::thread driver([&] {
            user();
            host->Dispatch([this] { host->Terminate(); });
        });
        host->Run();
        driver.join();
    }
    void navigate(const std::string& address) {
        host->Dispatch([this, address] { host->Navigate(address); });
    }
    bool called(const std::string& what) {
        std::lock_guard guard(m);
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
    bool wasOpened(const std::string& address) {
        std::lock_guard guard(m);
        return std::find(opened.begin(), opened.end(), address) != opened.end();
    }

    std::filesystem::path data;
    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<BrowserRuntime> runtime;
    std::unique_ptr<WebView> host;
    std::mutex m;
    std::vector<std::string> calls;
    std::vector<std::string> opened;
    std::atomic<int> errorPages{0};
    static inline int made = 0;  // windows made so far: each has a data folder of its own
};

TEST(SuiteSiteE2E, SuitePagesCannotBringAnOutsidePageIntoTheWindow) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    ASSERT_TRUE(std::getenv("SUITE_SITE_LOG")) << "run by suite_site/run_in_site.sh";
    e2e::LocalServer outside(kOutsidePage);
    SuiteWindow w(true);
    ASSERT_TRUE(w.host);

    const std::string suite = kSuite;
    // [what the suite's page does, the address that must reach the default handler]
    const std::vector<std::pair<std::string, std::string>> ways = {
        {suite + "git.html?hedef=" + outside.address("/betik"), outside.address("/betik")},
        {suite + "form.html?hedef=" + outside.address("/form"), outside.address("/form")},
        {suite + "git.html?hedef=/yonlendir?adres=" + outside.address("/yonlendirme"),
         outside.address("/yonlendirme")},
        {suite + "cerceve.html?hedef=" + outside.address("/cerceve"), outside.address("/cerceve")},
    };
    std::vector<std::string> missed;
    w.run([&] {
        w.navigate(suite + "say.html?ilk");
        if (!waitFor([&] { return w.called("suite /say.html?ilk"); })) missed.push_back("ilk");
        for (const auto& [page, address] : ways) {
            w.navigate(page);
            if (!waitFor([&] { return w.wasOpened(address); })) missed.push_back(address);
        }
        // an http address of the suite loads as https
        w.navigate(suite + "git.html?hedef=http://lms.korvel.com.tr/say.html?http");
        if (!waitFor([&] { return w.called("suite /say.html?http"); })) missed.push_back("http");
    });

    EXPECT_EQ(missed, std::vector<std::string>{});
    EXPECT_FALSE(outside.requested("/dis-calisti")) << "an outside page ran in the window";
    EXPECT_EQ(w.calls, (std::vector<std::string>{"suite /say.html?ilk", "suite /say.html?http"}));
}

TEST(SuiteSiteE2E, OnlyTheCommittedDocumentOfASuiteAddressReachesHostFunctions) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    ASSERT_TRUE(std::getenv("SUITE_SITE_LOG")) << "run by suite_site/run_in_site.sh";
    e2e::LocalServer outside(kOutsidePage);
    HostLog log;
    SuiteWindow w(false);  // lets the outside page in, as a window did before it was kept out
    ASSERT_TRUE(w.host);

    std::vector<std::string> missed;
    const auto expect = [&](bool seen, const std::string& what) {
        if (!seen) missed.push_back(what);
    };
    w.run([&] {
        w.navigate(std::string(kSuite) + "say.html?ilk");
        expect(waitFor([&] { return w.called("suite /say.html?ilk"); }), "first suite page");
        // An outside page calls on while the window loads a slow suite address (as the window's
        // own tries of a failed address do): while the load is under way the view reports the
        // suite's address as its own, but the outside page is still the document that calls.
        w.navigate(outside.address("/kacak"));
        const std::string refused = "sender not allowed: " + outside.address("/kacak");
        expect(waitFor([&] { return log.count(refused) > 0; }), "outside page");
        w.navigate(std::string(kSuite) + "yavas");
        expect(waitFor([&] {
                   return siteRequests().find("lms.korvel.com.tr /yavas") != std::string::npos;
               }),
               "the slow load under way");
        const int before = log.count(refused);
        expect(waitFor(
                   [&] { return log.count(refused) >= before + 50 || w.called("outside /kacak"); }),
               "outside calls during the load");
        // the host's page in place of a suite address that cannot be reached calls on
        w.navigate("https://yok.korvel.com.tr/");
        expect(waitFor([&] { return siteRequests().find("/hata-cagri-50") != std::string::npos; }),
               "error page calls");
        expect(w.errorPages > 0, "the error page");
        w.navigate(std::string(kSuite) + "say.html?son");
        expect(waitFor([&] { return w.called("suite /say.html?son"); }), "last suite page");
    });

    EXPECT_EQ(missed, std::vector<std::string>{});
    EXPECT_EQ(w.calls, (std::vector<std::string>{"suite /say.html?ilk", "suite /say.html?son"}));
}

}  // namespace
}  // namespace korvel
