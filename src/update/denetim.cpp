/*
 * Runs the checks on a parsed manifest against the running program's state, in a fixed order. The
 * order is: the address, the expiry, readable versions, newer than the running one, not below the
 * highest installed, and the running one not below the manifest's lowest. The first failing check
 * returns its Turkish reason. Only "not newer" uses the exists kind.
 */
#include "update/denetim.h"

#include <string>

#include "update/kaynak.h"
#include "update/surum.h"

namespace korvel {
namespace {

Error ret(std::string neden) {
    return fail(ErrorKind::invalid, std::move(neden));
}

}  // namespace

Result<void> bildirimiDenetle(const GuncellemeBildirimi& b, const GuncellemeDurumu& d) {
    const std::string yeni = b.surum;
    const std::string calisan(d.calisanSurum);
    if (!indirmeAdresiUygun(b.adres, d.alanAdi, d.denemeKaynagi)) {
        // The message names the test server when one is set, and the suite's domain otherwise.
        return ret(d.denemeKaynagi.empty()
                       ? "indirme adresi https değil ya da " + std::string(d.alanAdi) +
                             " alan adında değil: " + b.adres
                       : "indirme adresi " + std::string(d.denemeKaynagi) +
                             " altında değil: " + b.adres);
    }
    // A manifest counts as expired from the very second it gives.
    if (d.simdi >= b.sonGecerlilikSaniye) {
        return ret("güncelleme bildiriminin süresi dolmuş (" + b.sonGecerlilik + ")");
    }
    const auto yeniSurum = surumOku(yeni);
    const auto calisanSurum = surumOku(calisan);
    const auto enDusuk = surumOku(b.enDusukSurum);
    if (!yeniSurum || !calisanSurum || !enDusuk) {
        return ret("sürümler karşılaştırılamadı: " + yeni + ", " + calisan);
    }
    // An equal version also counts as up to date. This check comes before the highest and lowest
    // checks, so an up-to-date program is never refused by them.
    if (*yeniSurum <= *calisanSurum) {
        return fail(ErrorKind::exists,
                    "sürüm " + yeni + " çalışan sürümden (" + calisan + ") yeni değil");
    }
    if (!d.enYuksekSurum.empty()) {
        const auto enYuksek = surumOku(d.enYuksekSurum);
        if (!enYuksek) {
            return ret("kurulmuş en yüksek sürümün kaydı okunamadı: " +
                       std::string(d.enYuksekSurum));
        }
        // A version equal to the highest installed is allowed; only a lower one is refused.
        if (*yeniSurum < *enYuksek) {
            return ret("sürüm " + yeni + " bu bilgisayarda kurulmuş en yüksek sürümden (" +
                       std::string(d.enYuksekSurum) + ") eski");
        }
    }
    if (*calisanSurum < *enDusuk) {
        return ret("çalışan sürüm " + calisan + " bu güncelleme için fazla eski (en düşük " +
                   b.enDusukSurum + ")");
    }
    return {};
}

}  // namespace korvel
