/*
 * Tests tamEkranDegistir on a simulated window system with two monitors of different sizes and a
 * shown 1200x800 window at 100,100. Each call toggles the window. Going in, it strips the frame
 * style bits, sets the window over its monitor and returns true. Coming out, it puts back the
 * style and the placement taken going in, and returns false. The flag tamEkranda follows each
 * toggle, and a toggle that cannot start returns false and changes nothing.
 */
#include "windows/tam_ekran.h"

#include <gtest/gtest.h>

#include "platform/sim/window_system_sim.h"

namespace korvel {
namespace {

constexpr std::intptr_t kGorunur = 0x10000000;  // a bit the toggle does not touch
// Added to the style at creation so the last test can check that the exact style comes back, bits
// outside the frame included.
constexpr std::intptr_t kKirpma = 0x02000000;

struct TamEkran : ::testing::Test {
    SimWindowSystem pencereler;
    WindowHandle pencere = kNoWindow;

    void SetUp() override {
        pencereler.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 4480, 1440}});
        pencereler.registerClass({"deneme", [](WindowSystem& w, WindowHandle h, std::uint32_t m,
                                               std::uintptr_t wp, std::intptr_t lp) {
                                      return w.defWindowProc(h, m, wp, lp);
                                  }});
        pencere = pencereler.createWindow("deneme", "", ws::OverlappedWindow | kKirpma, 100, 100,
                                          1200, 800);
        pencereler.showWindow(pencere, sw::Show);
    }
    // tamEkranda is not part of the fixture, so a test left in fullscreen would start the next one
    // there; every test here toggles back out.
    void TearDown() override { ASSERT_FALSE(tamEkranda); }

    std::array<std::int32_t, 4> dikdortgen() const {
        const Rect r = pencereler.windowRect(pencere);
        return {r.left, r.top, r.right, r.bottom};
    }
};

TEST_F(TamEkran, CoversTheMonitorAndComesBackExactly) {
    pencereler.setWindowStyle(pencere, pencereler.getWindowStyle(pencere) | kGorunur);
    const std::intptr_t stil = pencereler.getWindowStyle(pencere);
    pencereler.clearCalls();

    ASSERT_TRUE(tamEkranDegistir(pencereler, pencere));
    EXPECT_TRUE(tamEkranda);
    EXPECT_EQ(pencereler.getWindowStyle(pencere), stil & ~std::intptr_t{0x00CF0000});
    EXPECT_TRUE(pencereler.called("setWindowPos 0 0 1920 1080 0x224"));
    EXPECT_EQ(dikdortgen(), (std::array{0, 0, 1920, 1080}));

    EXPECT_FALSE(tamEkranDegistir(pencereler, pencere));
    EXPECT_FALSE(tamEkranda);
    EXPECT_EQ(pencereler.getWindowStyle(pencere), stil);
    EXPECT_TRUE(pencereler.called("setWindowPos 0 0 0 0 0x227"));
    // 100,100 with 1200x800 gives 1300,900, the rectangle from SetUp, brought back by the saved
    // placement.
    EXPECT_EQ(dikdortgen(), (std::array{100, 100, 1300, 900}));
    EXPECT_EQ(pencereler.showState(pencere), sw::ShowNormal);
}

TEST_F(TamEkran, MaximizedOnTheSecondMonitorStaysMaximized) {
    // Moving to 2000,100 puts the window on the second monitor, so fullscreen must cover
    // 1920,0,4480,1440 rather than the first monitor.
    pencereler.setWindowPos(pencere, kNoWindow, 2000, 100, 0, 0, swp::NoSize | swp::NoZOrder);
    pencereler.showWindow(pencere, sw::Maximize);
    ASSERT_TRUE(tamEkranDegistir(pencereler, pencere));
    EXPECT_EQ(dikdortgen(), (std::array{1920, 0, 4480, 1440}));
    EXPECT_FALSE(tamEkranDegistir(pencereler, pencere));
    EXPECT_EQ(pencereler.showState(pencere), sw::Maximize);
    pencereler.showWindow(pencere, sw::Restore);
    // Restoring gives 2000,100 plus 1200x800, so leaving fullscreen kept both the maximized state
    // and the normal rectangle under it.
    EXPECT_EQ(dikdortgen(), (std::array{2000, 100, 3200, 900}));
}

TEST_F(TamEkran, NoMonitorInformationChangesNothing) {
    const std::intptr_t stil = pencereler.getWindowStyle(pencere);
    // With no monitor rectangle to cover, the toggle gives up before touching style, flag or
    // rectangle.
    pencereler.failOperation("getMonitorInfo");
    EXPECT_FALSE(tamEkranDegistir(pencereler, pencere));
    EXPECT_FALSE(tamEkranda);
    EXPECT_EQ(pencereler.getWindowStyle(pencere), stil);
    EXPECT_EQ(dikdortgen(), (std::array{100, 100, 1300, 900}));
}

// Without a saved placement the way back gives the frame back and does not apply an empty
// placement, which would hide the window.
TEST_F(TamEkran, UnsavedPlacementIsNotApplied) {
    pencereler.failOperation("getWindowPlacement");
    ASSERT_TRUE(tamEkranDegistir(pencereler, pencere));
    EXPECT_FALSE(tamEkranDegistir(pencereler, pencere));
    for (const std::string& cagri : pencereler.calls()) {
        EXPECT_EQ(cagri.rfind("setWindowPlacement", 0), std::string::npos) << cagri;
    }
    EXPECT_TRUE(pencereler.visible(pencere));
    EXPECT_EQ(pencereler.getWindowStyle(pencere), ws::OverlappedWindow | kKirpma);
}

}  // namespace
}  // namespace korvel
