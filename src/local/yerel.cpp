#include "local/yerel.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "domain/ayarlar.h"
#include "install/oturum_acilisi.h"
#include "local/disa_kaydet.h"
#include "local/kapanis.h"
#include "local/ortak_klasor.h"
#include "local/veri_deposu.h"
#include "local/yazdirma.h"
#include "platform/varlik.h"
#include "windows/durdu_sayfasi.h"

namespace korvel {
namespace {

constexpr auto kKioskGecikmesi = std::chrono::milliseconds(900);
// What the kiosk page does with a close asked for at the screen.
constexpr std::string_view kKapatmaIstegi = "typeof kapatmaIstendi==='function'&&kapatmaIstendi()";

// Sleeps 900 ms, then switches the window to fullscreen on its own thread unless the user has
// already done so.
void kioskTamEkran(WindowSystem& pencereler, WebView& w, WindowHandle pencere,
                   const std::stop_token& dur) {
    std::mutex m;
    std::condition_variable_any bekle;
    std::unique_lock kilit(m);
    if (bekle.wait_for(kilit, dur, kKioskGecikmesi, [] { return false; }) || dur.stop_requested()) {
        return;
    }
    w.Dispatch([&pencereler, pencere] {
        if (!pencereler.isFullscreen(pencere)) pencereler.setFullscreen(pencere, true);
    });
}

// No document (or a name not of the store): a page starts from an empty one. Any other error (one
// that cannot be read, a shared folder out of reach) the page is told, so that it never saves over
// a document nobody has seen.
bool belgeYok(const Error& e) {
    return e.kind == ErrorKind::notFound || e.kind == ErrorKind::invalid;
}

nlohmann::json surumluJson(const SurumluBelge& belge) {
    return {{"metin", belge.metin}, {"surum", belge.surum}};
}

}  // namespace

std::string yerelSayfa(const yerelProgram& p) {
    return std::string(varlik(p.sayfa));
}

void yerelIslevleriBagla(WebView& w, System& s) {
    // Reading and writing documents (up to 40 MiB, perhaps on a network share) and the export
    // run off the UI thread, one after another in the order the page called them.
    // A page starts from an empty document when there is none (or its name is not one of the
    // store's); only a document that is there and cannot be read is an error it must not save
    // over.
    (void)w.Bind("kvVeri", later([&s](std::string ad) -> Result<std::string> {
                     Result<std::string> belge = veriOku(s, ad);
                     if (!belge && belgeYok(belge.error())) return std::string();
                     return belge;
                 }));
    (void)w.Bind("kvVeriYaz", later([&s](std::string ad, std::string metin) {
                     return veriYaz(s, ad, metin).ok();
                 }));
    // Versioned reading and writing, for pages that merge instead of overwriting: a write made
    // against a version that is no longer the document is refused with the document as it is.
    (void)w.Bind("kvVeriSurumlu", later([&s](std::string ad) -> Result<nlohmann::json> {
                     Result<SurumluBelge> belge = veriSurumluOku(s, ad);
                     if (!belge && belgeYok(belge.error())) return surumluJson(SurumluBelge{});
                     if (!belge) return belge.error();
                     return surumluJson(*belge);
                 }));
    // Asked every second by each page: an unchanged file is not read again.
    (void)w.Bind(
        "kvVeriSurumu",
        [&s, onbellek = std::make_shared<SurumOnbellegi>()](std::string ad) -> Result<std::string> {
            Result<std::string> surum = veriSurumu(s, ad, *onbellek);
            if (!surum && belgeYok(surum.error())) return std::string();
            return surum;
        });
    (void)w.Bind(
        "kvVeriKosullu",
        later([&s](std::string ad, std::string metin, std::string taban) -> Result<nlohmann::json> {
            Result<KosulluYazim> yazim = veriKosulluYaz(s, ad, metin, taban);
            if (!yazim) return yazim.error();
            nlohmann::json cevap = {{"yazildi", yazim->yazildi}, {"surum", yazim->guncel.surum}};
            if (!yazim->yazildi) cevap["metin"] = std::move(yazim->guncel.metin);
            return cevap;
        }));
    (void)w.Bind("kvDisaKaydet", later([&s](std::string ad, std::string icerik) {
                     return disaKaydet(s, ad, icerik).value_or("");
                 }));
    // The shared data folder of the product list ("" : this machine's data folder).
    (void)w.Bind("kvOrtakKlasor", [&s] { return ortakKlasor(s); });
    (void)w.Bind("kvOrtakKlasorDene", [&s](std::string yol) -> Result<nlohmann::json> {
        Result<KlasorIcerigi> icerik = ortakKlasorDene(s, yol);
        if (!icerik) return icerik.error();
        return nlohmann::json{{"listeVar", icerik->listeVar}};
    });
    (void)w.Bind("kvOrtakKlasorAyarla", [&s](std::string yol, bool listeyiKopyala) -> Result<bool> {
        if (Result<void> ayarlandi = ortakKlasorAyarla(s, yol, listeyiKopyala); !ayarlandi) {
            return ayarlandi.error();
        }
        return true;
    });
    (void)w.Bind("kvSurum", [] { return std::string(surum); });
    (void)w.Bind("kvKapat", [&w] { w.Dispatch([&w] { w.Terminate(); }); });
}

void kioskIslevleriniBagla(WebView& w, System& s, const uygulama& u) {
    (void)w.Bind("kvAcilistaBaslat", [&s, u](bool acik) {
        if (!acik) return acilistaBaslatma(s, u).ok();
        Result<std::string> program = s.executablePath();
        return program && acilistaBaslat(s, u, *program).ok();
    });
    (void)w.Bind("kvAcilistaBasliyor", [&s, u] { return acilistaBasliyor(s, u); });
}

Result<void> yerelPencere(PencereOrtami o, const uygulama& u, const std::string& baslik) {
    const yerelProgram* program = yerelProgramBul(u.anahtar);
    if (program == nullptr) {
        return fail(ErrorKind::invalid, "Yerel program bilinmiyor: " + u.anahtar);
    }
    const std::string sayfa = yerelSayfa(*program);
    const yerelPencereDavranisi& davranis = program->pencere;
    const bool kiosk = davranis.kiosk;
    WebView* acik = nullptr;
    WindowHandle acikPencere = kNoWindow;
    Kapanis kapanis;
    auto kanca = [&o, &u, &sayfa, &acik, &acikPencere, &davranis, kiosk](WebView& w,
                                                                         WindowHandle pencere) {
        acik = &w;
        acikPencere = pencere;
        yerelIslevleriBagla(w, o.sistem);
        if (kiosk) kioskIslevleriniBagla(w, o.sistem, u);
        if (davranis.yazdirir) yazdirmaIsleviniBagla(w);
        w.SetHtml(sayfa);
    };
    auto arkaPlan = [&o, &kapanis, kiosk](WebView& w, WindowHandle pencere,
                                          const std::stop_token& dur) {
        if (kiosk) kioskTamEkran(o.pencereler, w, pencere, dur);
        kapanis.bekle(w, dur);
    };
    // A close asked for lets the page write what is pending first. Nobody watches the kiosk: it
    // keeps trying to show its page, and in its fullscreen state a close asked for at the screen
    // opens the PIN pad instead.
    auto secenekler = [&](HostOptions& hs) {
        hs.CloseRequested = [&o, &acik, &acikPencere, &kapanis, kiosk] {
            if (!acik) return false;
            if (kiosk && o.pencereler.isFullscreen(acikPencere)) {
                acik->Eval(kKapatmaIstegi);
                return true;
            }
            return kapanis.iste(*acik);
        };
        // The session ends: what is pending is written and the window goes, the kiosk too,
        // without its PIN.
        hs.SessionEnding = [&acik, &kapanis] { return acik && kapanis.iste(*acik); };
        if (!kiosk) return;
        hs.StoppedPage = [anahtar = u.anahtar, baslik] {
            return durduSayfasi(anahtar, baslik, true);
        };
        hs.KeepTrying = true;
    };
    pencere(o, u.anahtar, "", baslik, davranis.genislik, davranis.yukseklik, true, kanca, arkaPlan,
            secenekler);
    return {};
}

}  // namespace korvel
