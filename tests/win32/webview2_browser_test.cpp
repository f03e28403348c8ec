// The WebView2 adapter on a real window against the stand-in runtime of
// helpers/fake_webview2_loader.cpp, found by the ordinary library search.
#include "platform/win32/webview2/webview2_browser.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_loader.h"
#include "local/yazdirma.h"
#include "platform/win32/utf16.h"
#include "pump.h"

namespace korvel::win32 {
namespace {

using test::exported;

class WebView2BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        HMODULE fake = test::loadFakeLoader();
        ASSERT_NE(fake, nullptr);
        exported(fake, "FakeWebView2Log", log);
        exported(fake, "FakeWebView2ClearLog", clearLog);
        exported(fake, "FakeWebView2PostMessage", postMessage);
        exported(fake, "FakeWebView2RequestPermission", requestPermission);
        exported(fake, "FakeWebView2RequestNewWindow", requestNewWindow);
        exported(fake, "FakeWebView2CompleteNavigation", completeNavigation);
        exported(fake, "FakeWebView2FailProcess", failProcess);
        exported(fake, "FakeWebView2StartDownload", startDownload);
        exported(fake, "FakeWebView2ChangeDownload", changeDownload);
        exported(fake, "FakeWebView2QueuedStarts", queuedStarts);
        clearLog();
        window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        test::leaveFakeLoader();
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_FAIL", nullptr);
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_CONTROLLER", nullptr);
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_PRINT", nullptr);
    }

    BrowserOptions options(std::string dataPath) {
        return BrowserOptions{std::move(dataPath),
                              [this](std::string_view text, std::string_view source) {
                                  messages.emplace_back(text, source);
                              },
                              {{permission::KindClipboardRead, permission::StateAllow}},
                              [this](std::string_view address, std::string_view page) {
                                  newWindows.emplace_back(address, page);
                                  return address.starts_with("https://lms.korvel.com.tr/");
                              },
                              {},
                              false,
                              {},
                              {}};
    }
    WindowHandle handle() const {
        return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
    }
    std::string calls() { return utf8(log()); }
    // Whether every navigation asked for so far has started (or been cancelled) by now.
    bool started() {
        return test::pumpUntil([this] { return queuedStarts() == 0; });
    }

    HWND window = nullptr;
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::pair<std::string, std::string>> newWindows;  // address, asking page
    const wchar_t* (*log)() = nullptr;
    void (*clearLog)() = nullptr;
    void (*postMessage)(const wchar_t*, const wchar_t*) = nullptr;
    int (*requestPermission)(int) = nullptr;
    BOOL (*requestNewWindow)(const wchar_t*) = nullptr;
    bool (*completeNavigation)(BOOL, int) = nullptr;
    bool (*failProcess)(int) = nullptr;
    const wchar_t* (*startDownload)(const wchar_t*, BOOL*) = nullptr;
    bool (*changeDownload)(int, int) = nullptr;
    int (*queuedStarts)() = nullptr;
};

TEST_F(WebView2BrowserTest, EmbedsAndServesTheHost) {
    WebView2Browser browser(options("C:\\veri\\wv2"));
    browser.Focus();  // before ready: given once the control is ready
    browser.Resize();
    ASSERT_TRUE(browser.NotifyParentWindowPositionChanged());
    EXPECT_EQ(calls(), "");

    ASSERT_TRUE(browser.Embed(handle()));
    EXPECT_EQ(calls(),
              "data C:\\veri\\wv2\ncontroller\nfocus 0\n"
              "script window.external={invoke:s=>window.chrome.webview.postMessage(s)}\n");

    clearLog();
    browser.Resize();
    RECT client{};
    GetClientRect(window, &client);
    browser.Focus();
    ASSERT_TRUE(browser.NotifyParentWindowPositionChanged());
    browser.Init("init()");
    browser.Navigate("https://lms.korvel.com.tr/");
    browser.NavigateToString("<p>ş</p>");
    browser.Eval("x()");
    browser.Navigate(std::string("a\0b", 3));  // a text holding NUL is not passed on
    EXPECT_EQ(calls(), "bounds 0 0 " + std::to_string(client.right) + " " +
                           std::to_string(client.bottom) +
                           "\nfocus 0\nmoved\nscript init()\n"
                           "navigate https://lms.korvel.com.tr/\nhtml <p>ş</p>\neval x()\n");

    // Each message carries the address of the document that posted it, not the one the view
    // shows now (here the suite's): a page still running while another loads is judged as itself.
    postMessage(L"{\"id\":1}", L"https://lms.korvel.com.tr/ders");
    postMessage(L"{\"id\":2}", L"http://127.0.0.1:8080/dis");
    postMessage(nullptr, L"about:blank");  // not a string
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{
                            {"{\"id\":1}", "https://lms.korvel.com.tr/ders"},
                            {"{\"id\":2}", "http://127.0.0.1:8080/dis"},
                            {"", "about:blank"}}));

    EXPECT_EQ(requestPermission(permission::KindClipboardRead), permission::StateAllow);
    EXPECT_EQ(requestPermission(permission::KindCamera), permission::StateDefault);
    EXPECT_EQ(requestPermission(permission::KindNotifications), permission::StateDefault);
}

