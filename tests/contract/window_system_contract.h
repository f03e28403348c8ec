// What every window system promises the layers above it, written once and run against each of
// them: the in-memory model (unit tests), GTK (display tests) and Win32 (under Wine), so that the
// model the unit tests trust is held to what the real backends do.
//
// Included by exactly one source file of each test program, which defines contractBackend().
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/varlik.h"
#include "platform/window_system.h"

namespace korvel::contract {

// What a test program gives the contract for its window system.
struct Backend {
    // Builds a fresh window system for each test; SetUp asserts that the result is non-null.
    std::function<std::unique_ptr<WindowSystem>()> make;
    // Lets the window system do its work (events, the window manager) until the condition holds;
    // false when it never does within a generous limit.
    std::function<bool(WindowSystem&, const std::function<bool()>&)> settle;
    // Lets `time` pass for the window system's timers.
    std::function<void(WindowSystem&, std::chrono::milliseconds time)> letTimePass;
};

// Every fixture and test reaches the backend only through this function, so the same tests run
// unchanged on each window system.
const Backend& contractBackend();

// Each test gets its own window system, a window class registered under the test's name, and one
// framed 640 x 480 window at 120, 90 whose procedure records into seen().
class WindowSystemContract : public ::testing::Test {
protected:
    void SetUp() override {
        // seen() is static and shared by all tests, so it is emptied first; otherwise messages
        // left by an earlier test would appear in this one's expectations.
        seen().clear();
        windows = contractBackend().make();
        ASSERT_TRUE(windows);
        ASSERT_TRUE(windows->registerClass(WindowClass{className(), &proc, kNoIcon}));
        window = windows->createWindow(className(), "Sözleşme", kFramed, 120, 90, 640, 480);
        ASSERT_NE(window, kNoWindow);
    }
    void TearDown() override {
        // A test may already have destroyed the window (ADestroyedWindowIsToldAndGone), so
        // destroyWindow is called only on a window that is still live.
        if (windows && window != kNoWindow && windows->isWindow(window)) {
            windows->destroyWindow(window);
        }
    }

