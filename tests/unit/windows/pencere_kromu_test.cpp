/*
 * Tests simgeAta and kucukSimgeyiYenile, which set a window's big and small icons on the simulated
 * window system. The Simge fixture registers a plain window class and makes one window.
 * yuklenenler keeps only the icon loads, sets and frees from the simulator's call log, so each
 * test compares that order. The tests show that an installed icon file is preferred to the
 * embedded one, that the small icon's size follows the scale of the monitor under the window, and
 * that a key with no icon changes nothing.
 */
#include "windows/pencere_kromu.h"

#include <gtest/gtest.h>

#include "domain/klasorler.h"
#include "gecici_kullanici.h"
#include "platform/sim/window_system_sim.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

struct Simge : ::testing::Test {
    GeciciKullanici s;
    SimWindowSystem pencereler;
    WindowHandle pencere = kNoWindow;

    void SetUp() override {
        pencereler.registerClass(
            {"deneme", [](WindowSystem& w, WindowHandle h, std::uint32_t m, std::uintptr_t wp,
                          std::intptr_t lp) { return w.defWindowProc(h, m, wp, lp); }});
        // The window starts at the origin, on the first monitor whenever monitors are set.
        pencere = pencereler.createWindow("deneme", "", ws::OverlappedWindow, 0, 0, 800, 600);
    }
    std::vector<std::string> yuklenenler() const {
        std::vector<std::string> satirlar;
        for (const std::string& c : pencereler.calls()) {
            if (c.starts_with("loadIcon") || c.starts_with("setWindowIcon") ||
                c.starts_with("destroyIcon")) {
                satirlar.push_back(c);
            }
        }
        return satirlar;
    }
};

TEST_F(Simge, EmbeddedIconIsGivenByItsContents) {
    simgeAta(s, pencereler, pencere, "lms");
    // At the default scale the big icon is loaded at 256 and the small one at 32, each set right
    // after its load.
    EXPECT_EQ(yuklenenler(),
              (std::vector<std::string>{"loadIcon korvel-lms.ico 256", "setWindowIcon big",
                                        "loadIcon korvel-lms.ico 32", "setWindowIcon small"}));
    EXPECT_NE(pencereler.windowIcon(pencere, IconSize::Big), kNoIcon);
    EXPECT_NE(pencereler.windowIcon(pencere, IconSize::Small), kNoIcon);
}

TEST_F(Simge, SmallIconFollowsTheScaleOfTheWindowAndTheOneItReplacesIsFreed) {
    // The three monitors run at 96, 144 and 192 dpi; the small icon is 32 scaled by dpi over 96.
    // Moving to x 2000 lands on the second monitor (48), x 5000 on the third (64), and x 0 back on
    // the first (32).
    pencereler.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 4800, 1620}, {4800, 0, 8640, 2160}},
                           {96, 144, 192});
    simgeAta(s, pencereler, pencere, "lms");
    const IconHandle buyuk = pencereler.windowIcon(pencere, IconSize::Big);
    for (const auto& [x, boyut] : {std::pair{2000, 48}, std::pair{5000, 64}, std::pair{0, 32}}) {
        pencereler.setWindowPos(pencere, kNoWindow, x, 0, 0, 0, swp::NoSize | swp::NoZOrder);
        // The handle being replaced, which must be freed only after the new small icon is set.
        const IconHandle onceki = pencereler.windowIcon(pencere, IconSize::Small);
        pencereler.clearCalls();
        kucukSimgeyiYenile(s, pencereler, pencere, "lms");
        EXPECT_EQ(yuklenenler(),
                  (std::vector<std::string>{
                      "loadIcon korvel-lms.ico " + std::to_string(boyut), "setWindowIcon small",
                      "destroyIcon " + std::to_string(static_cast<std::uintptr_t>(onceki))}));
        // Refreshing the small icon never touches the big one.
        EXPECT_EQ(pencereler.windowIcon(pencere, IconSize::Big), buyuk);
    }
}

TEST_F(Simge, InstalledShellIconComesFirst) {
    const std::string klasor = yolBirlestir(s, {kurulumKlasoru(s), "simge"});
    // The installed icon is written under the install folder's "simge" folder in the simulated
    // file system.
    ASSERT_TRUE(s.createFolders(klasor));
    const std::string kurulu = yolBirlestir(s, {klasor, "pelta.ico"});
    ASSERT_TRUE(s.writeFile(kurulu, varlik("simge/pelta.ico")));
    simgeAta(s, pencereler, pencere, "pelta");
    // The icon is loaded from the installed file, not from the embedded one, at both sizes.
    EXPECT_EQ(yuklenenler(),
              (std::vector<std::string>{"loadIconFile " + kurulu + " 256", "setWindowIcon big",
                                        "loadIconFile " + kurulu + " 32", "setWindowIcon small"}));
}

TEST_F(Simge, KeyWithoutIconKeepsTheClassIcon) {
    simgeAta(s, pencereler, pencere, "baslatici");
    // With no icon for this key, nothing is loaded and the small icon stays unset.
    EXPECT_TRUE(yuklenenler().empty());
    EXPECT_EQ(pencereler.windowIcon(pencere, IconSize::Small), kNoIcon);
}

}  // namespace
}  // namespace korvel
