// The report that the network is back, on the real system. Wine takes the registration but never
// reports a change (its interface-change report does nothing more), so the change is handed in
// from a thread of the test's own, as the system hands it in from one of its threads.
#include "platform/win32/network_report.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/window_system_win32.h"

namespace korvel::win32 {
namespace {

constexpr UINT kBackForA = WM_APP + 1, kBackForB = WM_APP + 2, kDone = WM_APP + 3;

struct Arrival {
    HWND window;
    UINT message;
    DWORD thread;
    bool operator==(const Arrival&) const = default;
};
std::vector<Arrival> arrivals;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_APP) arrivals.push_back({window, message, GetCurrentThreadId()});
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND recordingWindow() {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = recordingProc;
        windowClass.lpszClassName = L"korvel-network-test";
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered ? CreateWindowW(L"korvel-network-test", L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                      nullptr, nullptr, nullptr, nullptr)
                      : nullptr;
}

WindowHandle handle(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

// What the Linux machine under Wine says: a default route that is up, through a gateway
// (IPv4's table; this machine's way out).
bool linuxHasADefaultRoute() {
    std::ifstream table("Z:\\proc\\net\\route");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway;
        unsigned flags = 0;
        fields >> name >> destination >> gateway >> std::hex >> flags;
        constexpr unsigned kUp = 0x1, kGateway = 0x2;
        if (destination == "00000000" && (flags & kUp) && (flags & kGateway)) return true;
    }
    return false;
}

TEST(NetworkReport, TheWindowLayerRegistersLiveWindowsOnly) {
    Win32WindowSystem windows;
    HWND window = recordingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(windows.notifyNetworkAvailable(handle(window), kBackForA));
    DestroyWindow(window);
    EXPECT_FALSE(windows.notifyNetworkAvailable(handle(window), kBackForA));
}

TEST(NetworkReport, OnlineMeansWhatTheMachinesRoutesSay) {
    EXPECT_EQ(networkAvailable(), linuxHasADefaultRoute());
}

// After a change, each watching window gets its message on the thread that made it, not on the
// thread that reported; a window no longer watching gets nothing.
TEST(NetworkReport, AChangeReachesTheWatchingWindowsOnTheirThread) {
    arrivals.clear();
    HWND a = recordingWindow(), b = recordingWindow();
    ASSERT_TRUE(a && b);
    NetworkReport report;
    ASSERT_TRUE(report.watch(handle(a), kBackForA));
    ASSERT_TRUE(report.watch(handle(b), kBackForB));
    report.forget(handle(b));

    DWORD reporter = 0;
    std::thread system([&] {
        reporter = GetCurrentThreadId();
        report.changed();
        PostMessageW(a, kDone, 0, 0);  // after whatever the change posted
    });
    system.join();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
        if (message.message == kDone) break;
    }

    const DWORD ui = GetCurrentThreadId();
    ASSERT_NE(reporter, ui);
    std::vector<Arrival> expected;
    if (linuxHasADefaultRoute()) expected.push_back({a, kBackForA, ui});
    expected.push_back({a, kDone, ui});
    EXPECT_EQ(arrivals, expected);
    DestroyWindow(a);
    DestroyWindow(b);
}

}  // namespace
}  // namespace korvel::win32
