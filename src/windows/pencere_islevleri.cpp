/*
 * Binds the host functions each window offers its pages: opening outside addresses through the
 * strict address rule, setting the window title from the page title on the UI thread, toggling
 * fullscreen, minimizing, and reporting the product version.
 */
#include "windows/pencere_islevleri.h"

#include "domain/ayarlar.h"
#include "webview/suite_address.h"

namespace korvel {
namespace {

constexpr std::string_view kBosluk = " \t\n\v\f\r";

}  // namespace

std::optional<std::string> disAdres(std::string_view metin) {
    // With no domain of its own every web address is an outside one, rebuilt from its parts.
    AddressVerdict karar = judgeAddress(metin, "");
    if (karar.kind != AddressKind::outside) return std::nullopt;
    return std::move(karar.address);
}

std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view uygulamaAdi) {
    const auto bas = sayfaBasligi.find_first_not_of(kBosluk);
    if (bas == std::string_view::npos) return std::string(uygulamaAdi);
    const auto son = sayfaBasligi.find_last_not_of(kBosluk);
    // Example: "  Mail  " gives bas 2 and son 5, so substr(2, 4) is "Mail"; with application
    // "Posta" the title becomes "Mail — Posta".
    const std::string_view baslik = sayfaBasligi.substr(bas, son - bas + 1);
    // An empty application name is found in every title, so the trimmed page title then stands
    // alone.
    if (baslik.find(uygulamaAdi) != std::string_view::npos) return std::string(baslik);
    return std::string(baslik) + " — " + std::string(uygulamaAdi);
}

std::string urunSurumu() {
    return "KORVEL Masaüstü " + std::string(surum);
}

void pencereIslevleriniBagla(WebView& w, System& s, WindowSystem& pencereler,
                             const std::string& uygulamaAdi) {
    const WindowHandle pencere = w.Window();
    auto tamEkran = [&pencereler, pencere] {
        return pencereler.setFullscreen(pencere, !pencereler.isFullscreen(pencere));
    };
    auto kucult = [&w, &pencereler, pencere] {
        // Queued with Dispatch so the window is minimized from the host's task queue rather than
        // from inside the bound call.
        w.Dispatch([&pencereler, pencere] { pencereler.showWindow(pencere, sw::Minimize); });
    };
    (void)w.Bind("kvDisAc", [&s](std::string adres) {
        if (auto acilacak = disAdres(adres)) (void)s.openAddress(*acilacak);
    });
    (void)w.Bind("kvBaslik", [&w, uygulamaAdi](std::string sayfaBasligi) {
        // The title is built where the call arrives, moved into the task, and set through
        // Dispatch; w is captured by reference, so the host must outlive the task.
        w.Dispatch(
            [&w, baslik = pencereBasligi(sayfaBasligi, uygulamaAdi)] { w.SetTitle(baslik); });
    });
    (void)w.Bind("kvTamEkran", tamEkran);
    (void)w.Bind("dorunTamEkran", tamEkran);
    (void)w.Bind("dorunTamEkranMi",
                 [&pencereler, pencere] { return pencereler.isFullscreen(pencere); });
    (void)w.Bind("kvKucult", kucult);
    (void)w.Bind("dorunKucult", kucult);
    // Takes its flag and text, or anything else, and answers nothing.
    (void)w.Bind("dorunTema", [](Variadic<nlohmann::json>) {});
    (void)w.Bind("dorunSurum", [] { return urunSurumu(); });
}

}  // namespace korvel
