#include "local/veri_deposu.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "domain/klasorler.h"
#include "local/aygit_adi.h"
#include "local/belge_kilidi.h"
#include "local/ortak_klasor.h"
#include "local/tek_adimda_yaz.h"

namespace korvel {

bool gecerliBelgeAdi(std::string_view ad) {
    if (ad.empty() || ad.size() > 40) return false;
    for (char c : ad) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return !aygitAdiMi(ad);  // "con.json" would be a device on Windows
}

Result<std::string> veriYolu(const System& s, std::string_view ad) {
    if (!gecerliBelgeAdi(ad)) return fail(ErrorKind::invalid, "geçersiz ad");
    return yolBirlestir(s, {belgeKlasoru(s, ad), std::string(ad) + ".json"});
}

namespace {

// The path of a document that may be read or written now: a shared folder out of reach is an
// error of its own (unavailable), never taken for a folder without the document.
Result<std::string> erisilenYol(const System& s, std::string_view ad) {
    Result<std::string> yol = veriYolu(s, ad);
    if (!yol) return yol;
    if (Result<void> erisilir = belgeKlasoruErisilir(s, ad); !erisilir) return erisilir.error();
    return yol;
}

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
    Result<std::string> yol = erisilenYol(s, ad);
    if (!yol) return yol.error();
    return belgeOku(s, *yol);
}

namespace {

// Checks the name and the size; the path of the document.
Result<std::string> yazimYolu(const System& s, std::string_view ad, std::string_view metin) {
    Result<std::string> yol = erisilenYol(s, ad);
    if (!yol) return yol.error();
    if (metin.size() > enBuyukBelge) return fail(ErrorKind::invalid, "Belge 40 MiB'tan büyük");
    return yol;
}

// The current document of a path with its version; none gives {"", ""}.
Result<SurumluBelge> surumluOku(const System& s, const std::string& yol) {
    Result<std::string> metin = belgeOku(s, yol);
    if (!metin && metin.error().kind == ErrorKind::notFound) return SurumluBelge{};
    if (!metin) return metin.error();
    std::string surum = belgeSurumu(*metin);
    return SurumluBelge{std::move(*metin), std::move(surum)};
}

// Under the document's lock: the backup is the document as it was just read, so that it too is
// always a whole one; then the new text takes its place.
Result<void> yerineKoy(System& s, const std::string& yol, const SurumluBelge& onceki,
                       std::string_view metin) {
    if (!onceki.surum.empty()) (void)tekAdimdaYaz(s, yol + ".bak", onceki.metin);
    return tekAdimdaYaz(s, yol, metin);
}

}  // namespace

std::string belgeSurumu(std::string_view metin) {
    // 64-bit FNV-1a over the bytes, and the length
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : metin) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    char surum[40];
    std::snprintf(surum, sizeof surum, "%016llx-%llx", static_cast<unsigned long long>(h),
                  static_cast<unsigned long long>(metin.size()));
    return surum;
}

Result<SurumluBelge> veriSurumluOku(const System& s, std::string_view ad) {
    Result<std::string> yol = erisilenYol(s, ad);
    if (!yol) return yol.error();
    return surumluOku(s, *yol);
}

namespace {

// The one way a document is written: under its lock, the document is read, and replaced by the
// text unless `taban` names a version that it no longer is.
Result<KosulluYazim> kilitliYaz(System& s, std::string_view ad, std::string_view metin,
                                std::optional<std::string_view> taban) {
    Result<std::string> yol = yazimYolu(s, ad, metin);
    if (!yol) return yol.error();
    if (!paylasilanBelge(ad) || ortakKlasor(s).empty()) (void)s.createFolders(veriKlasoru(s));
    Result<BelgeKilidi> kilit = BelgeKilidi::al(s, *yol);
    if (!kilit) return kilit.error();
    Result<SurumluBelge> onceki = surumluOku(s, *yol);
    if (!onceki) return onceki.error();
    if (taban && onceki->surum != *taban) return KosulluYazim{false, std::move(*onceki)};
    if (Result<void> yazildi = yerineKoy(s, *yol, *onceki, metin); !yazildi) {
        return yazildi.error();
    }
    return KosulluYazim{true, SurumluBelge{std::string(metin), belgeSurumu(metin)}};
}

}  // namespace

Result<void> veriYaz(System& s, std::string_view ad, std::string_view metin) {
    Result<KosulluYazim> yazim = kilitliYaz(s, ad, metin, std::nullopt);
    if (!yazim) return yazim.error();
    return {};
}

Result<KosulluYazim> veriKosulluYaz(System& s, std::string_view ad, std::string_view metin,
                                    std::string_view taban) {
    return kilitliYaz(s, ad, metin, taban);
}

Result<std::string> veriSurumu(const System& s, std::string_view ad, SurumOnbellegi& onbellek) {
    Result<std::string> yol = erisilenYol(s, ad);
    if (!yol) return yol.error();
    const Result<FileStamp> once = s.fileStamp(*yol);
    if (once) {
        if (std::optional<std::string> bilinen = onbellek.bul(*yol, *once)) return *bilinen;
    }
    const auto okundu = std::chrono::system_clock::now();
    Result<SurumluBelge> belge = surumluOku(s, *yol);
    if (!belge) return belge.error();
    const Result<FileStamp> sonra = s.fileStamp(*yol);
    if (once && sonra && *once == *sonra) onbellek.koy(*yol, *once, belge->surum, okundu);
    return std::move(belge->surum);
}

}  // namespace korvel
