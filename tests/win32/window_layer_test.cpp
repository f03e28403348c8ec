// The host logic on the real user32 window layer: window creation, sizes, min/max limits,
// placement, monitors, styles, titles and the task queue through the window's message queue.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/browser_fake.h"
#include "platform/varlik.h"
#include "platform/win32/window_system_win32.h"
#include "webview/webview.h"

namespace korvel {
namespace {

// A WindowHandle carries the HWND's value, so a cast is the whole conversion.
HWND native(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

// Starts from default options and applies one lambda's changes, so each test states only the
// fields it sets.
template <class Change>
HostOptions with(Change change) {
    HostOptions options;
    change(options);
    return options;
}

// The outer rectangle in screen coordinates, frame included. The RECT starts zeroed.
RECT outerRect(WindowHandle window) {
    RECT rect{};
    GetWindowRect(native(window), &rect);
    return rect;
}

// Like the product, a test process keeps every host, and the window system and runtime behind
// it, until it ends: a window outlives its test and must still find its host.
win32::Win32WindowSystem& windowSystem() {
    static win32::Win32WindowSystem windows;
    return windows;
}

// The hosts vector keeps every host alive for the whole process. The runtime is the fake from
// platform/sim, so these tests exercise the window layer alone. A failed NewWithOptions stores
// null, and each test checks for it.
WebView* make(HostOptions options) {
    static FakeBrowserRuntime runtime;
    static std::vector<std::unique_ptr<WebView>> hosts;
    hosts.push_back(NewWithOptions(windowSystem(), runtime, std::move(options)));
    return hosts.back().get();
}

TEST(Win32Host, DefaultWindowIsCentredAt640By480) {
    auto host = make(with([](HostOptions& o) { o.Title = "KORVEL Masaüstü — ş"; }));
    ASSERT_TRUE(host);
    RECT rect = outerRect(host->Window());
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 480);
    // Centred with integer division. For example, a 1024-pixel-wide screen gives a left edge of
    // (1024 − 640) / 2 = 192.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 640) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 480) / 2);
    wchar_t title[64];
    GetWindowTextW(native(host->Window()), title, 64);
    EXPECT_STREQ(title, L"KORVEL Masaüstü — ş");
    // Sixteen characters are enough for "webview" and its terminator.
    wchar_t className[16];
    GetClassNameW(native(host->Window()), className, 16);
    EXPECT_STREQ(className, L"webview");
    EXPECT_TRUE(IsWindowVisible(native(host->Window())));
}

// A PlacementHook returning true means the hook placed the window itself, so the host does not
// show it, even with Maximized set. Without the hook, Maximized shows the window zoomed.
TEST(Win32Host, PlacementHookThatPlacesTheWindowKeepsTheHostFromShowingIt) {
    auto host = make(with([](HostOptions& o) {
        o.Maximized = true;
        o.PlacementHook = [](WindowHandle) { return true; };
    }));
    ASSERT_TRUE(host);
    EXPECT_FALSE(IsWindowVisible(native(host->Window())));
    auto shown = make(with([](HostOptions& o) { o.Maximized = true; }));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(IsZoomed(native(shown->Window())));
}

TEST(Win32Host, PlainAndFixedSizesSetTheClientAreaAndKeepForeignStyleBits) {
    auto host = make(HostOptions{});
    ASSERT_TRUE(host);
    HWND window = native(host->Window());
    // WS_CLIPCHILDREN stands for a style bit the host does not own. Every SetSize below must leave
    // it in place.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPCHILDREN);

    host->SetSize(700, 500, Hint::None);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 700);
    EXPECT_EQ(client.bottom, 500);

    // Fixed clears the resize border and the maximise box. The outer size is the 400 by 300 client
    // area grown by AdjustWindowRect for WS_OVERLAPPEDWINDOW, without a menu.
    host->SetSize(400, 300, Hint::Fixed);
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0);
    RECT frame{0, 0, 400, 300};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    RECT outer = outerRect(host->Window());
    EXPECT_EQ(outer.right - outer.left, frame.right - frame.left);
    EXPECT_EQ(outer.bottom - outer.top, frame.bottom - frame.top);

    // Going back to None restores both bits together.
    host->SetSize(400, 300, Hint::None);
    style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), WS_THICKFRAME | WS_MAXIMIZEBOX);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0);
}

