#include "local/veri_deposu.h"

#include "domain/klasorler.h"

namespace korvel {

bool gecerliBelgeAdi(std::string_view ad) {
    if (ad.empty() || ad.size() > 40) return false;
    for (char c : ad) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

Result<std::string> veriYolu(const System& s, std::string_view ad) {
    if (!gecerliBelgeAdi(ad)) return fail("geçersiz ad");
    return yolBirlestir(s, {veriKlasoru(s), std::string(ad) + ".json"});
}

std::string veriOku(const System& s, std::string_view ad) {
    Result<std::string> yol = veriYolu(s, ad);
    if (!yol) return "";
    return s.readFile(*yol).value_or("");
}

bool veriYaz(System& s, std::string_view ad, std::string_view metin) {
    Result<std::string> yol = veriYolu(s, ad);
    if (!yol || metin.size() > enBuyukBelge) return false;
    const std::string& belge = *yol;
    const std::string gecici = belge + ".tmp";

    (void)s.createFolders(veriKlasoru(s));
    if (!s.writeFile(gecici, metin)) return false;
    // The backup is a copy, so that the document stays in place until the rename below replaces
    // it in one step: a reader in another process never finds it missing, and a failed rename
    // leaves it as it was.
    if (s.pathKind(belge) == PathKind::file) {
        (void)s.removeFile(belge + ".bak");
        (void)s.copyFile(belge, belge + ".bak");
    }
    return s.rename(gecici, belge).ok();
}

}  // namespace korvel