// Ctrl-, Shift- or middle-click on a link, a target, window.open: the host decides, and the
// control never opens a window of its own.
TEST_F(WebView2BrowserTest, NewWindowRequestsGoWhereTheHostSaysAndOpenNoWindow) {
    WebView2Browser browser(options("C:\\veri\\wv2"));
    ASSERT_TRUE(browser.Embed(handle()));
    browser.Navigate("https://lms.korvel.com.tr/ders");
    ASSERT_TRUE(started());
    clearLog();

    EXPECT_TRUE(requestNewWindow(L"https://lms.korvel.com.tr/odev?x=ş"));
    EXPECT_EQ(calls(), "navigate https://lms.korvel.com.tr/odev?x=ş\n");
    ASSERT_TRUE(started());
    clearLog();
    EXPECT_TRUE(requestNewWindow(L"https://example.org/"));
    EXPECT_TRUE(requestNewWindow(L""));
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(newWindows,
              (std::vector<std::pair<std::string, std::string>>{
                  {"https://lms.korvel.com.tr/odev?x=ş", "https://lms.korvel.com.tr/ders"},
                  {"https://example.org/", "https://lms.korvel.com.tr/odev?x=ş"}}));

    BrowserOptions without = options("C:\\veri\\wv2");
    without.newWindowCallback = nullptr;
    WebView2Browser bare(std::move(without));
    ASSERT_TRUE(bare.Embed(handle()));
    clearLog();
    EXPECT_TRUE(requestNewWindow(L"https://lms.korvel.com.tr/odev"));
    EXPECT_EQ(calls(), "");
}

TEST_F(WebView2BrowserTest, FailedNavigationsReachTheHostWhichMayShowItsOwnPage) {
    BrowserOptions o = options("C:\\veri\\wv2");
    std::vector<std::string> ends;
    WebView2Browser* shown = nullptr;
    o.loadEndCallback = [&](const LoadEnd& end) {
        ends.push_back(end.address + (end.loaded ? " loaded " : " failed ") +
                       std::to_string(static_cast<int>(end.error)));
        if (end.loaded || end.error == LoadError::cancelled) return false;
        shown->ShowErrorPage("<p>bağlantı yok</p>", end.address);
        return true;
    };
    WebView2Browser browser(std::move(o));
    shown = &browser;
    ASSERT_TRUE(browser.Embed(handle()));
    clearLog();

    browser.Navigate("https://lms.korvel.com.tr/ders");
    ASSERT_TRUE(started());
    ASSERT_TRUE(completeNavigation(FALSE, 13)) << "no navigation handler registered";
    ASSERT_TRUE(started());
    ASSERT_TRUE(completeNavigation(TRUE, 0));  // the host's page itself: not reported
    EXPECT_EQ(calls(), "navigate https://lms.korvel.com.tr/ders\nhtml <p>bağlantı yok</p>\n");

    browser.Navigate("https://lms.korvel.com.tr/ders");
    ASSERT_TRUE(started());
    ASSERT_TRUE(completeNavigation(FALSE, 14));  // cancelled: the host leaves it to the control
    browser.Navigate("https://lms.korvel.com.tr/ders");
    ASSERT_TRUE(started());
    ASSERT_TRUE(completeNavigation(FALSE, 2));  // certificate expired
    ASSERT_TRUE(completeNavigation(TRUE, 0));
    browser.Navigate("https://lms.korvel.com.tr/ders");
    ASSERT_TRUE(started());
    ASSERT_TRUE(completeNavigation(TRUE, 0));
    EXPECT_EQ(ends, (std::vector<std::string>{
                        "https://lms.korvel.com.tr/ders failed 3",  // name not resolved
                        "https://lms.korvel.com.tr/ders failed 1",
                        "https://lms.korvel.com.tr/ders failed 8",
                        "https://lms.korvel.com.tr/ders loaded 0",
                    }));
}

