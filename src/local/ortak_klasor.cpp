/*
 * Keeps the shared folder's path in a setting file in this machine's data folder and sends shared
 * documents there. ortakKlasor reads the setting anew at each call, belgeKlasoru falls back to the
 * data folder when it is empty, and belgeKlasoruErisilir needs both the folder and its mark file.
 * ortakKlasorAyarla checks the chosen folder and can copy the current product list under the
 * document lock. It then writes the mark and writes the setting last, so an earlier failure leaves
 * the setting as it was.
 */
#include "local/ortak_klasor.h"

#include <algorithm>

#include "domain/klasorler.h"
#include "domain/yerel_programlar.h"
#include "local/belge_kilidi.h"
#include "local/tek_adimda_yaz.h"

namespace korvel {
namespace {

// The product list, which the shared folder's setting copies along.
constexpr std::string_view kListe = "urunler";
constexpr std::string_view kIsaretMetni =
    "Bu klasör KORVEL etiket programının ve kiosklarının ortak veri klasörüdür. Silmeyin.\n";

std::string ayarYolu(const System& s) {
    return yolBirlestir(s, {veriKlasoru(s), kOrtakKlasorAyari});
}

std::string kirp(std::string_view metin) {
    const auto bas = metin.find_first_not_of(" \t\r\n");
    if (bas == std::string_view::npos) return {};
    const auto son = metin.find_last_not_of(" \t\r\n");
    return std::string(metin.substr(bas, son - bas + 1));
}

std::string listeYolu(const System& s, std::string_view klasor) {
    return yolBirlestir(s, {klasor, std::string(kListe) + ".json"});
}

// The reason of an OS error without the operation and path it starts with.
std::string neden(const Error& e) {
    // The last ": " is taken, so "open C:\x: access denied" gives "access denied"; without one the
    // whole message stays.
    const auto ayrac = e.message.rfind(": ");
    return ayrac == std::string::npos ? e.message : e.message.substr(ayrac + 2);
}

// Copies the list used until now into the folder, unless one is there already.
Result<void> listeyiKopyala(System& s, const std::string& klasor) {
    // The list's current place: the shared folder if one is set already, else the data folder.
    const std::string simdiki =
        yolBirlestir(s, {belgeKlasoru(s, kListe), std::string(kListe) + ".json"});
    const std::string hedef = listeYolu(s, klasor);
    // Choosing the folder already in use, or having no list yet, leaves nothing to copy and is no
    // error.
    if (simdiki == hedef || s.pathKind(simdiki) == PathKind::missing) return {};
    Result<std::string> liste = s.readFile(simdiki);
    if (!liste) {
        return fail(ErrorKind::io,
                    "Ürün listesi okunamadı: " + simdiki + " (" + neden(liste.error()) + ")");
    }
    Result<BelgeKilidi> kilit = BelgeKilidi::al(s, hedef);
    if (!kilit) return kilit.error();
    // Checked again under the lock, because another process may have written a list here since the
    // folder was checked; that list is kept.
    if (s.pathKind(hedef) != PathKind::missing) return {};
    return tekAdimdaYaz(s, hedef, *liste);
}

}  // namespace

bool paylasilanBelge(std::string_view ad) {
    return std::ranges::any_of(yerelProgramTablosu, [ad](const yerelProgram& p) {
        return std::ranges::find(p.ortakBelgeler, ad) != p.ortakBelgeler.end();
    });
}

std::string ortakKlasor(const System& s) {
    Result<std::string> ayar = s.readFile(ayarYolu(s));
    // A missing or unreadable setting means no shared folder.
    return ayar ? kirp(*ayar) : std::string();
}

std::string belgeKlasoru(const System& s, std::string_view ad) {
    if (paylasilanBelge(ad)) {
        if (std::string klasor = ortakKlasor(s); !klasor.empty()) return klasor;
    }
    return veriKlasoru(s);
}

Result<void> belgeKlasoruErisilir(const System& s, std::string_view ad) {
    if (!paylasilanBelge(ad)) return {};
    const std::string klasor = ortakKlasor(s);
    if (klasor.empty()) return {};
    if (s.pathKind(klasor) != PathKind::folder ||
        s.pathKind(yolBirlestir(s, {klasor, kOrtakKlasorIsareti})) != PathKind::file) {
        return fail(ErrorKind::unavailable, "Ortak veri klasörüne ulaşılamıyor: " + klasor);
    }
    return {};
}

Result<KlasorIcerigi> ortakKlasorDene(System& s, std::string_view secilen) {
    const std::string yol = kirp(secilen);
    if (yol.empty() || !isAbsolute(s.pathStyle(), yol) || s.pathKind(yol) != PathKind::folder) {
        return fail(ErrorKind::invalid, "Klasör bulunamadı: " + yol);
    }
    const std::string deneme =
        yolBirlestir(s, {yol, "KORVEL-yazma-denemesi-" + std::to_string(s.processId()) + ".tmp"});
    if (Result<void> yazildi = s.createNewFile(deneme, "deneme"); !yazildi) {
        return fail(ErrorKind::io,
                    "Bu klasöre yazılamıyor: " + yol + " (" + neden(yazildi.error()) + ")");
    }
    (void)s.removeFile(deneme);
    return KlasorIcerigi{s.pathKind(listeYolu(s, yol)) == PathKind::file};
}

Result<void> ortakKlasorAyarla(System& s, std::string_view secilen, bool listeyi) {
    const std::string yol = kirp(secilen);
    if (yol.empty()) {
        Result<void> silindi = s.removeFile(ayarYolu(s));
        // Removal that fails while the file is gone anyway counts as success.
        if (!silindi && s.pathKind(ayarYolu(s)) != PathKind::missing) return silindi;
        return {};
    }
    Result<KlasorIcerigi> icerik = ortakKlasorDene(s, yol);
    if (!icerik) return icerik.error();
    if (listeyi && !icerik->listeVar) {
        if (Result<void> kopyalandi = listeyiKopyala(s, yol); !kopyalandi) return kopyalandi;
    }
    const std::string isaret = yolBirlestir(s, {yol, kOrtakKlasorIsareti});
    // An existing mark is left as it is.
    if (s.pathKind(isaret) != PathKind::file) {
        if (Result<void> konuldu = tekAdimdaYaz(s, isaret, kIsaretMetni); !konuldu) return konuldu;
    }
    (void)s.createFolders(veriKlasoru(s));
    return tekAdimdaYaz(s, ayarYolu(s), yol);
}

}  // namespace korvel
