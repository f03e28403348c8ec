/*
 * Opens every window of the system: pencereSecenekleri sets the shared host options (suite-only
 * pages, shared data folder, connection and stopped pages, icon refresh on scale change), and
 * pencere makes the host, then sets the minimum size, title-bar colours, icon, bound functions and
 * shell script, runs the caller's hook, and runs the message loop with a placement watcher and an
 * optional background task beside it.
 */
#include "windows/pencere.h"

#include <thread>

#include "domain/ayarlar.h"
#include "domain/klasorler.h"
#include "domain/mesaj.h"
#include "windows/baglanti_sayfasi.h"
#include "windows/durdu_sayfasi.h"
#include "windows/kabuk_betigi.h"
#include "windows/pencere_islevleri.h"
#include "windows/pencere_kromu.h"
#include "windows/yerlesim_bellegi.h"

namespace korvel {
namespace {

// The smallest outer size, in 1/96-inch units, the user can drag a window to, set with Hint::Min.
constexpr int kEnKucukGenislik = 900;
constexpr int kEnKucukYukseklik = 600;

}  // namespace

HostOptions pencereSecenekleri(const PencereOrtami& o, const std::string& anahtar,
                               const std::string& baslik, int genislik, int yukseklik,
                               bool buyutulmus) {
    HostOptions secenekler;
    secenekler.Debug = false;
    secenekler.ContextMenus = true;
    secenekler.AppMode = true;
    secenekler.DataPath = yolBirlestir(o.sistem, {veriKlasoru(o.sistem), "wv2"});
    secenekler.AutoFocus = true;
    secenekler.TrustedDomain = std::string(alanAdi);
    secenekler.SuitePagesOnly = true;
    secenekler.Title = baslik;
    secenekler.Width = static_cast<unsigned>(genislik);
    secenekler.Height = static_cast<unsigned>(yukseklik);
    secenekler.IconId = 1;
    secenekler.Center = true;
    secenekler.Maximized = buyutulmus;
    secenekler.PlacementHook = yerlesimYukle(o.sistem, o.pencereler, anahtar);
    // The System is held by reference, so it must outlive the window; addresses pass through
    // disAdres, so only rebuilt http, https, mailto or tel addresses reach openAddress.
    secenekler.OpenOutside = [&s = o.sistem](const std::string& adres) {
        if (auto acilacak = disAdres(adres)) (void)s.openAddress(*acilacak);
    };
    secenekler.ErrorPage = [anahtar, baslik](const std::string& adres, LoadFailure neden) {
        return baglantiSayfasi(anahtar, baslik, adres, neden);
    };
    // false: this page never says it retries by itself, matching KeepTrying's default of off.
    secenekler.StoppedPage = [anahtar, baslik] { return durduSayfasi(anahtar, baslik, false); };
    secenekler.ScaleChanged = [&s = o.sistem, &pencereler = o.pencereler,
                               anahtar](WindowHandle pencere) {
        kucukSimgeyiYenile(s, pencereler, pencere, anahtar);
    };
    return secenekler;
}

void pencere(PencereOrtami o, const std::string& anahtar, const std::string& adres,
             const std::string& baslik, int genislik, int yukseklik, bool buyutulmus,
             const AcilisKancasi& kanca, const ArkaPlanGorevi& arkaPlan,
             const std::function<void(HostOptions&)>& ayarla) {
    (void)o.sistem.createFolders(veriKlasoru(o.sistem));
    HostOptions secenekler =
        pencereSecenekleri(o, anahtar, baslik, genislik, yukseklik, buyutulmus);
    // A page compiled into the program (the launcher, the local programs) is one document of
    // forms and tables, which drawn on the CPU needs about a third less memory.
    secenekler.CpuRendering = adres.empty();
    // Runs after every option is set, so it can override any of them, CpuRendering included.
    if (ayarla) ayarla(secenekler);
    std::unique_ptr<WebView> w = NewWithOptions(o.pencereler, o.tarayici, std::move(secenekler));
    if (!w) {
        mesaj(o.sistem, "KORVEL",
              "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" +
                  std::string(calismaZamaniAdresi));
        return;
    }
    const WindowHandle tutamac = w->Window();
    w->SetSize(kEnKucukGenislik, kEnKucukYukseklik, Hint::Min);
    o.pencereler.setTitleBarColours(tutamac, kBaslikZemini, kBaslikYazisi);
    simgeAta(o.sistem, o.pencereler, tutamac, anahtar);
    pencereIslevleriniBagla(*w, o.sistem, o.pencereler, baslik);
    // Registered before Navigate, so the first page loaded already has it.
    if (const std::string betik = kabukBetigi(); !betik.empty()) w->Init(betik);
    if (kanca) kanca(*w, tutamac);

    {
        // The threads hold o, anahtar, arkaPlan and w by reference; those stay valid because this
        // block ends before Destroy.
        std::jthread izleyici([&o, &anahtar, tutamac](std::stop_token dur) {
            yerlesimIzle(o.sistem, o.pencereler, anahtar, tutamac, dur);
        });
        std::jthread arka;
        if (arkaPlan) {
            arka = std::jthread(
                [&arkaPlan, &w, tutamac](std::stop_token dur) { arkaPlan(*w, tutamac, dur); });
        }
        if (!adres.empty()) w->Navigate(adres);
        w->Run();
        // leaving the block stops both threads and waits for them
    }
    // Reached only after both threads have joined, so a background task may Dispatch right up to
    // its return.
    w->Destroy();
}

}  // namespace korvel