TEST_F(WebView2BrowserTest, SettingsReachEveryVersionOfTheSettingsObject) {
    WebView2Browser browser(options("C:\\veri\\wv2"));
    ASSERT_TRUE(browser.Embed(handle()));
    clearLog();
    Result<ControlSettings*> settings = browser.Settings();
    ASSERT_TRUE(settings) << settings.error().message;
    ControlSettings& s = **settings;
    EXPECT_TRUE(s.setDefaultContextMenusEnabled(true));
    EXPECT_TRUE(s.setDevToolsEnabled(false));
    EXPECT_TRUE(s.setStatusBarEnabled(false));
    EXPECT_TRUE(s.setZoomControlEnabled(false));
    EXPECT_TRUE(s.setBrowserAcceleratorKeysEnabled(false));
    EXPECT_TRUE(s.setSwipeNavigationEnabled(false));
    EXPECT_EQ(calls(),
              "contextMenus=1\ndevTools=0\nstatusBar=0\nzoomControl=0\n"
              "acceleratorKeys=0\nswipeNavigation=0\n");

    SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_FAIL", L"devTools");
    Result<void> refused = s.setDevToolsEnabled(true);
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().message.empty());
}

TEST_F(WebView2BrowserTest, DefaultDataFolderIsAppDataAndTheProgramName) {
    SetEnvironmentVariableW(L"AppData", L"C:\\users\\u\\AppData\\Roaming");
    WebView2Browser browser(options(""));
    ASSERT_TRUE(browser.Embed(handle()));
    EXPECT_EQ(calls().substr(0, calls().find('\n')),
              "data C:\\users\\u\\AppData\\Roaming\\korvel_win32_test.exe");
}

TEST_F(WebView2BrowserTest, RefusedEnvironmentStartFailsTheEmbed) {
    SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_CREATE", L"80070005");
    WebView2Browser browser(options("C:\\veri\\wv2"));
    Result<void> embedded = browser.Embed(handle());
    ASSERT_FALSE(embedded);
    EXPECT_EQ(embedded.error().message, "Creating environment failed with 80070005");
    EXPECT_EQ(calls(), "");
}

// A control the runtime fails to make ends the embed with the reason; the process goes on.
TEST_F(WebView2BrowserTest, FailedControllerFailsTheEmbed) {
    SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_CONTROLLER", L"8007000E");
    WebView2Browser browser(options("C:\\veri\\wv2"));
    Result<void> embedded = browser.Embed(handle());
    ASSERT_FALSE(embedded);
    EXPECT_EQ(embedded.error().kind, ErrorKind::unavailable);
    EXPECT_EQ(embedded.error().message, "Creating controller failed with 8007000e");
    EXPECT_EQ(calls(), "data C:\\veri\\wv2\ncontroller\n");
}

