#include "local/veri_deposu.h"

#include "domain/klasorler.h"
#include "local/tek_adimda_yaz.h"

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
    if (!gecerliBelgeAdi(ad)) return fail(ErrorKind::invalid, "geçersiz ad");
    return yolBirlestir(s, {veriKlasoru(s), std::string(ad) + ".json"});
}

namespace {

// The reason of an OS error without the operation and path it starts with ("read /a/b: reason").
std::string_view neden(const Error& e) {
    std::string_view metin = e.message;
    const auto ayrac = metin.rfind(": ");
    return ayrac == std::string_view::npos ? metin : metin.substr(ayrac + 2);
}

// The current document of a path: its text, notFound when there is no such file, or io saying
// why it could not be read.
Result<std::string> belgeOku(const System& s, const std::string& yol) {
    Result<std::string> metin = s.pathKind(yol) == PathKind::folder
                                    ? Result<std::string>(fail(ErrorKind::io, "is a folder"))
                                    : s.readFile(yol);
    if (metin) return metin;
    // It may have gone between the two looks: then there is simply none.
    if (metin.error().kind == ErrorKind::notFound || s.pathKind(yol) == PathKind::missing) {
        return fail(ErrorKind::notFound, "Belge yok: " + yol);
    }
    return fail(ErrorKind::io,
                "Belge okunamadı: " + yol + " (" + std::string(neden(metin.error())) + ")");
}

}  // namespace

Result<std::string> veriOku(const System& s, std::string_view ad) {
    Result<std::string> yol = veriYolu(s, ad);
    if (!yol) return yol.error();
    return belgeOku(s, *yol);
}

Result<void> veriYaz(System& s, std::string_view ad, std::string_view metin) {
    Result<std::string> yol = veriYolu(s, ad);
    if (!yol) return yol.error();
    if (metin.size() > enBuyukBelge) return fail(ErrorKind::invalid, "Belge 40 MiB'tan büyük");
    const std::string& belge = *yol;
    Result<std::string> onceki = belgeOku(s, belge);
    if (!onceki && onceki.error().kind != ErrorKind::notFound) return onceki.error();

    (void)s.createFolders(veriKlasoru(s));
    // The backup is the document as it was just read, so that it too is always a whole one.
    if (onceki) (void)tekAdimdaYaz(s, belge + ".bak", *onceki);
    return tekAdimdaYaz(s, belge, metin);
}

}  // namespace korvel