TEST(Win32Host, MinimumAndMaximumLimitWhatTheWindowCanBeSizedTo) {
    auto host = make(with([](HostOptions& o) {
        o.Width = 1000;
        o.Height = 700;
    }));
    ASSERT_TRUE(host);
    HWND window = native(host->Window());
    // Min sets only a limit, so the window stays 1000 wide until a resize is asked for.
    host->SetSize(900, 600, Hint::Min);
    RECT outer = outerRect(host->Window());
    EXPECT_EQ(outer.right - outer.left, 1000);  // the current size is not changed
    // Asking for 300 by 200 yields exactly 900 by 600 on the outer rectangle, so the limits hold
    // the outer size, not the client area.
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    outer = outerRect(host->Window());
    EXPECT_EQ(outer.right - outer.left, 900);
    EXPECT_EQ(outer.bottom - outer.top, 600);

    host->SetSize(1100, 750, Hint::Max);
    // The 1250 by 790 request is cut down to the maximum of 1100 by 750.
    SetWindowPos(window, nullptr, 0, 0, 1250, 790, SWP_NOMOVE | SWP_NOZORDER);
    outer = outerRect(host->Window());
    EXPECT_EQ(outer.right - outer.left, 1100);
    EXPECT_EQ(outer.bottom - outer.top, 750);
}

TEST(Win32Host, LimitWithAZeroCoordinateIsNotApplied) {
    auto host = make(HostOptions{});
    ASSERT_TRUE(host);
    // A limit whose width or height is zero or negative is dropped whole. Hence 1200 by 300 is
    // taken as asked, though 300 is below 600 and 1200 is above 1000.
    host->SetSize(0, 600, Hint::Min);
    host->SetSize(1000, -1, Hint::Max);
    SetWindowPos(native(host->Window()), nullptr, 0, 0, 1200, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT outer = outerRect(host->Window());
    EXPECT_EQ(outer.right - outer.left, 1200);
    EXPECT_EQ(outer.bottom - outer.top, 300);
}

TEST(Win32Host, TitleHoldingNulBecomesEmpty) {
    auto host = make(with([](HostOptions& o) { o.Title = "eski"; }));
    ASSERT_TRUE(host);
    // The text is cut at no NUL: the whole title becomes empty, not "a".
    host->SetTitle(std::string("a\0b", 3));
    EXPECT_EQ(GetWindowTextLengthW(native(host->Window())), 0);
}

TEST(Win32Host, DispatchedTasksRunInOrderOnTheUiThreadBatchByBatch) {
    auto host = make(HostOptions{});
    ASSERT_TRUE(host);
    std::vector<std::string> ran;
    DWORD uiThread = GetCurrentThreadId();
    std::vector<DWORD> threads;
    // Queued from a thread that is not the UI thread, before Run starts. The nested Dispatch is
    // queued while outer runs, so inner belongs to a later batch and comes last. Its Terminate is
    // what makes Run return.
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            host->Dispatch([&, i] {
                ran.push_back("task" + std::to_string(i));
                threads.push_back(GetCurrentThreadId());
            });
        }
        host->Dispatch([&] {
            ran.push_back("outer");
            host->Dispatch([&] {
                ran.push_back("inner");
                host->Terminate();
            });
        });
    });
    // Joined before Run, so every task is queued before the loop starts.
    other.join();
    host->Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"task0", "task1", "task2", "outer", "inner"}));
    for (DWORD thread : threads) EXPECT_EQ(thread, uiThread);
}

// The box of a modal loop: found once it is up, or null after ten seconds.
HWND waitForBox(const wchar_t* caption) {
    // 1000 tries at 10 ms each make the ten seconds. #32770 is the system dialog class that a
    // message box window has.
    for (int i = 0; i < 1000; ++i) {
        if (HWND box = FindWindowW(L"#32770", caption)) return box;
        Sleep(10);
    }
    return nullptr;
}

