// The host at display scales of 100, 150 and 200 %: sizes are units of 1/96 inch, the window
// system's pixels are the monitor's.
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

// Checks that the host multiplies sizes given in 1/96-inch units by the monitor's DPI over 96. Its
// minimum and maximum also track the monitor the window is on. On a move to a monitor of another
// scale it takes the rectangle the window system suggests, except while a saved placement is being
// applied. Each case sets monitors and DPIs on the simulated window system, makes a host and reads
// the rectangles back from the simulation.
struct Size {
    std::int32_t width, height;
    bool operator==(const Size&) const = default;
};

Size sizeOf(const Rect& r) {
    return {r.right - r.left, r.bottom - r.top};
}

std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << " x " << s.height;
}

TEST(HostScale, SizesAndLimitsFollowTheScaleOfTheMonitor) {
    const struct {
        unsigned dpi;
        Size opened, client, minimum, maximum;
    } cases[] = {
        {96, {1080, 720}, {800, 600}, {900, 600}, {1200, 800}},
        {144, {1620, 1080}, {1200, 900}, {1350, 900}, {1800, 1200}},
        {192, {2160, 1440}, {1600, 1200}, {1800, 1200}, {2400, 1600}},
    };
    // At 144 DPI the factor is 1.5, so 1080 x 720 opens as 1620 x 1080 and is centred at (3840 -
    // 1620) / 2 = 1110; the client size and both limits scale the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        HostFixture f;
        f.windows.setMonitors({{0, 0, 3840, 2160}}, {c.dpi});
        HostOptions options;
        options.Width = 1080;
        options.Height = 720;
        auto host = f.make(options);
        ASSERT_TRUE(host);
        const WindowHandle w = host->Window();
        const Rect opened = f.windows.windowRect(w);
        EXPECT_EQ(sizeOf(opened), c.opened);
        EXPECT_EQ(opened.left, (3840 - c.opened.width) / 2);  // centred in physical pixels

        host->SetSize(800, 600, Hint::None);
        Rect client;
        ASSERT_TRUE(f.windows.getClientRect(w, client));
        EXPECT_EQ(sizeOf(client), c.client);

        host->SetSize(900, 600, Hint::Min);
        host->SetSize(1200, 800, Hint::Max);
        // The limits act on user resizes, so dragging to 100 x 100 stops at the scaled minimum and
        // dragging to 5000 x 5000 stops at the scaled maximum.
        ASSERT_TRUE(f.windows.userResize(w, 100, 100));
        EXPECT_EQ(sizeOf(f.windows.windowRect(w)), c.minimum);
        ASSERT_TRUE(f.windows.userResize(w, 5000, 5000));
        EXPECT_EQ(sizeOf(f.windows.windowRect(w)), c.maximum);
    }
}

TEST(HostScale, MovingToAnotherScaleTakesTheSuggestedRectangle) {
    HostFixture f;
    f.windows.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 5760, 2160}}, {96, 192});
    HostOptions options;
    options.Width = 1080;
    options.Height = 720;
    std::vector<WindowHandle> rescaled;
    options.ScaleChanged = [&](WindowHandle w) { rescaled.push_back(w); };
    auto host = f.make(options);
    ASSERT_TRUE(host);
    const WindowHandle w = host->Window();
    host->SetSize(900, 600, Hint::Min);
    const int resizes = f.browser().resizeCount;

    // dragged onto the 200 % monitor: the system suggests the same size in its pixels
    f.windows.setWindowPos(w, kNoWindow, 2000, 100, 0, 0, swp::NoSize | swp::NoZOrder);
    // The suggestion is 4160 - 2000 = 2160 by 1540 - 100 = 1440, the 1080 x 720 window doubled.
    // The host moves to exactly that rectangle, resizes the control and calls ScaleChanged once.
    ASSERT_TRUE(f.windows.called("dpiChanged 192 2000 100 4160 1540"));
    const Rect moved = f.windows.windowRect(w);
    EXPECT_EQ((std::array{moved.left, moved.top, moved.right, moved.bottom}),
              (std::array{2000, 100, 4160, 1540}));
    EXPECT_GT(f.browser().resizeCount, resizes);
    EXPECT_EQ(rescaled, std::vector<WindowHandle>{w});
    ASSERT_TRUE(f.windows.userResize(w, 100, 100));
    // The 900 x 600 minimum set at 96 DPI is now enforced as 1800 x 1200.
    EXPECT_EQ(sizeOf(f.windows.windowRect(w)), (Size{1800, 1200}));

    // and back
    f.windows.setWindowPos(w, kNoWindow, 100, 100, 0, 0, swp::NoSize | swp::NoZOrder);
    // Back on the 96 DPI monitor the 1800 x 1200 window halves to 900 x 600, and ScaleChanged
    // fires a second time.
    EXPECT_EQ(sizeOf(f.windows.windowRect(w)), (Size{900, 600}));
    EXPECT_EQ(rescaled.size(), 2u);
}

TEST(HostScale, APlacedWindowKeepsItsRectangleOnAMonitorOfAnotherScale) {
    HostFixture f;
    f.windows.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 4800, 1620}}, {96, 144});
    HostOptions options;
    options.PlacementHook = [&](WindowHandle w) {
        yerlesim saved;
        saved.ShowCmd = sw::ShowNormal;
        saved.L = 2000, saved.T = 100, saved.R = 3620, saved.B = 1180;
        return f.windows.setWindowPlacement(w, saved);
    };
    auto host = f.make(options);
    ASSERT_TRUE(host);
    // The system suggests 2430 x 1620, which is 1.5 times the saved 1620 x 1080. The host keeps
    // the saved rectangle, and the window still takes the monitor's 144 DPI.
    ASSERT_TRUE(f.windows.called("dpiChanged 144 2000 100 4430 1720"));
    const Rect placed = f.windows.windowRect(host->Window());
    EXPECT_EQ((std::array{placed.left, placed.top, placed.right, placed.bottom}),
              (std::array{2000, 100, 3620, 1180}));
    EXPECT_EQ(f.windows.getDpiForWindow(host->Window()), 144u);
}

}  // namespace
}  // namespace korvel
