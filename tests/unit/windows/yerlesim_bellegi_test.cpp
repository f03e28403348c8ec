/*
 * Tests the placement memory. yerlesimDosyasi names a per-program JSON file under the data home,
 * and yerlesimMetni writes a placement as [command,left,top,right,bottom]. yerlesimYukle reads
 * that file and returns a callable that applies it to a window; the callable gives true only when
 * the text parses strictly and the rectangle passes size and reachability checks against the
 * monitors. YerlesimIzleyici samples a window on each ornekle and writes the file only when the
 * placement changed since the last one it wrote or tried to write. The fixture's window is created
 * hidden, so its visibility shows whether a placement was applied.
 */
#include "windows/yerlesim_bellegi.h"

#include <gtest/gtest.h>

#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"

namespace korvel {
namespace {

struct Yerlesim : ::testing::Test {
    SimSystem s{PathStyle::posix};
    SimWindowSystem pencereler;
    WindowHandle pencere = kNoWindow;

    void SetUp() override {
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        WindowClass sinif{"deneme",
                          [](WindowSystem& w, WindowHandle h, std::uint32_t m, std::uintptr_t wp,
                             std::intptr_t lp) { return w.defWindowProc(h, m, wp, lp); }};
        pencereler.registerClass(sinif);
        pencere = pencereler.createWindow("deneme", "", ws::OverlappedWindow, 10, 10, 800, 600);
    }
    const std::string dosya() const { return yerlesimDosyasi(s, "lms"); }
    // Writes the text to the file for "lms" and returns what applying it to the fixture's window
    // gave.
    bool geriYukle(std::string_view metin) {
        s.addFile(dosya(), metin);
        return yerlesimYukle(s, pencereler, "lms")(pencere);
    }
};

TEST_F(Yerlesim, FileNameAndText) {
    EXPECT_EQ(yerlesimDosyasi(s, "baslatici"),
              "/ev/.local/share/KORVEL/Veri/pencere-baslatici.json");
    yerlesim y;
    y.ShowCmd = sw::Maximize;
    y.L = -120, y.T = 80, y.R = 1560, y.B = 980;
    EXPECT_EQ(yerlesimMetni(y), "[3,-120,80,1560,980]");
    // A minimized window is saved with command 1, so a restore never brings it back minimized.
    y.ShowCmd = sw::ShowMinimized;
    EXPECT_EQ(yerlesimMetni(y), "[1,-120,80,1560,980]");
}

TEST_F(Yerlesim, FilesThatAreNotRestored) {
    EXPECT_FALSE(yerlesimYukle(s, pencereler, "lms")(pencere));  // no file
    // Each text breaks one rule: at 96 dpi the smallest size is 500x350, the array holds exactly
    // five integers in 32-bit range with nothing after it, right minus left must not wrap, and the
    // rectangle must lie on a monitor.
    for (const char* metin :
         {"[1,0,0,499,600]", "[1,0,0,600,349]", "[1,0,0,500]", "[1,0,0,500,350,0]",
          "[1,0,0,500.5,350]", "[1,0,0,1.5,350]", "[1,0,0,500,2147483648]",
          "[1,-2147483649,0,500,350]", "[1,0,0,\"500\",350]", "{\"a\":1}", "null", "",
          "[1,0,0,500,350] x", "[1,-2147483648,0,2147483647,350]",  // width wraps to -1
          "[1,3000,0,3800,700]"}) {                                 // on no monitor
        EXPECT_FALSE(geriYukle(metin)) << metin;
    }
    EXPECT_FALSE(pencereler.called("setWindowPlacement 1 0 0 500 350"));
    // A rejected file applies nothing: the window, never shown, stays hidden.
    EXPECT_FALSE(pencereler.visible(pencere));
}

TEST_F(Yerlesim, RestoreShowsTheWindowAsSaved) {
    // Spaces between tokens are allowed, and commands other than 3, 2 and -7 included, restore a
    // normal window.
    const struct {
        const char* metin;
        int durum;
    } durumlar[] = {{"[1,0,0,500,350]", sw::ShowNormal},
                    {" [ 2 , 10, 20, 910, 720 ] ", sw::ShowNormal},
                    {"[-7,10,20,910,720]", sw::ShowNormal},
                    {"[3,100,100,1540,1000]", sw::Maximize}};
    for (const auto& d : durumlar) {
        ASSERT_TRUE(geriYukle(d.metin)) << d.metin;
        EXPECT_TRUE(pencereler.visible(pencere));
        EXPECT_EQ(pencereler.showState(pencere), d.durum) << d.metin;
    }
    // back from maximized: the saved normal rectangle
    pencereler.showWindow(pencere, sw::Restore);
    const Rect r = pencereler.windowRect(pencere);
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{100, 100, 1540, 1000}));
}

TEST_F(Yerlesim, RectangleOnAMonitorThatIsGone) {
    // 2000..2800 lies only on the second monitor; once that monitor is gone it lies on none, while
    // 1800..2600 keeps 120 pixels on the first.
    pencereler.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
    EXPECT_TRUE(geriYukle("[1,2000,100,2800,700]"));
    pencereler.setMonitors({{0, 0, 1920, 1080}});
    EXPECT_FALSE(geriYukle("[1,2000,100,2800,700]"));
    EXPECT_TRUE(geriYukle("[1,1800,100,2600,700]"));  // still touches the first monitor
}