// A message box's loop, like the user moving or sizing the window, dispatches window messages
// and drops thread messages: tasks queued during it must still run, in order. Here a task opens
// the box with another task of its batch still waiting, and another thread queues tasks while
// the box is up; the last of them closes the box, and the first task ends the loop.
TEST(Win32Host, TasksQueuedDuringAModalLoopAllRunInOrder) {
    auto host = make(HostOptions{});
    ASSERT_TRUE(host);
    constexpr const wchar_t* kCaption = L"Kip döngüsü";
    std::vector<std::string> ran;
    bool boxUp = false;
    int ranInBox = 0;
    auto note = [&](std::string name) {
        ran.push_back(std::move(name));
        if (boxUp) ++ranInBox;
    };
    // This task opens the box while the next task of its own batch is still waiting. That waiting
    // task must run inside the box's loop.
    host->Dispatch([&] {
        boxUp = true;
        MessageBoxW(native(host->Window()), L"", kCaption, MB_OK);
        boxUp = false;
        note("box closed");
        host->Terminate();
    });
    host->Dispatch([&] { note("queued before the box"); });

    const DWORD uiThread = GetCurrentThreadId();
    std::thread other([&] {
        HWND box = waitForBox(kCaption);
        // If no box was found, nothing is queued, and the fallback below ends the loop.
        for (int i = 0; box && i < 50; ++i) {
            host->Dispatch([&, i] { note("from the other thread " + std::to_string(i)); });
        }
        // Queued after the fifty tasks, so the box closes only once all of them have run.
        host->Dispatch([box] { PostMessageW(box, WM_COMMAND, IDOK, 0); });
        // Tasks that never run leave the box up: end both loops, so that the test fails rather
        // than hangs.
        for (int i = 0; i < 1000 && IsWindow(box); ++i) Sleep(10);
        if (!box || IsWindow(box)) PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
    });
    host->Run();
    other.join();

    // The expected order is the waiting task of the first batch, the fifty tasks from the other
    // thread, then the rest of the opening task. The fifty-one tasks before "box closed" all ran
    // while boxUp was true.
    std::vector<std::string> expected{"queued before the box"};
    for (int i = 0; i < 50; ++i) expected.push_back("from the other thread " + std::to_string(i));
    expected.push_back("box closed");
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(ranInBox, 51);
}

TEST(Win32Host, DestroyClosesTheWindowAndEndsTheLoop) {
    auto host = make(HostOptions{});
    ASSERT_TRUE(host);
    HWND window = native(host->Window());
    // No Terminate is needed: destroying the window alone makes Run return.
    host->Destroy();
    host->Run();
    EXPECT_FALSE(IsWindow(window));
}

TEST(Win32Host, TerminateFromAnotherThreadDoesNotEndTheLoop) {
    auto host = make(HostOptions{});
    ASSERT_TRUE(host);
    // A Terminate from another thread has no effect. Run keeps going until the dispatched task
    // terminates on the UI thread, so ranAfter proves the loop outlived the first call.
    std::thread([&] { host->Terminate(); }).join();
    bool ranAfter = false;
    host->Dispatch([&] {
        ranAfter = true;
        host->Terminate();
    });
    host->Run();
    EXPECT_TRUE(ranAfter);
}

TEST(Win32WindowLayer, RegistersAClassOnceAndItsProcedureSeesItsWindows) {
    win32::Win32WindowSystem windows;
    // Static, so that the captureless lambda converted to WindowProc can reach it.
    static std::vector<std::uint32_t> seen;
    WindowProc proc = [](WindowSystem& system, WindowHandle window, std::uint32_t message,
                         std::uintptr_t wParam, std::intptr_t lParam) -> std::intptr_t {
        seen.push_back(message);
        return system.defWindowProc(window, message, wParam, lParam);
    };
    ASSERT_TRUE(windows.registerClass(WindowClass{"korvel-test", proc, kNoIcon})) << GetLastError();
    // A second registration under the same name fails.
    EXPECT_FALSE(windows.registerClass(WindowClass{"korvel-test", proc, kNoIcon}));
    WindowHandle window =
        windows.createWindow("korvel-test", "deneme", ws::OverlappedWindow, 10, 10, 300, 200);
    ASSERT_NE(window, kNoWindow) << GetLastError();
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(windows.destroyWindow(window));
    EXPECT_EQ(seen.back(), 0x0082u);  // WM_NCDESTROY
}

