// An application window on Windows shows the suite's pages and the host's own and nothing else:
// the real host on user32 with the WebView2 adapter and the stand-in runtime of
// helpers/fake_webview2_loader.cpp, whose NavigationStarting the adapter answers with the host's
// navigation rule.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fake_loader.h"
#include "platform/win32/utf16.h"
#include "platform/win32/webview2/webview2_runtime.h"
#include "platform/win32/window_system_win32.h"
#include "pump.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using test::exported;

constexpr const char* kErrorPage = "<p>bağlantı yok</p>";

class SuiteWindow : public ::testing::Test {
protected:
    void SetUp() override {
        HMODULE fake = test::loadFakeLoader();
        ASSERT_NE(fake, nullptr);
        exported(fake, "FakeWebView2Log", log);
        exported(fake, "FakeWebView2ClearLog", clearLog);
        exported(fake, "FakeWebView2StartNavigation", startNavigation);
        exported(fake, "FakeWebView2QueuedStarts", queuedStarts);
        exported(fake, "FakeWebView2CompleteNavigation", completeNavigation);
        exported(fake, "FakeWebView2PostMessage", postMessage);
        exported(fake, "FakeWebView2RequestNewWindow", requestNewWindow);
    }
    void TearDown() override {
        while (!opened.empty()) closeWindow(*opened.back());
        test::leaveFakeLoader();
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_TEXT_PAGE_URI", nullptr);
    }

    // A window of the suite, as the application windows make it. Like the product, the process
    // keeps every host and the window system and runtime behind it until it ends.
    WebView* open() {
        static win32::Win32WindowSystem windows;
        static win32::WebView2Runtime runtime;
        static std::vector<std::unique_ptr<WebView>> hosts;
        HostOptions options;
        options.DataPath = "C:\\veri\\wv2";
        options.TrustedDomain = "korvel.com.tr";
        options.SuitePagesOnly = true;
        options.OpenOutside = [this](const std::string& address) { outside.push_back(address); };
        options.ErrorPage = [](const std::string&, LoadFailure) { return kErrorPage; };
        hosts.push_back(NewWithOptions(windows, runtime, std::move(options)));
        if (hosts.back()) opened.push_back(hosts.back().get());
        clearLog();
        return hosts.back().get();
    }
    // The window closes, and the host's timers (its next try of a failed load) end with it.
    void closeWindow(WebView& host) {
        std::erase(opened, &host);
        const HWND window = reinterpret_cast<HWND>(host.Window());
        host.Destroy();
        EXPECT_TRUE(test::pumpUntil([window] { return !IsWindow(window); }));
    }

    // Lets the host's queued tasks run, and the navigations they ask for start.
    void settle(WebView& host) {
        bool reached = false;
        host.Dispatch([&reached] { reached = true; });
        ASSERT_TRUE(test::pumpUntil([&] { return reached && queuedStarts() == 0; }));
    }
    // The control's calls about navigations. The window manager's activation, moves and sizes of
    // the window reach the control meanwhile at times of their own (focus, bounds), and are left
    // out.
    std::string calls() {
        std::istringstream all(win32::utf8(log()));
        std::string navigations;
        for (std::string line; std::getline(all, line);) {
            if (line.starts_with("navigate ") || line.starts_with("html ") ||
                line.starts_with("cancel ")) {
                navigations += line + "\n";
            }
        }
        return navigations;
    }

    std::vector<WebView*> opened;
    std::vector<std::string> outside;
    const wchar_t* (*log)() = nullptr;
    void (*clearLog)() = nullptr;
    BOOL (*startNavigation)(const wchar_t*, BOOL) = nullptr;
    int (*queuedStarts)() = nullptr;
    bool (*completeNavigation)(BOOL, int) = nullptr;
    void (*postMessage)(const wchar_t*, const wchar_t*) = nullptr;
    BOOL (*requestNewWindow)(const wchar_t*) = nullptr;
};