// A renderer that exits or hangs is the host's to handle; the browser process that exits takes
// the control with it, and the adapter makes it again in the same window with the scripts and
// settings of the first, so that pages still reach the host.
TEST_F(WebView2BrowserTest, FailedProcessesAreReportedOrTheControlIsMadeAgain) {
    BrowserOptions o = options("C:\\veri\\wv2");
    std::vector<PageProcess> reports;
    o.pageProcessCallback = [&reports](PageProcess event) { reports.push_back(event); };
    WebView2Browser browser(std::move(o));
    ASSERT_TRUE(browser.Embed(handle()));
    browser.Init("bind('kvVeri')");
    Result<ControlSettings*> settings = browser.Settings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE((*settings)->setDevToolsEnabled(false));
    clearLog();

    const struct {
        int kind;
        std::vector<PageProcess> reported;
    } handledByTheHost[] = {
        {1, {PageProcess::ended}},         // the renderer exited
        {2, {PageProcess::unresponsive}},  // the renderer hangs
        {3, {}},                           // a frame's renderer: the page goes on
        {6, {}},                           // the GPU process comes back by itself
        {9, {}},
    };
    for (const auto& c : handledByTheHost) {
        reports.clear();
        ASSERT_TRUE(failProcess(c.kind)) << "no process-failure handler registered";
        EXPECT_EQ(reports, c.reported) << c.kind;
    }
    EXPECT_EQ(calls(), "");

    RECT client{};
    GetClientRect(window, &client);
    const std::string remade =
        "controller\n"
        "script window.external={invoke:s=>window.chrome.webview.postMessage(s)}\n"
        "script bind('kvVeri')\ndevTools=0\nbounds 0 0 " +
        std::to_string(client.right) + " " + std::to_string(client.bottom) + "\n";
    const struct {
        const char* how;
        std::function<void()> fail;
        std::string calls;
    } madeAgain[] = {
        {"browser process exited", [this] { ASSERT_TRUE(failProcess(0)); },
         "close\ndata C:\\veri\\wv2\n" + remade},
        {"page ended by the host", [&browser] { browser.EndPage(); }, "close\n" + remade},
    };
    for (const auto& c : madeAgain) {
        reports.clear();
        messages.clear();
        clearLog();
        c.fail();
        ASSERT_TRUE(test::pumpUntil([&reports] { return !reports.empty(); })) << c.how;
        EXPECT_EQ(reports, std::vector<PageProcess>{PageProcess::ended}) << c.how;
        EXPECT_EQ(calls(), c.calls) << c.how;
        postMessage(L"{\"id\":2}", L"about:blank");
        EXPECT_EQ(messages.size(), 1u) << c.how << ": the new control's page reaches the host";
        ASSERT_TRUE(failProcess(1)) << c.how << ": the new control reports its processes";
    }
}

// Each download gets the control's folder and a cleaned name that neither exists nor belongs to
// another download under way; the control's own download list stays. A download that is
// interrupted is cancelled and leaves nothing under its name, a paused one is left to go on.
TEST_F(WebView2BrowserTest, DownloadsGetAFreeCleanNameAndAnInterruptedOneLeavesNothing) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("indirilenler-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "rapor.pdf") << "eski";
    const std::wstring in = folder.wstring() + L"\\";

    WebView2Browser browser(options("C:\\veri\\wv2"));
    ASSERT_TRUE(browser.Embed(handle()));
    clearLog();
    const auto start = [&](const std::wstring& proposed) {
        BOOL handled = TRUE;
        std::wstring chosen = startDownload((in + proposed).c_str(), &handled);
        EXPECT_FALSE(handled) << "the control's download list is kept";
        return chosen.starts_with(in) ? chosen.substr(in.size()) : L"elsewhere: " + chosen;
    };
    const struct {
        std::wstring proposed, chosen;
    } names[] = {
        {L"rapor.pdf", L"rapor (2).pdf"},  // one exists
        {L"rapor.pdf", L"rapor (3).pdf"},  // and (2) is under way
        {L"CON.txt", L"_CON.txt"},
        {L"fatura.pdf. ", L"fatura.pdf"},
    };
    for (const auto& n : names) EXPECT_EQ(utf8(start(n.proposed)), utf8(n.chosen));

    const struct {
        std::wstring name;
        int state, reason;
        bool stays;
        std::string calls;
    } ends[] = {
        {L"kesik.pdf", 1, 12, false, "cancel download\n"},  // the network failed
        {L"iptal.pdf", 1, 26, false, "cancel download\n"},  // the user cancelled
        {L"duraklat.pdf", 1, 28, true, ""},                 // paused: it may go on
        {L"tamam.pdf", 2, 0, true, ""},
    };
    for (const auto& e : ends) {
        ASSERT_EQ(utf8(start(e.name)), utf8(e.name));
        std::ofstream(folder / e.name) << "parça";  // what the control has written so far
        clearLog();
        ASSERT_TRUE(changeDownload(e.state, e.reason)) << "no state handler registered";
        EXPECT_EQ(fs::exists(folder / e.name), e.stays) << utf8(e.name);
        EXPECT_EQ(calls(), e.calls) << utf8(e.name);
    }
    // A file that stayed keeps its name taken; one that left nothing frees it.
    EXPECT_EQ(utf8(start(L"tamam.pdf")), "tamam (2).pdf");
    EXPECT_EQ(utf8(start(L"kesik.pdf")), "kesik.pdf");
    fs::remove_all(folder);
}

