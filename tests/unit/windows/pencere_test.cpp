/*
 * Tests pencere, which opens a suite window through PencereOrtami on the simulated system, window
 * system and browser, together with pencereSecenekleri, pencereBasligi and disAdres. The ac helper
 * runs pencere with a hook, then queues a last step with Dispatch that destroys the window so the
 * run ends and pencere returns. cagir posts a call message as if from the suite page, and cevap
 * builds the answer script expected in the browser's evals. The tests cover the options, the order
 * of setup, the title, outside addresses, the fullscreen and minimize calls, remembered placement,
 * icons on another scale and the message shown when no host can be made.
 */
#include "windows/pencere.h"

#include <gtest/gtest.h>

#include "domain/klasorler.h"
#include "kalici_tarayici.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "webview/bridge.h"
#include "windows/kabuk_betigi.h"
#include "windows/pencere_islevleri.h"

namespace korvel {
namespace {

// The page every window here opens; call messages are posted from this address so they come from a
// suite page.
constexpr const char* kSuitSayfasi = "https://dorun.korvel.com.tr/fatura";

struct Pencere : ::testing::Test {
    // Posix paths make the derived folders plain strings such as "/ev/.local/share/...".
    SimSystem s{PathStyle::posix};
    SimWindowSystem pencereler;
    KaliciTarayicilar tarayici;
    // ortam holds the three members above, which are declared before it and so exist when it is
    // built.
    PencereOrtami ortam{s, pencereler, tarayici};

    // Fixes the user data folder so that DataPath and the placement file have known paths.
    void SetUp() override { s.folders[UserFolder::dataHome] = "/ev/.local/share"; }

