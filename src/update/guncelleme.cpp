/*
 * Drives one update of the running executable, and the return to the previous one. guncellemeyiYap
 * fetches the manifest and its signature through indir, which follows redirects only to allowed
 * addresses. It then verifies the signature and checks the manifest, then downloads, size- and
 * hash-checks and test-runs the new executable. Only after that does yerineKoy swap it in.
 * guncelle maps the error's kind to a report.
 */
#include "update/guncelleme.h"

#include "platform/http_get.h"
#include "platform/program_run.h"
#include "platform/sha256.h"
#include "update/bildirim.h"
#include "update/denetim.h"
#include "update/en_yuksek_surum.h"
#include "update/imza.h"
#include "update/kaynak.h"

namespace korvel {
namespace {

// Byte limits handed to httpGet; the executable's own limit is the size given in its manifest.
constexpr std::uint64_t kBildirimSiniri = 64 * 1024;
constexpr std::uint64_t kImzaSiniri = 1024;
// The first request plus up to five redirects: six requests in all.
constexpr int kYonlendirmeSiniri = 5;
constexpr int kSurumSuresiMs = 10000;

// An address a Location header names, read against the address that sent it: absolute, or a
// path from the same origin.
std::string yonlendirmeAdresi(std::string_view konum, std::string_view gonderen) {
    if (!konum.starts_with('/') || konum.starts_with("//")) return std::string(konum);
    const auto yetkiBasi = gonderen.find("//");
    const auto yolBasi =
        yetkiBasi == std::string_view::npos ? yetkiBasi : gonderen.find('/', yetkiBasi + 2);
    return std::string(gonderen.substr(0, yolBasi)) + std::string(konum);
}

// The body of a GET; redirects are followed only to addresses one may download from. A missing
// file is notFound.
Result<std::string> indir(std::string adres, std::uint64_t sinir, const GuncellemeAyari& a) {
    for (int yonlendirme = 0; yonlendirme <= kYonlendirmeSiniri; ++yonlendirme) {
        Result<HttpAnswer> yanit = httpGet(adres, sinir);
        if (!yanit) return yanit.error();
        const unsigned durum = yanit->status;
        if (durum == 200) return std::move(yanit->body);
        if (durum == 301 || durum == 302 || durum == 303 || durum == 307 || durum == 308) {
            std::string hedef = yonlendirmeAdresi(yanit->location, adres);
            // Each redirect target is checked again, so a redirect cannot lead a download off the
            // allowed addresses.
            if (!indirmeAdresiUygun(hedef, a.alanAdi, a.denemeKaynagi)) {
                return fail(ErrorKind::invalid,
                            "izin verilmeyen bir adrese yönlendirildi: " + adres + " → " + hedef);
            }
            adres = std::move(hedef);
            continue;
        }
        // 404 becomes notFound so the caller can tell a missing signature from a failed fetch; any
        // other status becomes io.
        return fail(durum == 404 ? ErrorKind::notFound : ErrorKind::io,
                    adres + ": HTTP " + std::to_string(durum));
    }
    return fail(ErrorKind::io, adres + ": çok fazla yönlendirme");
}

std::string kirp(std::string metin) {
    // Worked: "1.2.0\r\n" is trimmed to "1.2.0", so it compares equal to the manifest's version.
    while (!metin.empty() &&
           (metin.back() == '\n' || metin.back() == '\r' || metin.back() == ' ')) {
        metin.pop_back();
    }
    return metin;
}

// The downloaded executable beside the running one, checked: written as <name>.yeni, started with
// "--surum", which must print the manifest's version in time. Removed again when it fails.
Result<void> yeniProgramiHazirla(System& s, const std::string& yeni, const std::string& icerik,
                                 const GuncellemeBildirimi& b) {
    // Mode 0755 lets the file be run on POSIX before it takes the running one's place.
    if (Result<void> yazildi = s.writeFileWithMode(yeni, icerik, 0755); !yazildi) return yazildi;
    Result<std::string> cikti = runForOutput(yeni, {"--surum"}, kSurumSuresiMs);
    // A failed run or a different printed version removes the file; the reason carries what was
    // printed, or why the run failed.
    if (!cikti || kirp(*cikti) != b.surum) {
        (void)s.removeFile(yeni);
        std::string neden = "indirilen program sürümünü bildirmedi (";
        neden.append(b.surum).append(" beklendi): ");
        if (cikti) {
            neden.append("\"").append(kirp(*cikti)).append("\"");
        } else {
            neden.append(cikti.error().message);
        }
        return fail(ErrorKind::invalid, std::move(neden));
    }
    return {};
}

// Puts the new executable in the running one's place in one step, keeping the running one as
// <name>.onceki. POSIX: a copy of the running one, then a rename over it, so that the name always
// holds a whole program. Windows, which cannot replace a running program: the running one is
// renamed aside and the new one renamed to its name (the other way back when that fails).
Result<void> yerineKoy(System& s, const std::string& program, const std::string& yeni) {
    const std::string onceki = program + ".onceki";
    if (s.pathStyle() == PathStyle::posix) {
        // the copy takes the name .onceki only whole, so that --geri-al never finds half of one
        if (Result<void> kopya = s.copyFile(program, onceki + ".tmp"); !kopya) return kopya;
        if (Result<void> adi = s.rename(onceki + ".tmp", onceki); !adi) return adi;
        return s.rename(yeni, program);
    }
    (void)s.removeFile(onceki);
    // The old .onceki was removed just above, so this name is free; if this rename fails, nothing
    // has moved yet.
    if (Result<void> kenara = s.rename(program, onceki); !kenara) return kenara;
    Result<void> yerinde = s.rename(yeni, program);
    // Moving the running one back keeps a program under its name when the new one cannot take it.
    if (!yerinde) (void)s.rename(onceki, program);
    return yerinde;
}

Result<std::string> guncellemeyiYap(System& s, const GuncellemeAyari& a) {
    Result<std::string> program = s.executablePath();
    if (!program) return program.error();
    // Leftovers of an interrupted update or return are removed first, with their results ignored.
    // The running version is recorded as the highest, so a later manifest cannot go below what
    // runs now.
    const std::string yeni = *program + ".yeni";
    (void)s.removeFile(yeni);
    (void)s.removeFile(*program + ".onceki.tmp");
    (void)s.removeFile(*program + ".silinecek");
    (void)enYuksekSurumKaydet(s, a.programAnahtari, a.calisanSurum);

    const std::string adres = bildirimAdresi(a.alanAdi, a.programAnahtari, a.denemeKaynagi);
    Result<std::string> bildirimMetni = indir(adres, kBildirimSiniri, a);
    if (!bildirimMetni) return bildirimMetni.error();
    Result<std::string> imza = indir(imzaAdresi(adres), kImzaSiniri, a);
    // Only a missing signature is let through, as an empty text, so imzayiDenetle decides; any
    // other fetch error stops the update.
    if (!imza && imza.error().kind != ErrorKind::notFound) return imza.error();
    const std::initializer_list<std::string_view> anahtarlar{
        a.anahtarlar.size() > 0 ? a.anahtarlar[0] : std::string_view(),
        a.anahtarlar.size() > 1 ? a.anahtarlar[1] : std::string_view()};
    // The signature is checked over the raw text before parsing, so nothing from the manifest is
    // used until it passes.
    if (Result<void> imzali = imzayiDenetle(*bildirimMetni, imza.value_or(""), anahtarlar);
        !imzali) {
        return imzali.error();
    }
    Result<GuncellemeBildirimi> bildirim = bildirimOku(*bildirimMetni);
    if (!bildirim) return bildirim.error();
    Result<std::string> enYuksek = enYuksekSurumOku(s, a.programAnahtari);
    if (!enYuksek) return enYuksek.error();
    if (Result<void> uygun = bildirimiDenetle(
            *bildirim, {a.calisanSurum, *enYuksek, a.simdi, a.alanAdi, a.denemeKaynagi});
        !uygun) {
        return uygun.error();
    }

    // The manifest's size is the download limit; the exact size and the SHA-256 are compared
    // before anything is written.
    Result<std::string> icerik = indir(bildirim->adres, bildirim->boyut, a);
    if (!icerik) return icerik.error();
    if (icerik->size() != bildirim->boyut) {
        return fail(ErrorKind::invalid,
                    "indirilen programın boyutu farklı: " + std::to_string(icerik->size()) +
                        " bayt, " + std::to_string(bildirim->boyut) + " bekleniyordu");
    }
    if (sha256Hex(*icerik) != bildirim->sha256) {
        return fail(ErrorKind::invalid,
                    "indirilen programın SHA-256 özeti bildirimdekinden farklı");
    }
    if (Result<void> hazir = yeniProgramiHazirla(s, yeni, *icerik, *bildirim); !hazir) {
        return hazir.error();
    }
    // A failed swap removes the new file; on Windows, yerineKoy has already moved the running one
    // back.
    if (Result<void> yerinde = yerineKoy(s, *program, yeni); !yerinde) {
        (void)s.removeFile(yeni);
        return yerinde.error();
    }
    (void)enYuksekSurumKaydet(s, a.programAnahtari, bildirim->surum);
    // The new version has just been recorded as the highest, with the result ignored; the returned
    // version feeds guncelle's line.
    return bildirim->surum;
}

}  // namespace

GuncellemeRaporu guncelle(System& s, const GuncellemeAyari& a) {
    Result<std::string> yeniSurum = guncellemeyiYap(s, a);
    if (yeniSurum) {
        return {GuncellemeSonucu::guncellendi,
                "Yeni sürüm " + *yeniSurum + " yüklendi — programı yeniden açınca geçerli olur"};
    }
    const Error& hata = yeniSurum.error();
    // exists becomes guncel; invalid and every other kind become yapilamadi, differing only in the
    // line's opening words.
    if (hata.kind == ErrorKind::exists) {
        return {GuncellemeSonucu::guncel,
                "Program güncel (sürüm " + std::string(a.calisanSurum) + "): " + hata.message};
    }
    return {
        GuncellemeSonucu::yapilamadi,
        (hata.kind == ErrorKind::invalid ? "Güncelleme reddedildi: " : "Güncelleme yapılamadı: ") +
            hata.message};
}

GuncellemeRaporu geriAl(System& s) {
    Result<std::string> program = s.executablePath();
    if (!program)
        return {GuncellemeSonucu::yapilamadi, "Geri alınamadı: " + program.error().message};
    const std::string onceki = *program + ".onceki";
    // Only a regular file counts; after a POSIX return the rename has used up .onceki, so a second
    // return finds none.
    if (s.pathKind(onceki) != PathKind::file) {
        return {GuncellemeSonucu::yapilamadi, "Geri alınacak önceki sürüm yok: " + onceki};
    }
    Result<void> yerinde;
    if (s.pathStyle() == PathStyle::posix) {
        yerinde = s.rename(onceki, *program);
    } else {
        const std::string silinecek = *program + ".silinecek";
        (void)s.removeFile(silinecek);
        // On Windows the running one is moved aside first, and moved back if .onceki cannot take
        // its name.
        yerinde = s.rename(*program, silinecek);
        if (yerinde) {
            yerinde = s.rename(onceki, *program);
            if (!yerinde) (void)s.rename(silinecek, *program);
        }
    }
    if (!yerinde)
        return {GuncellemeSonucu::yapilamadi, "Geri alınamadı: " + yerinde.error().message};
    return {GuncellemeSonucu::guncellendi,
            "Önceki sürüm geri alındı — programı yeniden açınca geçerli olur"};
}

}  // namespace korvel
