#include "windows/pencere_islevleri.h"

#include "domain/ayarlar.h"
#include "windows/tam_ekran.h"

namespace korvel {
namespace {

constexpr std::string_view kBosluk = " \t\n\v\f\r";

bool harfMi(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool rakamMi(char c) {
    return c >= '0' && c <= '9';
}

bool onaltilikMi(char c) {
    return rakamMi(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char kucukHarf(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The scheme of an absolute address in lower case; empty when the text has none.
std::string sema(std::string_view metin) {
    const auto ikiNokta = metin.find(':');
    if (ikiNokta == 0 || ikiNokta == std::string_view::npos || !harfMi(metin[0])) return "";
    std::string sonuc;
    for (char c : metin.substr(0, ikiNokta)) {
        if (!harfMi(c) && !rakamMi(c) && c != '+' && c != '-' && c != '.') return "";
        sonuc += kucukHarf(c);
    }
    return sonuc;
}

// No control characters, every "%" starts an escape of two hexadecimal digits, and the host
// part of a hierarchical address holds no space.
bool adresYazimiDogru(std::string_view metin, std::size_t semaUzunlugu) {
    for (std::size_t i = 0; i < metin.size(); ++i) {
        const auto c = static_cast<unsigned char>(metin[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c == '%' && (i + 2 >= metin.size() || !onaltilikMi(metin[i + 1]) ||
                         !onaltilikMi(metin[i + 2]))) {
            return false;
        }
    }
    std::string_view geri = metin.substr(semaUzunlugu + 1);
    if (geri.substr(0, 2) == "//") {
        const std::string_view yetki = geri.substr(2, geri.find_first_of("/?#", 2) - 2);
        if (yetki.find(' ') != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> disAdres(std::string_view metin) {
    const std::string ad = sema(metin);
    if (ad != "http" && ad != "https" && ad != "mailto" && ad != "tel") return std::nullopt;
    if (!adresYazimiDogru(metin, ad.size())) return std::nullopt;
    return ad + std::string(metin.substr(ad.size()));
}

std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view uygulamaAdi) {
    const auto bas = sayfaBasligi.find_first_not_of(kBosluk);
    if (bas == std::string_view::npos) return std::string(uygulamaAdi);
    const auto son = sayfaBasligi.find_last_not_of(kBosluk);
    const std::string_view baslik = sayfaBasligi.substr(bas, son - bas + 1);
    if (baslik.find(uygulamaAdi) != std::string_view::npos) return std::string(baslik);
    return std::string(baslik) + " — " + std::string(uygulamaAdi);
}

std::string urunSurumu() {
    return "KORVEL Masaüstü " + std::string(surum);
}

void pencereIslevleriniBagla(WebView& w, System& s, WindowSystem& pencereler,
                             const std::string& uygulamaAdi) {
    const WindowHandle pencere = w.Window();
    auto tamEkran = [&pencereler, pencere] { return tamEkranDegistir(pencereler, pencere); };
    auto kucult = [&w, &pencereler, pencere] {
        w.Dispatch([&pencereler, pencere] { pencereler.showWindow(pencere, sw::Minimize); });
    };
    (void)w.Bind("kvDisAc", [&s](std::string adres) {
        if (auto acilacak = disAdres(adres)) (void)s.openAddress(*acilacak);
    });
    (void)w.Bind("kvBaslik", [&w, uygulamaAdi](std::string sayfaBasligi) {
        w.Dispatch([&w, baslik = pencereBasligi(sayfaBasligi, uygulamaAdi)] { w.SetTitle(baslik); });
    });
    (void)w.Bind("kvTamEkran", tamEkran);
    (void)w.Bind("dorunTamEkran", tamEkran);
    (void)w.Bind("dorunTamEkranMi", [] { return tamEkranda.load(); });
    (void)w.Bind("kvKucult", kucult);
    (void)w.Bind("dorunKucult", kucult);
    // Takes its flag and text, or anything else, and answers nothing.
    (void)w.Bind("dorunTema", [](Variadic<nlohmann::json>) {});
    (void)w.Bind("dorunSurum", [] { return urunSurumu(); });
}

}  // namespace korvel