// A label prints on its printer through the control's print with settings: the page's paper in
// inches (a paper wider than high turned to landscape), no margins, scale 1, no header or footer,
// one copy. Each end the control reports reaches
// the page as the label program's Turkish answer; the control's own words are kept for the log.
TEST_F(WebView2BrowserTest, PrintsWithSettingsAndEachEndReachesThePageInTurkish) {
    WebView2Browser browser(options("C:\\veri\\wv2"));
    ASSERT_TRUE(browser.Embed(handle()));
    PrintRequest request;
    request.printer = "Termal-1";
    request.paper = PageSizeMm{58, 40};
    const auto print = [&] {
        std::optional<PrintOutcome> outcome;
        browser.Print(request, [&outcome](PrintOutcome ended) { outcome = std::move(ended); });
        EXPECT_TRUE(test::pumpUntil([&outcome] { return outcome.has_value(); }))
            << "the print never ended";
        return outcome.value_or(PrintOutcome{});
    };
    const struct {
        const wchar_t* control;  // the completion's HRESULT and COREWEBVIEW2_PRINT_STATUS
        const char* durum;
        const char* inLog;
    } ends[] = {
        {L"0 0", "basildi", ""},
        {L"0 1", "yaziciYok", "print status 1"},  // not found, offline or in an error state
        {L"0 2", "hata", "print status 2"},
        {L"80070057 2", "ayarGecersiz", "0x80070057"},  // E_INVALIDARG: settings it refuses
        {L"80004004 2", "mesgul", "0x80004004"},        // E_ABORT: another print under way
        {L"80004005 2", "hata", "0x80004005"},
    };
    for (const auto& e : ends) {
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_PRINT", e.control);
        clearLog();
        const PrintOutcome outcome = print();
        EXPECT_EQ(calls(),
                  "print scale=1\nprint top=0\nprint bottom=0\nprint left=0\nprint right=0\n"
                  "print headerAndFooter=0\nprint backgrounds=1\nprint copies=1\n"
                  "print mediaSize=1\nprint width=2.283\nprint height=1.575\n"
                  "print orientation=1\nprint printer=Termal-1\nprint\n")
            << e.durum;
        const nlohmann::json cevap = yazdirmaCevabi(outcome, request);
        EXPECT_EQ(cevap["durum"], e.durum) << utf8(e.control);
        EXPECT_EQ(cevap["mesaj"].get<std::string>().empty(), outcome.status == PrintStatus::printed)
            << utf8(e.control);
        EXPECT_NE(outcome.message.find(e.inLog), std::string::npos)
            << utf8(e.control) << ": " << outcome.message;
    }

    // A second print asked for while one is under way is refused without reaching the control.
    SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_PRINT", L"0 0");
    clearLog();
    std::vector<PrintStatus> ended;
    browser.Print(request, [&ended](const PrintOutcome& o) { ended.push_back(o.status); });
    browser.Print(request, [&ended](const PrintOutcome& o) { ended.push_back(o.status); });
    ASSERT_TRUE(test::pumpUntil([&ended] { return ended.size() == 2; }));
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<PrintStatus>{PrintStatus::printed, PrintStatus::busy}));
    EXPECT_EQ(calls().find("print\n"), calls().rfind("print\n")) << "the control printed twice";
}

}  // namespace
}  // namespace korvel::win32