    // Opens the dorun window; `icinde` runs in the opening hook, `sonra` on the UI thread once
    // everything queued until then has run. The window then closes.
    void ac(const std::function<void(WebView&, WindowHandle, FakeBrowser&)>& icinde,
            const std::function<void(WindowHandle)>& sonra = {}) {
        pencere(ortam, "dorun", kSuitSayfasi, "DORUN", 1440, 900, true,
                [&](WebView& w, WindowHandle h) {
                    // tarayici.last is the browser the factory made for this window.
                    icinde(w, h, *tarayici.last);
                    // Dispatch queues the step behind whatever icinde queued, so sonra sees those
                    // calls done; sonra is copied in because the step runs after this hook
                    // returns.
                    w.Dispatch([&w, h, sonra] {
                        if (sonra) sonra(h);
                        w.Destroy();
                    });
                });
        // A timeout would mean the loop ran out before the window closed.
        EXPECT_FALSE(pencereler.timedOut());
    }
    // A call message from the suite's page; answers with the outcome's script.
    static void cagir(FakeBrowser& b, int id, const std::string& ad, const std::string& params) {
        // The params text is spliced in as raw JSON, so callers pass an array literal.
        b.postMessage("{\"id\":" + std::to_string(id) + ",\"method\":\"" + ad +
                          "\",\"params\":" + params + "}",
                      kSuitSayfasi);
    }
    static std::string cevap(int id, nlohmann::json deger = nullptr) {
        // An outcome with a value and no error; the default null stands for calls that return
        // nothing.
        return answerScript(id, CallOutcome{std::move(deger), std::nullopt});
    }
};

TEST_F(Pencere, OptionsOfEveryWindow) {
    const HostOptions o =
        pencereSecenekleri(ortam, "baslatici", "KORVEL Masaüstü", 1080, 720, false);
    EXPECT_FALSE(o.Debug);
    EXPECT_TRUE(o.ContextMenus && o.AppMode && o.AutoFocus && o.Center);
    // The browser's data folder lies under the user data folder set in SetUp.
    EXPECT_EQ(o.DataPath, "/ev/.local/share/KORVEL/Veri/wv2");
    EXPECT_EQ(o.TrustedDomain, "korvel.com.tr");
    EXPECT_EQ(o.Title, "KORVEL Masaüstü");
    EXPECT_EQ(o.Width, 1080u);
    EXPECT_EQ(o.Height, 720u);
    EXPECT_EQ(o.IconId, 1u);
    EXPECT_FALSE(o.Maximized);
    ASSERT_TRUE(o.PlacementHook);
}

TEST_F(Pencere, SetUpBeforeTheHookAndNavigationAfterIt) {
    std::vector<std::string> kancadakiBetikler;
    ac([&](WebView&, WindowHandle h, FakeBrowser& b) {
        // The init scripts are copied at hook time to show they were added before the hook ran.
        kancadakiBetikler = b.initScripts;
        // No navigation has happened during the hook; it comes after the hook returns.
        EXPECT_TRUE(b.navigations.empty());
        EXPECT_EQ(pencereler.showState(h), sw::Maximize);  // nothing remembered yet
        pencereler.showWindow(h, sw::Restore);
        ASSERT_TRUE(pencereler.userResize(h, 600, 400));  // the smallest size is 900 x 600
        const Rect r = pencereler.windowRect(h);
        EXPECT_EQ((std::array{r.right - r.left, r.bottom - r.top}), (std::array{900, 600}));
    });
    // pencere creates the data folder.
    EXPECT_EQ(s.pathKind(veriKlasoru(s)), PathKind::folder);
    EXPECT_EQ(tarayici.last->navigations, std::vector<std::string>{kSuitSayfasi});

    std::vector<std::string> beklenen;
    for (const char* ad : {"kvDisAc", "kvBaslik", "kvTamEkran", "dorunTamEkran", "dorunTamEkranMi",
                           "kvKucult", "dorunKucult", "dorunTema", "dorunSurum"}) {
        beklenen.push_back(bindingScript(ad));
    }
    beklenen.push_back(kabukBetigi());
    // The expected scripts are compared as the tail of the list, one binding per function in this
    // order and then the shell script; ASSERT_GE keeps the iterator arithmetic in range.
    ASSERT_GE(kancadakiBetikler.size(), beklenen.size());
    EXPECT_EQ(std::vector<std::string>(kancadakiBetikler.end() - beklenen.size(),
                                       kancadakiBetikler.end()),
              beklenen);
    // The shell script carries the trusted domain as a quoted literal.
    EXPECT_NE(kabukBetigi().find("'korvel.com.tr'"), std::string::npos);
    EXPECT_TRUE(pencereler.called("setTitleBarColours #0B1120 #E6EBF5"));
}

TEST_F(Pencere, TitleOfThePage) {
    const struct {
        const char* sayfa;
        const char* pencere;
    } durumlar[] = {{"Fatura", "Fatura — DORUN"},
                    {"  \t ", "DORUN"},
                    {"", "DORUN"},
                    {"  DORUN | Fatura  ", "DORUN | Fatura"},
                    {"dorun", "dorun — DORUN"}};
    // Titles are trimmed and blank ones give the bare name. A title that already holds the name,
    // in the same case, is kept without the suffix, while "dorun" still gets " — DORUN".
    for (const auto& d : durumlar)
        EXPECT_EQ(pencereBasligi(d.sayfa, "DORUN"), d.pencere) << d.sayfa;

    std::string baslik;
    ac(
        [&](WebView&, WindowHandle h, FakeBrowser& b) {
            cagir(b, 1, "kvBaslik", "[\" Fatura \"]");
            // The call only queued the change, so the title is still the name alone.
            EXPECT_EQ(pencereler.windowTitle(h), "DORUN");  // queued, not yet set
        },
        [&](WindowHandle h) { baslik = pencereler.windowTitle(h); });
    // By the time sonra ran, the queued title had been applied, trimmed and suffixed.
    EXPECT_EQ(baslik, "Fatura — DORUN");
}

TEST_F(Pencere, OutsideAddresses) {
    const struct {
        const char* verilen;
        const char* acilan;  // nullptr: nothing opens
    } durumlar[] = {
        {"HTTPS://host/x", "https://host/x"},
        {"https://lms.korvel.com.tr/ders", "https://lms.korvel.com.tr/ders"},
        {"http://ornek.com/a b?q=1#c", "http://ornek.com/a%20b?q=1#c"},
        // nothing of the address reaches the command line unencoded
        {"https://ornek.com/\" \\\\sunucu\\x", "https://ornek.com/%22%20//sunucu/x"},
        {"mailto:destek@ornek.com", "mailto:destek@ornek.com"},
        {"TEL:+905551112233", "tel:+905551112233"},
        {"ftp://host/x", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"/yerel/yol", nullptr},
        {"host/x", nullptr},
        {"", nullptr},
        {"https://ho st/x", nullptr},
        {"https://host/%zz", "https://host/%25zz"},
        {"https://host/x\n", nullptr},
    };
    for (const auto& d : durumlar) {
        // disAdres keeps only http, https, mailto and tel. It percent-encodes spaces, quotes and
        // bad escapes ("%zz" becomes "%25zz"), turns backslashes into slashes and refuses a space
        // in the host or a control character.
        const auto adres = disAdres(d.verilen);
        if (d.acilan) {
            EXPECT_EQ(adres.value_or("-"), d.acilan) << d.verilen;
        } else {
            EXPECT_FALSE(adres) << d.verilen;
        }
    }
    ac([&](WebView&, WindowHandle, FakeBrowser& b) {
        cagir(b, 1, "kvDisAc", "[\"HTTPS://host/x\"]");
        cagir(b, 2, "kvDisAc", "[\"ftp://host/x\"]");
    });
    // Only the https address was opened; the ftp call opened nothing.
    ASSERT_EQ(s.callsOf("openAddress").size(), 1u);
    EXPECT_EQ(s.callsOf("openAddress")[0].args, std::vector<std::string>{"https://host/x"});
}

TEST_F(Pencere, FullscreenMinimizeAndTheDorunFunctions) {
    Rect once;
    std::intptr_t stilOnce = 0;
    bool kucuk = false;
    ac(
        [&](WebView&, WindowHandle h, FakeBrowser& b) {
            once = pencereler.windowRect(h);
            stilOnce = pencereler.getWindowStyle(h);
            cagir(b, 1, "kvTamEkran", "[]");
            // Fullscreen is applied at once, unlike minimize, which is queued.
            EXPECT_TRUE(pencereler.isFullscreen(h));
            cagir(b, 2, "dorunTamEkranMi", "[]");
            // After kvTamEkran the query answers true, this call toggles fullscreen off and
            // answers false, and the next query confirms false.
            cagir(b, 3, "dorunTamEkran", "[]");
            cagir(b, 4, "dorunTamEkranMi", "[]");
            // Leaving fullscreen restores the style and the rectangle saved before entering it.
            EXPECT_EQ(pencereler.getWindowStyle(h), stilOnce);
            const Rect r = pencereler.windowRect(h);
            EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                      (std::array{once.left, once.top, once.right, once.bottom}));
            cagir(b, 5, "dorunTema", "[true, \"koyu\"]");
            // Params of a different shape are answered with null as well.
            cagir(b, 6, "dorunTema", "[5]");
            cagir(b, 7, "dorunSurum", "[]");
            cagir(b, 8, "kvKucult", "[]");
            EXPECT_NE(pencereler.showState(h), sw::ShowMinimized);  // queued
        },
        [&](WindowHandle h) { kucuk = pencereler.showState(h) == sw::ShowMinimized; });
    EXPECT_TRUE(kucuk);
    const std::vector<std::string> beklenen{cevap(1, true),
                                            cevap(2, true),
                                            cevap(3, false),
                                            cevap(4, false),
                                            cevap(5),
                                            cevap(6),
                                            cevap(7, "KORVEL Masaüstü 1.1.0"),
                                            cevap(8)};
    // Each call is answered once, in the order the calls were made.
    EXPECT_EQ(tarayici.last->evals, beklenen);
}

TEST_F(Pencere, RememberedPlacementIsRestored) {
    // A placement file in the data folder replaces the maximized default: the window opens normal
    // with its left edge at 100.
    s.addFile(veriKlasoru(s) + "/pencere-dorun.json", "[1,100,50,1300,850]");
    ac([&](WebView&, WindowHandle h, FakeBrowser&) {
        EXPECT_EQ(pencereler.showState(h), sw::ShowNormal);
        EXPECT_EQ(pencereler.windowRect(h).left, 100);
    });
}

TEST_F(Pencere, IconsFollowTheWindowToAnotherScale) {
    // The second monitor runs at 192 dpi, so moving the window there calls for a 64-pixel small
    // icon.
    pencereler.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 5760, 2160}}, {96, 192});
    ac([](WebView&, WindowHandle, FakeBrowser&) {},
       [&](WindowHandle h) {
           pencereler.clearCalls();
           pencereler.setWindowPos(h, kNoWindow, 2000, 100, 0, 0, swp::NoSize | swp::NoZOrder);
       });
    const auto calls = pencereler.calls();
    auto kucukSimge = [](const std::string& c) { return c == "loadIcon korvel-dorun.ico 64"; };
    // The rescaled small icon is loaded exactly once for the move.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), kucukSimge), 1);
}

TEST_F(Pencere, NoHostTellsTheUser) {
    // When embedding fails the hook never runs, and the user gets one message naming the runtime
    // that is needed.
    tarayici.fakes.embedSucceeds = false;
    bool kancaCagrildi = false;
    pencere(ortam, "dorun", kSuitSayfasi, "DORUN", 1440, 900, true,
            [&](WebView&, WindowHandle) { kancaCagrildi = true; });
    EXPECT_FALSE(kancaCagrildi);
    ASSERT_EQ(s.callsOf("message").size(), 1u);
    EXPECT_EQ(s.callsOf("message")[0].args,
              (std::vector<std::string>{
                  "KORVEL",
                  "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n"
                  "https://go.microsoft.com/fwlink/p/?LinkId=2124703"}));
}

}  // namespace
}  // namespace korvel
