// The GTK window layer under a real window manager: placement records survive maximizing and
// restoring, a fullscreen window covers its monitor and comes back, sizes and
// limits reach the window, the executable's icon is the picture it was named, monitors answer for
// on- and off-screen rectangles.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/browser.h"
#include "platform/gtk/window_system_gtk.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Lets GTK and the window manager work until the condition holds (or 30 s have passed: a loaded
// machine's window manager may take seconds).
bool settle(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

class WindowLayerE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }

    void SetUp() override {
        windows = makeWindowSystem("korvel");
        runtime = makeBrowserRuntime(*windows);
        HostOptions options;
        options.Title = "KORVEL window layer";
        options.Width = 800;
        options.Height = 600;
        host = NewWithOptions(*windows, *runtime, options);
        ASSERT_TRUE(host);
        window = host->Window();
    }
    void TearDown() override {
        host->Destroy();
        host->Run();  // WM_CLOSE -> WM_DESTROY -> quit
    }

    yerlesim placement() {
        yerlesim p;
        EXPECT_TRUE(windows->getWindowPlacement(window, p));
        return p;
    }
    static yerlesim placementOf(std::uint32_t showCmd, Rect r) {
        yerlesim p;
        p.ShowCmd = showCmd;
        p.L = r.left;
        p.T = r.top;
        p.R = r.right;
        p.B = r.bottom;
        return p;
    }
    std::string placementText() {
        const yerlesim p = placement();
        return std::to_string(p.ShowCmd) + " " + std::to_string(p.L) + "," + std::to_string(p.T) +
               "," + std::to_string(p.R) + "," + std::to_string(p.B);
    }
    bool placedAt(std::uint32_t showCmd, Rect r) {
        yerlesim p = placement();
        return p.ShowCmd == showCmd && p.L == r.left && p.T == r.top && p.R == r.right &&
               p.B == r.bottom;
    }

    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<BrowserRuntime> runtime;
    std::unique_ptr<WebView> host;
    WindowHandle window = kNoWindow;
};

TEST_F(WindowLayerE2E, PlacementSurvivesMaximizeAndRestore) {
    const Rect normal{100, 80, 900, 680};
    yerlesim p = placementOf(sw::ShowNormal, normal);
    ASSERT_TRUE(windows->setWindowPlacement(window, p));
    EXPECT_TRUE(settle([&] { return placedAt(sw::ShowNormal, normal); }));

    windows->showWindow(window, sw::Maximize);
    EXPECT_TRUE(settle([&] { return placedAt(sw::Maximize, normal); })) << placementText();
    Rect client;  // it covers the 1280 x 800 screen, maybe a moment after the state changed
    EXPECT_TRUE(settle([&] {
        return windows->getClientRect(window, client) && client.right > 1000;
    })) << client.right;

    windows->showWindow(window, sw::Restore);
    EXPECT_TRUE(settle([&] { return placedAt(sw::ShowNormal, normal); }));

    p.ShowCmd = sw::Maximize;
    ASSERT_TRUE(windows->setWindowPlacement(window, p));
    EXPECT_TRUE(settle([&] { return placedAt(sw::Maximize, normal); })) << placementText();
}

// How a kiosk leaves a maximized window for the whole screen and comes back to its frame.
TEST_F(WindowLayerE2E, FullscreenCoversTheMonitorAndComesBack) {
    const Rect normal{100, 80, 900, 680};
    yerlesim p = placementOf(sw::Maximize, normal);
    ASSERT_TRUE(windows->setWindowPlacement(window, p));
    ASSERT_TRUE(settle([&] { return placedAt(sw::Maximize, normal); })) << placementText();

    ASSERT_TRUE(windows->setFullscreen(window, true));
    GtkWindow* gtk = dynamic_cast<gtk::GtkWindowSystem&>(*windows).gtkWindow(window);
    ASSERT_NE(gtk, nullptr);
    const auto covers = [&] {  // the frame as the window manager placed it
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(gtk)), &frame);
        return frame.x == 0 && frame.y == 0 && frame.width == 1280 && frame.height == 800;
    };
    EXPECT_TRUE(settle(covers));

    const auto fullscreenShown = [&] {
        return (gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(gtk))) &
                GDK_WINDOW_STATE_FULLSCREEN) != 0;
    };
    EXPECT_TRUE(settle(fullscreenShown));
    EXPECT_FALSE(windows->setFullscreen(window, false));
    EXPECT_TRUE(settle([&] { return placedAt(sw::Maximize, normal) && !fullscreenShown(); }))
        << placementText();
    windows->showWindow(window, sw::Restore);
    EXPECT_TRUE(settle([&] { return placedAt(sw::ShowNormal, normal); })) << placementText();
    EXPECT_TRUE(gtk_window_get_decorated(gtk));
}

TEST_F(WindowLayerE2E, SizesAndLimits) {
    host->SetSize(700, 500, Hint::None);
    Rect client;
    EXPECT_TRUE(settle([&] {
        return windows->getClientRect(window, client) && client.right == 700 &&
               client.bottom == 500;
    })) << client.right
        << "x" << client.bottom;

    host->SetSize(900, 650, Hint::Min);
    host->Dispatch([this] { host->Terminate(); });
    host->Run();  // a turn of the loop hands the new limits to GTK
    windows->setWindowPos(window, kNoWindow, 0, 0, 300, 200, swp::NoMove | swp::NoZOrder);
    EXPECT_TRUE(settle([&] {
        return windows->getClientRect(window, client) && client.right >= 900 &&
               client.bottom >= 650;
    })) << client.right
        << "x" << client.bottom;
}

TEST_F(WindowLayerE2E, TheExecutablesIconIsTheNamedEmbeddedPicture) {
    EXPECT_NE(windows->loadResourceIcon(1), kNoIcon);
    EXPECT_NE(makeWindowSystem("pelta")->loadResourceIcon(1), kNoIcon);
    EXPECT_EQ(makeWindowSystem("yok")->loadResourceIcon(1), kNoIcon);
}

TEST_F(WindowLayerE2E, MonitorsOfRectangles) {
    EXPECT_EQ(windows->monitorFromRect(Rect{5000, 5000, 5600, 5400}, monitorflag::DefaultToNull),
              kNoMonitor);
    const MonitorHandle nearest =
        windows->monitorFromRect(Rect{5000, 5000, 5600, 5400}, monitorflag::DefaultToNearest);
    ASSERT_NE(nearest, kNoMonitor);
    monitor info;
    ASSERT_TRUE(windows->getMonitorInfo(nearest, info));
    EXPECT_EQ(info.MR - info.ML, 1280);
    EXPECT_EQ(info.MB - info.MT, 800);
    EXPECT_EQ(windows->getSystemMetrics(sm::CxScreen), 1280);
    EXPECT_EQ(windows->monitorFromRect(Rect{0, 0, 500, 350}, monitorflag::DefaultToNull), nearest);
}

}  // namespace
}  // namespace korvel
