#include "local/kapanis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "kalici_tarayici.h"
#include "local/yerel.h"
#include "platform/session_end.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// A close asked for of a local program's window, by the user or by the end of the session: the
// page is asked to write and close, and the window goes when the page says so, or after the bound
// when it never does. The session's end message is answered only once the window has gone, as
// the process may be ended after it.
TEST(Kapanis, TheWindowGoesWhenThePageHasWrittenOrAfterTheBound) {
    struct Mesaj {
        std::uint32_t kod;
        std::uintptr_t wParam;
    };
    const std::vector<Mesaj> kullanici{{wm::Close, 0}, {wm::Close, 0}};
    const std::vector<Mesaj> oturum{
        {wm::QueryEndSession, 0}, {wm::QueryEndSession, 0}, {wm::EndSession, 1}};
    struct Durum {
        const char* ad;
        const std::vector<Mesaj>& mesajlar;  // asked twice: one request
        bool sayfaKapatir;
        std::chrono::milliseconds enAz, enCok;
    };
    for (const Durum& d : {
             Durum{"the page closes itself", kullanici, true, 0ms, Kapanis::kSinir / 2},
             Durum{"the page never answers", kullanici, false, Kapanis::kSinir,
                   Kapanis::kSinir + 2s},
             Durum{"session end, the page closes itself", oturum, true, 0ms, Kapanis::kSinir / 2},
             Durum{"session end, the page never answers", oturum, false, Kapanis::kSinir,
                   Kapanis::kSinir + 2s},
         }) {
        SCOPED_TRACE(d.ad);
        SimSystem s{PathStyle::posix};
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        SimWindowSystem pencereler;
        pencereler.setWaitLimit(Kapanis::kSinir * 3);
        KaliciTarayicilar tarayici;
        PencereOrtami ortam{s, pencereler, tarayici};
        Kapanis kapanis;
        WebView* acik = nullptr;
        auto ayarla = [&](HostOptions& hs) {
            hs.CloseRequested = [&] { return kapanis.iste(*acik); };
            hs.SessionEnding = [&] { return kapanis.iste(*acik); };
        };
        auto bekci = [&](WebView& w, WindowHandle, std::stop_token dur) { kapanis.bekle(w, dur); };
        std::chrono::steady_clock::time_point istendi, cevaplandi;
        pencere(
            ortam, "pelta", "", "PELTA", 1366, 860, true,
            [&](WebView& w, WindowHandle pencere) {
                acik = &w;
                yerelIslevleriBagla(w, s);
                w.SetHtml(yerelSayfa(*yerelProgramBul("pelta")));  // calls come from the host's own page
                // from the running loop, as the system asks: the watch beside the window runs
                w.Dispatch([&, pencere] {
                    istendi = std::chrono::steady_clock::now();
                    for (const Mesaj& m : d.mesajlar) {
                        pencereler.sendMessage(pencere, m.kod, m.wParam, 0);
                        if (d.sayfaKapatir && &m == &d.mesajlar.front()) {
                            tarayici.last->postMessage(
                                "{\"id\":1,\"method\":\"kvKapat\",\"params\":[]}");
                        }
                    }
                    cevaplandi = std::chrono::steady_clock::now();
                });
            },
            bekci, ayarla);
        const auto sure = std::chrono::steady_clock::now() - istendi;
        EXPECT_FALSE(pencereler.timedOut());
        EXPECT_GE(sure, d.enAz);
        EXPECT_LT(sure, d.enCok);
        if (&d.mesajlar == &oturum) {
            EXPECT_GE(cevaplandi - istendi, d.enAz);
        }
        const std::vector<std::string>& evals = tarayici.last->evals;
        EXPECT_EQ(std::count(evals.begin(), evals.end(), std::string(kYazipKapanBetigi)), 1);
    }
}

}  // namespace
}  // namespace korvel