TEST(Win32WindowLayer, PlacementRoundTripsAndMonitorsAreFound) {
    win32::Win32WindowSystem& windows = windowSystem();
    WebView* host = make(HostOptions{});
    ASSERT_TRUE(host);
    WindowHandle window = host->Window();

    yerlesim normal;
    normal.ShowCmd = sw::ShowNormal;
    normal.L = 120, normal.T = 80, normal.R = 920, normal.B = 680;
    ASSERT_TRUE(windows.setWindowPlacement(window, normal));
    yerlesim read;
    ASSERT_TRUE(windows.getWindowPlacement(window, read));
    // The ShowCmd values read back are the Win32 show commands: 1 for normal and 3 for maximized.
    EXPECT_EQ(read.ShowCmd, 1u);
    EXPECT_EQ((std::array{read.L, read.T, read.R, read.B}), (std::array{120, 80, 920, 680}));

    yerlesim maximized = normal;
    maximized.ShowCmd = sw::Maximize;
    ASSERT_TRUE(windows.setWindowPlacement(window, maximized));
    ASSERT_TRUE(windows.getWindowPlacement(window, read));
    // Maximized, the placement still reports the normal rectangle it was given.
    EXPECT_EQ(read.ShowCmd, 3u);
    EXPECT_EQ((std::array{read.L, read.T, read.R, read.B}), (std::array{120, 80, 920, 680}));

    // A rectangle on no monitor gives kNoMonitor under DefaultToNull.
    EXPECT_EQ(windows.monitorFromRect(Rect{5000, 5000, 5800, 5600}, monitorflag::DefaultToNull),
              kNoMonitor);
    // A rectangle at the origin lies on the primary monitor. The host's window, centred there,
    // maps to the same one.
    MonitorHandle screen =
        windows.monitorFromRect(Rect{0, 0, 500, 350}, monitorflag::DefaultToNull);
    ASSERT_NE(screen, kNoMonitor);
    EXPECT_EQ(windows.monitorFromWindow(window, monitorflag::DefaultToNearest), screen);
    monitor info;
    ASSERT_TRUE(windows.getMonitorInfo(screen, info));
    EXPECT_EQ((std::array{info.ML, info.MT, info.MR, info.MB}),
              (std::array{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}

// Fullscreen takes exactly the frame bits away and puts the window over the whole monitor, the
// taskbar included; leaving gives back every style bit and the rectangle.
TEST(Win32WindowLayer, FullscreenDropsTheFrameBitsOverTheMonitorAndComesBackExactly) {
    win32::Win32WindowSystem& windows = windowSystem();
    WebView* host = make(HostOptions{});
    ASSERT_TRUE(host);
    const HWND window = native(host->Window());
    constexpr LONG_PTR kForeign = WS_CLIPCHILDREN;
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | kForeign);
    // Saved after the foreign bit is added, so leaving fullscreen must give this bit back too.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const RECT before = outerRect(host->Window());

    ASSERT_TRUE(windows.setFullscreen(host->Window(), true));
    // Exactly the bits of the mask are cleared and none other, so WS_CLIPCHILDREN survives.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE), style & ~LONG_PTR{0x00CF0000});
    const RECT covered = outerRect(host->Window());
    EXPECT_EQ(
        (std::array{covered.left, covered.top, covered.right, covered.bottom}),
        (std::array<LONG, 4>{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));

    EXPECT_FALSE(windows.setFullscreen(host->Window(), false));
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE), style);
    const RECT after = outerRect(host->Window());
    // The outer rectangle after leaving equals the one before entering, edge for edge.
    EXPECT_EQ((std::array{after.left, after.top, after.right, after.bottom}),
              (std::array{before.left, before.top, before.right, before.bottom}));
}

// LoadImageW reads icons from files only: an icon's contents become a file of the temporary folder
// under the name given, replacing an older one, and the icon is loaded from there.
TEST(Win32WindowLayer, AnIconFromContentsIsLoadedFromTheTemporaryFolder) {
    win32::Win32WindowSystem& windows = windowSystem();
    wchar_t folder[MAX_PATH + 1];
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, folder), 0u);
    const std::filesystem::path file = std::filesystem::path(folder) / L"korvel-deneme.ico";
    // An older file of the same name is written first, so the check below shows it was replaced
    // and not appended to.
    std::ofstream(file, std::ios::binary) << "older";
    const std::string_view bytes = varlik("simge/lms.ico");

    const IconHandle icon = windows.loadIcon("korvel-deneme.ico", bytes, 32);
    EXPECT_NE(icon, kNoIcon);
    std::ifstream written(file, std::ios::binary);
    // The file now holds exactly the icon's bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), bytes);
    written.close();
    windows.destroyIcon(icon);
    // Removed so that later runs start without it.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace korvel