TEST_F(Yerlesim, SmallestSizeIsReckonedAtTheScaleOfTheMonitor) {
    // At 144 and 192 dpi the 500x350 minimum grows to 750x525 and 1000x700, so a rectangle one
    // pixel short in either direction at that monitor's scale is rejected.
    pencereler.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 4800, 1620}, {4800, 0, 8640, 2160}},
                           {96, 144, 192});
    const struct {
        const char* metin;
        bool geriYuklenir;
    } durumlar[] = {
        {"[1,0,0,500,350]", true},       {"[1,0,0,499,350]", false},
        {"[1,2000,0,2750,525]", true},   {"[1,2000,0,2749,525]", false},
        {"[1,2000,0,2750,524]", false},  {"[1,4900,0,5900,700]", true},
        {"[1,4900,0,5899,700]", false},  {"[1,4900,0,5900,699]", false},
        {"[1,4900,100,5900,800]", true},  // saved at 200 %: handed back unchanged
    };
    for (const auto& d : durumlar) {
        pencereler.clearCalls();
        EXPECT_EQ(geriYukle(d.metin), d.geriYuklenir) << d.metin;
    }
    // The accepted rectangle is applied with the saved numbers, not rescaled.
    EXPECT_TRUE(pencereler.called("setWindowPlacement 1 4900 100 5900 800"));
}

TEST_F(Yerlesim, OnlyATitleBarThatCanBeGrabbedIsRestored) {
    // work areas end 40 pixels above each monitor's bottom; the third monitor is at 200 %
    pencereler.setMonitors({{0, 0, 1920, 1080}, {4800, 0, 8640, 2160}}, {96, 192});
    // At 96 dpi the top may be up to 8 pixels above the monitor and must be at least 20 above the
    // work area's bottom (1040 on the first monitor), and at least 100 pixels of width must stay
    // on a monitor; at 192 dpi the top margin and the width become 16 and 200.
    const struct {
        const char* metin;
        bool geriYuklenir;
    } durumlar[] = {
        {"[1,100,-200,900,500]", false},   // above the screen
        {"[1,100,-9,900,500]", false},     //
        {"[1,100,-8,900,500]", true},      // the frame's edge above the top
        {"[1,100,1020,900,1600]", true},   // 20 above the work area's bottom
        {"[1,100,1021,900,1600]", false},  // behind the taskbar
        {"[1,1821,100,2621,700]", false},  // 99 of its width on the screen
        {"[1,1820,100,2620,700]", true},
        {"[1,-701,100,99,700]", false},
        {"[1,-700,100,100,700]", true},
        {"[3,-700,-400,100,700]", false},  // maximized, but its normal rectangle is out of reach
        {"[1,4900,-16,5900,700]", true},   // at 200 %: units are two pixels
        {"[1,4900,-17,5900,700]", false},
        {"[1,8441,100,9441,900]", false},
        {"[1,8440,100,9440,900]", true},
    };
    for (const auto& d : durumlar) EXPECT_EQ(geriYukle(d.metin), d.geriYuklenir) << d.metin;
}

TEST_F(Yerlesim, WatcherWritesChangesOnly) {
    pencereler.showWindow(pencere, sw::Show);
    s.addFile(dosya(), "[1,10,10,810,610]");
    YerlesimIzleyici izleyici(s, pencereler, "lms", pencere);
    s.addFile(dosya(), "eski");
    izleyici.ornekle();  // the first sample is written even when the file holds the same text
    EXPECT_EQ(s.fileBytes(dosya()), "[1,10,10,810,610]");

    s.addFile(dosya(), "elle");
    izleyici.ornekle();  // unchanged since the last write
    EXPECT_EQ(s.fileBytes(dosya()), "elle");

    pencereler.showWindow(pencere, sw::Maximize);
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "[3,10,10,810,610]");

    // A minimized window's placement is not written, so the hand-written text stays.
    pencereler.showWindow(pencere, sw::Minimize);
    s.addFile(dosya(), "elle");
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "elle");

    // a write that fails is tried again only after the placement has changed
    pencereler.showWindow(pencere, sw::Restore);
    s.failing.insert("writeFile");
    // The sample whose write failed still counts as written, so the unchanged sample after it
    // writes nothing.
    izleyici.ornekle();
    s.failing.clear();
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "elle");
    pencereler.setWindowPos(pencere, kNoWindow, 20, 30, 0, 0, swp::NoSize | swp::NoZOrder);
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "[1,20,30,820,630]");

    pencereler.destroyWindow(pencere);
    s.addFile(dosya(), "elle");
    // A destroyed window is no longer sampled: nothing is written.
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "elle");
}

TEST_F(Yerlesim, WatcherSkipsFullscreenAndWritesAfterwards) {
    pencereler.showWindow(pencere, sw::Show);
    YerlesimIzleyici izleyici(s, pencereler, "lms", pencere);
    izleyici.ornekle();
    // Samples taken in fullscreen are not written, and the placement after leaving matches the one
    // before, so nothing is written until the window is maximized. The maximized text then carries
    // the normal rectangle from before fullscreen.
    ASSERT_TRUE(pencereler.setFullscreen(pencere, true));
    s.addFile(dosya(), "elle");
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "elle");
    ASSERT_FALSE(pencereler.setFullscreen(pencere, false));
    izleyici.ornekle();  // the same placement as before fullscreen: nothing to write
    EXPECT_EQ(s.fileBytes(dosya()), "elle");
    pencereler.showWindow(pencere, sw::Maximize);
    izleyici.ornekle();
    EXPECT_EQ(s.fileBytes(dosya()), "[3,10,10,810,610]");
}

}  // namespace
}  // namespace korvel
