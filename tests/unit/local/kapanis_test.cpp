#include "local/kapanis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "kalici_tarayici.h"
#include "local/yerel.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// A close asked for of a local program's window: the page is asked to write and close, and the
// window goes when the page says so, or after the bound when it never does.
TEST(Kapanis, TheWindowGoesWhenThePageHasWrittenOrAfterTheBound) {
    struct Durum {
        const char* ad;
        bool sayfaKapatir;
        std::chrono::milliseconds enAz, enCok;
    };
    for (const Durum& d :
         {Durum{"the page closes itself", true, 0ms, Kapanis::kSinir / 2},
          Durum{"the page never answers", false, Kapanis::kSinir, Kapanis::kSinir + 2s}}) {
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
        };
        auto bekci = [&](WebView& w, WindowHandle, std::stop_token dur) { kapanis.bekle(w, dur); };
        std::chrono::steady_clock::time_point istendi;
        pencere(
            ortam, "pelta", "", "PELTA", 1366, 860, true,
            [&](WebView& w, WindowHandle pencere) {
                acik = &w;
                yerelIslevleriBagla(w, s);
                w.SetHtml(yerelSayfa("pelta"));  // calls come from the host's own page
                istendi = std::chrono::steady_clock::now();
                pencereler.sendMessage(pencere, wm::Close, 0, 0);
                pencereler.sendMessage(pencere, wm::Close, 0, 0);  // asked twice: one request
                if (d.sayfaKapatir) {
                    tarayici.last->postMessage("{\"id\":1,\"method\":\"kvKapat\",\"params\":[]}");
                }
            },
            bekci, ayarla);
        const auto sure = std::chrono::steady_clock::now() - istendi;
        EXPECT_FALSE(pencereler.timedOut());
        EXPECT_GE(sure, d.enAz);
        EXPECT_LT(sure, d.enCok);
        const std::vector<std::string>& evals = tarayici.last->evals;
        EXPECT_EQ(std::count(evals.begin(), evals.end(), std::string(kYazipKapanBetigi)), 1);
    }
}

}  // namespace
}  // namespace korvel
