// The host window on the in-memory window system: making it, sizes, the window procedure's
// message table, the message loop with its task queue, and closing.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host_fixture.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

// Exercises the host window on the simulated window system: where and how large it opens and when
// the host shows it. It also covers how a failed start lets the window go and how SetSize hints
// become a style and resize limits. Further tests cover which messages the window procedure
// handles and the order in which dispatched tasks run across threads. Destroy, Terminate, titles
// and page operations are checked too. Each test makes a fresh HostFixture, acts through the
// WebView and reads the simulation's recorded calls and rectangles or the fake browser's counters.
struct Outer {
    std::int32_t x, y, width, height;
};

// Turns a window rectangle into its origin and size, so that cases can compare all four numbers.
Outer outer(const Rect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TEST(Host, InitialSizeAndCentring) {
    struct Case {
        unsigned width, height;
        bool center;
        Outer expected;
    } cases[] = {
        {0, 0, true, {640, 300, 640, 480}},         // 0 means 640 x 480
        {641, 481, true, {639, 299, 641, 481}},     // odd differences go down
        {2001, 1081, true, {-41, -1, 2001, 1081}},  // larger than the 1920 x 1080 screen
        {800, 600, false, {100, 100, 800, 600}},    // the system places it
    };
    // Centring is on the simulated 1920 x 1080 screen and rounds down rather than toward zero. 641
    // x 481 gives (1920 - 641) / 2 = 639.5, which becomes 639, and 299.5 becomes 299. 2001 x 1081
    // gives -40.5, which becomes -41, and -0.5 becomes -1.
    for (const Case& c : cases) {
        HostFixture f;
        HostOptions options;
        options.Width = c.width;
        options.Height = c.height;
        options.Center = c.center;
        auto host = f.make(options);
        ASSERT_TRUE(host);
        Outer got = outer(f.windows.windowRect(host->Window()));
        EXPECT_EQ(got.x, c.expected.x) << c.width;
        EXPECT_EQ(got.y, c.expected.y) << c.height;
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

// The host shows the window itself only when no hook is set or the hook returns false. The
// recorded call is "showWindow 3" when Maximized and "showWindow 5" otherwise. In every case the
// window is updated, and the control is embedded in it and sized at least once.
TEST(Host, PlacementHookDecidesWhetherTheHostShowsTheWindow) {
    struct Case {
        bool hook, hookPlaces, maximized;
        const char* show;  // the host's ShowWindow call, or nullptr for none
    } cases[] = {
        {true, true, true, nullptr},
        {true, false, true, "showWindow 3"},
        {false, false, true, "showWindow 3"},
        {false, false, false, "showWindow 5"},
    };
    for (const Case& c : cases) {
        HostFixture f;
        HostOptions options;
        options.Maximized = c.maximized;
        WindowHandle hooked = kNoWindow;
        if (c.hook) {
            options.PlacementHook = [&](WindowHandle w) {
                hooked = w;
                return c.hookPlaces;
            };
        }
        auto host = f.make(options);
        ASSERT_TRUE(host);
        if (c.hook) {
            EXPECT_EQ(hooked, host->Window());
        }
        auto calls = f.windows.calls();
        // Counts every call whose name starts with "showWindow", so a second show by the host
        // would fail the case.
        auto shows = std::count_if(calls.begin(), calls.end(), [](const std::string& s) {
            return s.rfind("showWindow", 0) == 0;
        });
        EXPECT_EQ(shows, c.show ? 1 : 0);
        if (c.show) {
            EXPECT_TRUE(f.windows.called(c.show));
        }
        EXPECT_TRUE(f.windows.called("updateWindow"));
        EXPECT_EQ(f.browser().embeddedIn, host->Window());
        EXPECT_GT(f.browser().resizeCount, 0);
    }
}

TEST(Host, MessagesBeforeRegistrationGetDefaultProcessing) {
    HostFixture f;
    auto host = f.make();
    // The window system tells the window of its creation while it is being created.
    EXPECT_TRUE(f.windows.called("defWindowProc 0x1"));
}

// A control that cannot be made or set up gives no host, says why in the log and lets the window
// go; the process goes on, so that the caller can tell the user.
TEST(Host, FailedStartClosesTheWindowWithoutEndingOtherLoops) {
    const struct {
        const char* failure;
        void (*arrange)(FakeBrowserRuntime&);
        const char* logged;
    } cases[] = {
        {"embed", [](FakeBrowserRuntime& r) { r.embedSucceeds = false; },
         "The browser control could not be made: the control could not be made"},
        {"settings", [](FakeBrowserRuntime& r) { r.settingsAvailable = false; },
         "The control's settings could not be applied: no settings object"},
        {"contextMenus", [](FakeBrowserRuntime& r) { r.failingSettings = {"contextMenus"}; },
         "The control's settings could not be applied: contextMenus failed"},
        {"devTools", [](FakeBrowserRuntime& r) { r.failingSettings = {"devTools"}; },
         "The control's settings could not be applied: devTools failed"},
    };
    // Each case breaks one step of the start: the embed, the settings object, or one of the two
    // settings whose failure ends the start. The hook returns false, and it is the only way to
    // learn the window, because no host comes back.
    for (const auto& c : cases) {
        HostFixture f;
        c.arrange(f.runtime);
        // the browser went with the host: the window is learnt from the placement hook
        WindowHandle window = kNoWindow;
        HostOptions options;
        options.PlacementHook = [&window](WindowHandle w) {
            window = w;
            return false;
        };
        ::testing::internal::CaptureStderr();
        auto host = f.make(options);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(host) << c.failure;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        ASSERT_NE(window, kNoWindow);
        const ThreadId me = f.windows.currentThreadId();
        EXPECT_EQ(f.windows.pendingMessages(me), 1u) << c.failure;  // the posted WM_CLOSE
        f.windows.pumpPending();  // e.g. the loop of the caller's message box
        // Once the posted close is pumped the window is gone, and no quit is posted, unlike
        // closing a live host, so a caller's own loop keeps running.
        EXPECT_FALSE(f.windows.isWindow(window)) << c.failure;
        EXPECT_FALSE(f.windows.quitPosted(me)) << c.failure;
    }
}

TEST(Host, FocusAskedBeforeTheControlIsReadyIsGivenWhenReady) {
    HostFixture f;
    auto host = f.make();
    // Showing the window activated it before Embed; the control got the focus once ready.
    EXPECT_EQ(f.browser().focusCount, 1);
}

TEST(Host, SetSizeHints) {
    HostFixture f;
    auto host = f.make();
    const WindowHandle w = host->Window();
    const Rect before = f.windows.windowRect(w);

    // Sets a style bit the host does not use, to show that SetSize changes only the sizing bits.
    f.windows.setWindowStyle(w, f.windows.getWindowStyle(w) | 0x1);  // a bit nobody touches
    host->SetSize(800, 600, Hint::Fixed);
    // Fixed clears the 0x50000 bits of the overlapped style and keeps the test's 0x1 bit; None
    // below restores the full overlapped style.
    EXPECT_EQ(f.windows.getWindowStyle(w), (ws::OverlappedWindow & ~0x50000) | 0x1);
    // Outer size reckoned for the full frame (8 + 8 wide, 8 + 23 + 8 high); the window stays put.
    EXPECT_TRUE(f.windows.called("setWindowPos -8 -31 816 639 0x36"));
    Outer fixed = outer(f.windows.windowRect(w));
    EXPECT_EQ(fixed.x, before.left);
    EXPECT_EQ(fixed.width, 816);
    EXPECT_EQ(fixed.height, 639);
    // With the fixed style the simulated system refuses a user resize.
    EXPECT_FALSE(f.windows.userResize(w, 1000, 700));

    host->SetSize(800, 600, Hint::None);
    EXPECT_EQ(f.windows.getWindowStyle(w), ws::OverlappedWindow | 0x1);
    Rect client;
    ASSERT_TRUE(f.windows.getClientRect(w, client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);

    // Min and Max only record limits and leave the window 816 wide. The next user resize is
    // clamped to 900 x 600 below and 1200 x 800 above, and maximizing also stops at the maximum.
    host->SetSize(900, 600, Hint::Min);
    host->SetSize(1200, 800, Hint::Max);
    EXPECT_EQ(outer(f.windows.windowRect(w)).width, 816);  // the size did not change
    ASSERT_TRUE(f.windows.userResize(w, 100, 100));
    EXPECT_EQ(outer(f.windows.windowRect(w)).width, 900);
    EXPECT_EQ(outer(f.windows.windowRect(w)).height, 600);
    ASSERT_TRUE(f.windows.userResize(w, 3000, 3000));
    EXPECT_EQ(outer(f.windows.windowRect(w)).width, 1200);
    ASSERT_TRUE(f.windows.userMaximize(w));
    EXPECT_EQ(outer(f.windows.windowRect(w)).width, 1200);
    EXPECT_EQ(outer(f.windows.windowRect(w)).height, 800);
}

TEST(Host, LimitsWithACoordinateNotAboveZeroAreNotApplied) {
    // Each limit has a coordinate at or below zero, so neither Min nor Max takes effect. A resize
    // to 300 x 200 keeps 300 wide, and maximizing fills the 1920-pixel screen plus 8 pixels of
    // frame on each side.
    const Point limits[] = {{900, 0}, {0, 600}, {-1, 600}, {900, -5}};
    for (Point limit : limits) {
        HostFixture f;
        auto host = f.make();
        host->SetSize(limit.x, limit.y, Hint::Min);
        host->SetSize(limit.x, limit.y, Hint::Max);
        ASSERT_TRUE(f.windows.userResize(host->Window(), 300, 200));
        EXPECT_EQ(outer(f.windows.windowRect(host->Window())).width, 300) << limit.x;
        ASSERT_TRUE(f.windows.userMaximize(host->Window()));
        EXPECT_EQ(outer(f.windows.windowRect(host->Window())).width, 1920 + 16) << limit.x;
    }
}

TEST(Host, WindowProcedureMessageTable) {
    HostFixture f;
    auto host = f.make();
    const WindowHandle w = host->Window();
    FakeBrowser& b = f.browser();

    // Move and Moving each send the control one position notice, and Size resizes it once.
    const int notices = b.positionNotices;
    f.windows.sendMessage(w, wm::Move, 0, 0);
    f.windows.sendMessage(w, wm::Moving, 0, 0);
    EXPECT_EQ(b.positionNotices, notices + 2);

    const int resizes = b.resizeCount;
    f.windows.sendMessage(w, wm::Size, 0, 0);
    EXPECT_EQ(b.resizeCount, resizes + 1);

    // Activate always returns 0 and focuses the control for any wParam but 0, including
    // 0x00010000.
    struct Activation {
        std::uintptr_t wParam;
        int focus;
    } activations[] = {{0, 0}, {1, 1}, {2, 1}, {0x00010000, 1}};
    for (Activation a : activations) {
        const int before = b.focusCount;
        EXPECT_EQ(f.windows.sendMessage(w, wm::Activate, a.wParam, 0), 0);
        EXPECT_EQ(b.focusCount, before + a.focus) << a.wParam;
    }

    f.windows.clearCalls();
    // A press on the non-client area first takes the focus and then still gets default processing.
    f.windows.sendMessage(w, wm::NcLButtonDown, 2, 0);
    EXPECT_EQ(f.windows.calls(), (std::vector<std::string>{"setFocus", "defWindowProc 0xa1"}));

    f.windows.clearCalls();
    // A message with no entry in the table goes straight to default processing and records nothing
    // else.
    f.windows.sendMessage(w, 0x0200, 0, 0);
    EXPECT_EQ(f.windows.calls(), std::vector<std::string>{"defWindowProc 0x200"});

    // Close destroys the window and posts a quit to the UI thread.
    f.windows.sendMessage(w, wm::Close, 0, 0);
    EXPECT_FALSE(f.windows.isWindow(w));
    EXPECT_TRUE(f.windows.quitPosted(f.windows.currentThreadId()));
}

TEST(Host, NoFocusOnActivationWithoutAutoFocus) {
    HostFixture f;
    HostOptions options;
    options.AutoFocus = false;
    auto host = f.make(options);
    f.windows.sendMessage(host->Window(), wm::Activate, 1, 0);
    EXPECT_EQ(f.browser().focusCount, 0);
}

TEST(Host, TasksRunInOrderBatchByBatch) {
    HostFixture f;
    auto host = f.make();
    std::vector<std::string> ran;
    // A message runs every task queued at that moment, so c, queued while a runs, comes after d,
    // which was queued before the loop started.
    host->Dispatch([&] {
        ran.push_back("a");
        host->Dispatch([&] { ran.push_back("c"); });
    });
    host->Dispatch([&] { ran.push_back("b"); });
    // Three WM_APP messages: the first runs a and b, the second c, the third finds nothing.
    host->Dispatch([&] { ran.push_back("d"); });
    HostFixture::drain(*host);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "d", "c"}));
    // The loop ended on the Terminate task that drain queues, not by the simulation timing out.
    EXPECT_FALSE(f.windows.timedOut());
}

TEST(Host, DispatchFromAnotherThreadRunsOnTheUiThread) {
    HostFixture f;
    auto host = f.make();
    std::thread::id ranOn;
    // The task is queued from a second thread that has already finished, and still runs on the
    // thread that calls Run.
    std::thread other([&] { host->Dispatch([&] { ranOn = std::this_thread::get_id(); }); });
    other.join();
    HostFixture::drain(*host);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Host, TerminateOnAnotherThreadDoesNotEndRun) {
    HostFixture f;
    auto host = f.make();
    // A Terminate from another thread before Run starts does not end that Run. The loop goes on
    // until the dispatched task calls Terminate on the UI thread.
    std::thread other([&] { host->Terminate(); });
    other.join();
    bool ranAfterwards = false;
    host->Dispatch([&] {
        ranAfterwards = true;
        host->Terminate();
    });
    host->Run();
    EXPECT_TRUE(ranAfterwards);
    EXPECT_FALSE(f.windows.timedOut());
}

TEST(Host, DestroyClosesTheWindowAndEndsRun) {
    HostFixture f;
    auto host = f.make();
    const WindowHandle w = host->Window();
    // Destroy closes the window and Run returns once it is gone; the second Destroy finds no
    // window and posts nothing.
    host->Destroy();
    host->Run();
    EXPECT_FALSE(f.windows.isWindow(w));
    EXPECT_FALSE(f.windows.timedOut());
    host->Destroy();  // the window is gone: nothing happens
    EXPECT_EQ(f.windows.pendingMessages(f.windows.currentThreadId()), 0u);
}

TEST(Host, TerminateLeavesTheWindowStanding) {
    HostFixture f;
    auto host = f.make();
    host->Terminate();
    host->Run();
    // Terminate only ends Run; the window still exists afterwards.
    EXPECT_TRUE(f.windows.isWindow(host->Window()));
}

TEST(Host, TitleWithNulBecomesEmpty) {
    HostFixture f;
    auto host = f.make();
    host->SetTitle("Fatura — DORUN");
    EXPECT_EQ(f.windows.windowTitle(host->Window()), "Fatura — DORUN");
    // A title containing a NUL is set as an empty title, not cut at the NUL, while non-ASCII text
    // above passes unchanged.
    host->SetTitle(std::string_view("a\0b", 3));
    EXPECT_EQ(f.windows.windowTitle(host->Window()), "");
}

TEST(Host, PageOperationsReachTheControl) {
    HostFixture f;
    auto host = f.make();
    host->Init("init()");
    host->Navigate("https://lms.korvel.com.tr/");
    host->SetHtml("<p>x</p>");
    host->Eval("1+1");
    EXPECT_EQ(f.browser().initScripts.back(), "init()");
    // The fake records SetHtml as a navigation to "html:" followed by the markup, right after the
    // URL navigation.
    EXPECT_EQ(f.browser().navigations,
              (std::vector<std::string>{"https://lms.korvel.com.tr/", "html:<p>x</p>"}));
    EXPECT_EQ(f.browser().evals.back(), "1+1");
}

}  // namespace
}  // namespace korvel