    // Unique per test, e.g. "KorvelContract.StyleAndTitle", so each SetUp registers a class name
    // no earlier test in the process used.
    static std::string className() {
        return std::string("KorvelContract.") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Only the show state and the normal rectangle are set; every other field keeps the value
    // yerlesim's construction gives it.
    static yerlesim placementOf(std::uint32_t showCmd, Rect r) {
        yerlesim p;
        p.ShowCmd = showCmd;
        p.L = r.left;
        p.T = r.top;
        p.R = r.right;
        p.B = r.bottom;
        return p;
    }
    // Whether the window's placement is `p` now (and what it is, when `now` is given).
    bool placedAs(const yerlesim& p, yerlesim* now = nullptr) {
        yerlesim here;
        const bool read = windows->getWindowPlacement(window, here);
        // `now` gets what was read whether or not the read worked, so a failing settle prints the
        // last placement seen.
        if (now) *now = here;
        // Only the show state and the four edges are compared; Length and any other field are
        // ignored.
        return read && here.ShowCmd == p.ShowCmd && here.L == p.L && here.T == p.T &&
               here.R == p.R && here.B == p.B;
    }

    // A backend may apply a change later than the call that asked for it, so tests poll through
    // the backend's own wait, which pumps its events.
    bool settle(const std::function<bool()>& condition) {
        return contractBackend().settle(*windows, condition);
    }
    // Takes messages off this thread's queue and dispatches them until the quit message.
    void runUntilQuit() {
        // Messages before the quit are dispatched to proc; the quit message itself is not.
        for (Msg msg = windows->getMessage(); msg.message != wm::Quit;
             msg = windows->getMessage()) {
            windows->dispatchMessage(msg);
        }
    }

    // The messages of the App range, timers and WM_DESTROY the window procedure saw, in order.
    struct Seen {
        std::uint32_t message;
        std::uintptr_t wParam;
    };
    // A function-local static, because proc is a plain static function with no fixture object to
    // write into.
    static std::vector<Seen>& seen() {
        static std::vector<Seen> messages;
        return messages;
    }
    // Records first and then delegates, so every message still gets default handling; only wParam
    // is kept, and lParam is never looked at.
    static std::intptr_t proc(WindowSystem& system, WindowHandle w, std::uint32_t message,
                              std::uintptr_t wParam, std::intptr_t lParam) {
        // The filter keeps creation, painting and other system traffic out, so tests can compare
        // exact sequences such as {App+1, App+2, App+3}.
        if (message >= wm::App || message == wm::Timer || message == wm::Destroy) {
            seen().push_back(Seen{message, wParam});
        }
        return system.defWindowProc(w, message, wParam, lParam);
    }
    // Keeps only the message numbers, for tests that compare just the order of kinds.
    std::vector<std::uint32_t> seenMessages() const {
        std::vector<std::uint32_t> messages;
        for (const Seen& s : seen()) messages.push_back(s.message);
        return messages;
    }

    // The frame bits of an ordinary overlapped window; StyleAndTitle checks that a new window
    // carries all of them.
    static constexpr std::intptr_t kFramed =
        ws::Caption | ws::SysMenu | ws::ThickFrame | ws::MinimizeBox | ws::MaximizeBox;
    std::unique_ptr<WindowSystem> windows;
    WindowHandle window = kNoWindow;
};

// Posting from another thread must work and keep its order; the thread is joined before the quit
// is posted, so all three App messages are queued ahead of it.
TEST_F(WindowSystemContract, MessagesPostedFromAnotherThreadArriveInOrderBeforeTheQuit) {
    std::thread([this] {
        for (std::uint32_t i = 1; i <= 3; ++i) {
            EXPECT_TRUE(windows->postMessage(window, wm::App + i, i, 0));
        }
    }).join();
    windows->postQuitMessage(0);
    runUntilQuit();
    EXPECT_EQ(seenMessages(), (std::vector<std::uint32_t>{wm::App + 1, wm::App + 2, wm::App + 3}));
    // A handle no window has must be refused, not queued.
    EXPECT_FALSE(windows->postMessage(WindowHandle{0xdead0}, wm::App, 0, 0));
}

TEST_F(WindowSystemContract, ATimerComesWithItsIdUntilItIsKilled) {
    // Timer id 7 at 20 ms; letting 25 ms pass ensures it has fired at least once before the loop
    // waits.
    ASSERT_TRUE(windows->setTimer(window, 7, 20));
    contractBackend().letTimePass(*windows, std::chrono::milliseconds(25));
    // getMessage blocks until the first timer message, dispatching whatever comes before it; if no
    // timer ever arrives, the test hangs instead of failing.
    for (Msg msg = windows->getMessage(); msg.message != wm::Timer; msg = windows->getMessage()) {
        windows->dispatchMessage(msg);
    }
    EXPECT_TRUE(windows->killTimer(window, 7));
    // A second kill of the same id answers false, because the first kill removed the timer.
    EXPECT_FALSE(windows->killTimer(window, 7));
}

TEST_F(WindowSystemContract, StyleAndTitle) {
    const std::intptr_t before = windows->getWindowStyle(window);
    EXPECT_EQ(before & kFramed, kFramed);
    // setWindowStyle answers the previous style, so its result still holds the full frame while
    // the new style lacks the caption.
    EXPECT_EQ(windows->setWindowStyle(window, before & ~ws::Caption) & kFramed, kFramed);
    EXPECT_EQ(windows->getWindowStyle(window) & ws::Caption, 0);
    // Restoring answers the captionless style that was just set.
    EXPECT_EQ(windows->setWindowStyle(window, before) & ws::Caption, 0);
    // A title with an em dash and Turkish letters checks that UTF-8 text is accepted.
    EXPECT_TRUE(windows->setWindowText(window, "Fiyat Gör — ğüşiöç"));
}

TEST_F(WindowSystemContract, PlacementComesBackAsItWasSet) {
    const yerlesim p = placementOf(sw::ShowNormal, Rect{150, 100, 850, 600});
    ASSERT_TRUE(windows->setWindowPlacement(window, p));
    yerlesim now;
    // The placement is polled because a window manager may apply it late; on failure the last
    // placement read is printed.
    EXPECT_TRUE(settle([&] { return placedAs(p, &now); }))
        << now.ShowCmd << " " << now.L << "," << now.T << "," << now.R << "," << now.B;
    // Length is the 44-byte size of the placement structure, as getWindowPlacement fills it in.
    EXPECT_EQ(now.Length, 44u);
}

// Fullscreen covers the window's monitor without a frame and is a state of that window alone;
// leaving it gives the window back its placement, maximized included.
TEST_F(WindowSystemContract, FullscreenCoversTheMonitorAndComesBack) {
    // A second window shows that fullscreen is a state of one window, not of the whole window
    // system.
    const WindowHandle other =
        windows->createWindow(className(), "Öteki", kFramed, 200, 150, 640, 480);
    ASSERT_NE(other, kNoWindow);
    const yerlesim normal = placementOf(sw::ShowNormal, Rect{150, 100, 850, 600});
    // Both a normal and a maximized window must come back to their own state after fullscreen.
    for (const std::uint32_t state : {sw::ShowNormal, sw::Maximize}) {
        yerlesim p = normal;
        p.ShowCmd = state;
        ASSERT_TRUE(windows->setWindowPlacement(window, p));
        yerlesim now;
        ASSERT_TRUE(settle([&] { return placedAs(p, &now); }))
            << state << ": " << now.ShowCmd << " " << now.L << "," << now.T << "," << now.R << ","
            << now.B;
        monitor screen;
        // The monitor is read before fullscreen, so the expected cover size is that of the monitor
        // the placed window is on.
        ASSERT_TRUE(windows->getMonitorInfo(
            windows->monitorFromWindow(window, monitorflag::DefaultToNearest), screen));

        EXPECT_TRUE(windows->setFullscreen(window, true));
        // Asking again while already fullscreen still answers true, since setFullscreen answers
        // the state after the call.
        EXPECT_TRUE(windows->setFullscreen(window, true));  // already
        EXPECT_TRUE(windows->isFullscreen(window));
        EXPECT_FALSE(windows->isFullscreen(other));
        Rect client;
        // The client rectangle starts at 0,0, so right and bottom are its size; without a frame it
        // must equal the monitor's full width and height.
        EXPECT_TRUE(settle([&] {
            return windows->getClientRect(window, client) &&
                   client.right == screen.MR - screen.ML && client.bottom == screen.MB - screen.MT;
        })) << state
            << ": " << client.right << "x" << client.bottom;

        // Leaving answers false, which is the new state.
        EXPECT_FALSE(windows->setFullscreen(window, false));
        EXPECT_FALSE(windows->isFullscreen(window));
        // A client height below the monitor's shows that the frame is back, even in the maximized
        // round.
        EXPECT_TRUE(settle([&] {
            return placedAs(p, &now) && windows->getClientRect(window, client) &&
                   client.bottom < screen.MB - screen.MT;
        })) << state
            << ": " << now.ShowCmd << " " << now.L << "," << now.T << "," << now.R << "," << now.B
            << " " << client.right << "x" << client.bottom;
    }
    // Turning fullscreen off on a window that never had it also answers false.
    EXPECT_FALSE(windows->setFullscreen(other, false));
    windows->destroyWindow(other);
    // A destroyed window reports that it is not fullscreen.
    EXPECT_FALSE(windows->isFullscreen(other));
}

TEST_F(WindowSystemContract, MonitorsOfRectangles) {
    // Every backend is expected to have a monitor covering a small rectangle near the origin.
    const MonitorHandle first =
        windows->monitorFromRect(Rect{10, 10, 200, 200}, monitorflag::DefaultToNull);
    ASSERT_NE(first, kNoMonitor);
    monitor info;
    ASSERT_TRUE(windows->getMonitorInfo(first, info));
    // Size is the 40-byte size of the monitor-info structure, as getMonitorInfo fills it in.
    EXPECT_EQ(info.Size, 40u);
    EXPECT_GT(info.MR - info.ML, 0);
    EXPECT_GT(info.MB - info.MT, 0);
    // The work area (W fields) must lie inside the monitor rectangle (M fields).
    EXPECT_TRUE(info.WL >= info.ML && info.WT >= info.MT && info.WR <= info.MR &&
                info.WB <= info.MB);

    // Far from every monitor: DefaultToNull answers none, while the nearest and primary flags
    // still answer a monitor.
    const Rect offScreen{-90000, -90000, -89000, -89000};
    EXPECT_EQ(windows->monitorFromRect(offScreen, monitorflag::DefaultToNull), kNoMonitor);
    EXPECT_NE(windows->monitorFromRect(offScreen, monitorflag::DefaultToNearest), kNoMonitor);
    EXPECT_NE(windows->monitorFromRect(offScreen, monitorflag::DefaultToPrimary), kNoMonitor);
    EXPECT_NE(windows->monitorFromWindow(window, monitorflag::DefaultToNearest), kNoMonitor);
    EXPECT_FALSE(windows->getMonitorInfo(kNoMonitor, info));
}

// Icons come from an icon file's contents or from the file itself, at the size asked for.
TEST_F(WindowSystemContract, IconsFromContentsAndFiles) {
    const std::string_view bytes = varlik("simge/lms.ico");
    // Contents that are not an icon give kNoIcon; the first argument is the name the window system
    // gets for the icon.
    EXPECT_EQ(windows->loadIcon("korvel-contract-bad.ico", "no icon", 32), kNoIcon);
    const IconHandle fromContents = windows->loadIcon("korvel-contract-lms.ico", bytes, 32);
    EXPECT_NE(fromContents, kNoIcon);
    windows->destroyIcon(fromContents);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "korvel-contract-file-lms.ico";
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Going through u8string hands loadIconFile the path as UTF-8 bytes, even when the temp folder
    // has non-ASCII letters.
    const std::u8string name = file.u8string();
    const std::string path(name.begin(), name.end());
    const IconHandle fromFile = windows->loadIconFile(path, 48);
    // The file is removed right after loading, which shows that the loaded icon does not depend on
    // the file staying.
    std::filesystem::remove(file);
    EXPECT_NE(fromFile, kNoIcon);
    EXPECT_EQ(windows->loadIconFile(path, 32), kNoIcon);  // the file is gone
    windows->destroyIcon(fromFile);
}

TEST_F(WindowSystemContract, AWindowIconAnswersTheOneItReplaces) {
    const std::string_view bytes = varlik("simge/lms.ico");
    const IconHandle first = windows->loadIcon("korvel-contract-lms.ico", bytes, 32);
    // Two loads of the same bytes at different sizes must give distinct handles, so the replace
    // answers below can tell them apart.
    const IconHandle second = windows->loadIcon("korvel-contract-lms.ico", bytes, 48);
    ASSERT_NE(first, kNoIcon);
    ASSERT_NE(second, kNoIcon);
    EXPECT_NE(first, second);

    EXPECT_EQ(windows->setWindowIcon(window, IconSize::Small, first), kNoIcon);
    // setWindowIcon answers the icon the slot held before.
    EXPECT_EQ(windows->setWindowIcon(window, IconSize::Small, second), first);
    // first is freed only after it was replaced, so the window never holds a destroyed icon.
    windows->destroyIcon(first);
    // Small and Big are separate slots, so Big starts empty even though Small already holds
    // second.
    EXPECT_EQ(windows->setWindowIcon(window, IconSize::Big, second), kNoIcon);
    EXPECT_EQ(windows->setWindowIcon(window, IconSize::Big, kNoIcon), second);
    // Clearing answers the last icon; second is freed only once neither slot holds it.
    EXPECT_EQ(windows->setWindowIcon(window, IconSize::Small, kNoIcon), second);
    windows->destroyIcon(second);
}

TEST_F(WindowSystemContract, ADestroyedWindowIsToldAndGone) {
    EXPECT_TRUE(windows->isWindow(window));
    EXPECT_TRUE(windows->destroyWindow(window));
    // WM_DESTROY must reach the window procedure before destroyWindow returns.
    EXPECT_EQ(seenMessages(), std::vector<std::uint32_t>{wm::Destroy});
    EXPECT_FALSE(windows->isWindow(window));
    // A second destroy of the same window answers false.
    EXPECT_FALSE(windows->destroyWindow(window));
    yerlesim p;
    // Once a window is gone, reading its placement fails.
    EXPECT_FALSE(windows->getWindowPlacement(window, p));
}

}  // namespace korvel::contract