// A page's own navigation (a script, a form, a link with target=_top) and every redirect hop are
// judged before anything of them loads: the suite's https pages go on, an http page of the suite
// loads as https, another web, mail or telephone address goes to the default browser once, and
// anything else goes nowhere.
TEST_F(SuiteWindow, OnlyTheSuitesPagesStartOthersAreCancelled) {
    WebView* made = open();
    ASSERT_NE(made, nullptr);
    WebView& host = *made;
    host.Navigate("https://lms.korvel.com.tr/ders");
    settle(host);
    EXPECT_EQ(calls(), "navigate https://lms.korvel.com.tr/ders\n");

    const struct {
        const wchar_t* address;
        BOOL redirected;
        BOOL cancelled;
        std::vector<std::string> outside;
        std::string calls;  // of the control, after the start
    } cases[] = {
        {L"https://odev.korvel.com.tr:8443/a?b#c", FALSE, FALSE, {}, ""},
        {L"https://lms.korvel.com.tr/giris", TRUE, FALSE, {}, ""},
        {L"https://baska.example/giris",
         FALSE,
         TRUE,
         {"https://baska.example/giris"},
         "cancel https://baska.example/giris\n"},
        {L"http://127.0.0.1:8080/dis",
         TRUE,
         TRUE,
         {"http://127.0.0.1:8080/dis"},
         "cancel http://127.0.0.1:8080/dis\n"},
        {L"https://korvel.com.tr.baska.example/",
         TRUE,
         TRUE,
         {"https://korvel.com.tr.baska.example/"},
         "cancel https://korvel.com.tr.baska.example/\n"},
        {L"mailto:destek@baska.example",
         FALSE,
         TRUE,
         {"mailto:destek@baska.example"},
         "cancel mailto:destek@baska.example\n"},
        {L"http://lms.korvel.com.tr/ders?a=1",
         FALSE,
         TRUE,
         {},
         "cancel http://lms.korvel.com.tr/ders?a=1\nnavigate https://lms.korvel.com.tr/ders?a=1\n"},
        {L"http://odev.korvel.com.tr/",
         TRUE,
         TRUE,
         {},
         "cancel http://odev.korvel.com.tr/\nnavigate https://odev.korvel.com.tr/\n"},
        {L"javascript:alert(1)", FALSE, TRUE, {}, "cancel javascript:alert(1)\n"},
        {L"data:text/html,<p>x</p>", FALSE, TRUE, {}, "cancel data:text/html,<p>x</p>\n"},
        {L"file:///C:/windows/win.ini", FALSE, TRUE, {}, "cancel file:///C:/windows/win.ini\n"},
        {L"about:blank", FALSE, TRUE, {}, "cancel about:blank\n"},  // not the host's page
        {L"ms-settings:privacy", FALSE, TRUE, {}, "cancel ms-settings:privacy\n"},
    };
    for (const auto& c : cases) {
        const std::string address = win32::utf8(c.address);
        outside.clear();
        clearLog();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(startNavigation(c.address, c.redirected), c.cancelled) << address;
        settle(host);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outside, c.outside) << address;
        EXPECT_EQ(calls(), c.calls) << address;
    }

    // Asked for as a new window, an outside address goes out once too, and nothing starts here.
    outside.clear();
    clearLog();
    EXPECT_TRUE(requestNewWindow(L"https://baska.example/yeni"));
    settle(host);
    EXPECT_EQ(outside, std::vector<std::string>{"https://baska.example/yeni"});
    EXPECT_EQ(calls(), "");
}

// The page the host sets, and its page for a load that failed, start under whichever address of no
// site the runtime gives a page made from text.
TEST_F(SuiteWindow, TheHostsOwnPagesStart) {
    for (const wchar_t* textPageAddress :
         {L"about:blank", L"data:text/html;charset=utf-8;base64,PHA+c2F5ZmE8L3A+"}) {
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_TEXT_PAGE_URI", textPageAddress);
        const std::string how = win32::utf8(textPageAddress);
        WebView* made = open();
        ASSERT_NE(made, nullptr);
        WebView& host = *made;
        host.SetHtml("<p>sayfa</p>");
        settle(host);
        EXPECT_EQ(calls(), "html <p>sayfa</p>\n") << how;

        clearLog();
        host.Navigate("https://lms.korvel.com.tr/ders");
        settle(host);
        ASSERT_TRUE(completeNavigation(FALSE, 13));  // the name is not resolved
        settle(host);
        // (the host may have begun its next try of the failed address meanwhile)
        EXPECT_TRUE(calls().starts_with("navigate https://lms.korvel.com.tr/ders\nhtml " +
                                        std::string(kErrorPage) + "\n"))
            << how << ": " << calls();
        EXPECT_EQ(calls().find("cancel"), std::string::npos) << how << ": " << calls();
        closeWindow(host);
    }
}

// While the suite's page fails to load and the host's page stands in for it, a call is judged by
// the document that posted it: an outside page still running reaches no host function, and
// neither does the host's page for the failure.
TEST_F(SuiteWindow, CallsAreJudgedByThePostingDocument) {
    WebView* made = open();
    ASSERT_NE(made, nullptr);
    WebView& host = *made;
    int called = 0;
    ASSERT_TRUE(host.Bind("kvDeneme", [&called] { ++called; }));
    host.Navigate("https://lms.korvel.com.tr/ders");
    settle(host);
    ASSERT_TRUE(completeNavigation(FALSE, 12));  // the server cannot be reached
    settle(host);

    const struct {
        const wchar_t* source;
        int calls;
    } cases[] = {
        {L"http://127.0.0.1:8080/dis", 0},
        {L"https://lms.korvel.com.tr.baska.example/", 0},
        {L"about:blank", 0},
        {L"https://lms.korvel.com.tr/ders", 1},
    };
    for (const auto& c : cases) {
        called = 0;
        ::testing::internal::CaptureStderr();
        postMessage(LR"({"id":1,"method":"kvDeneme","params":[]})", c.source);
        settle(host);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(called, c.calls) << win32::utf8(c.source);
    }
}

}  // namespace
}  // namespace korvel
