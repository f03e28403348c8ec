/*
 * Installs and removes the whole suite for the current user. kur runs the five steps in
 * kurulumAdimlari order and reports each one through adim before doing it: the icon folder, the
 * program copy, the icons, the shortcuts built by kisayollar, then the uninstall entry. A failure
 * in the first two steps returns no program path. A shortcut failure returns the program path with
 * its error. Failures while writing the icons, the Start-menu folder and the entry are ignored.
 * kaldir removes the Start-menu folder, the desktop shortcuts and the entry, then leaves the
 * install folder to a later removal.
 */
#include "install/kurulum.h"

#include <iterator>

#include "domain/ayarlar.h"
#include "domain/klasorler.h"
#include "domain/mesaj.h"
#include "install/gorev_kimligi.h"
#include "install/kaldirma_kaydi.h"
#include "install/kisayollar.h"
#include "install/kurulum_adimlari.h"
#include "install/kurulum_yerleri.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

const std::string suitAdi = "KORVEL Masaüstü";
const std::string suitKaydi = "KORVEL-Masaustu";

// Passes each embedded icon under "simge/" that ends in ".ico" by its name without the prefix; for
// example "simge/abc.ico" is written as "abc.ico".
void simgeleriYaz(System& s, const std::string& klasor) {
    for (std::string_view varlikAdi : varlikAdlari()) {
        if (!varlikAdi.starts_with("simge/")) continue;
        std::string_view ad = varlikAdi.substr(6);
        if (ad.size() > 3 && ad.ends_with(".ico")) simgeyiYaz(s, klasor, ad);
    }
}

// The list is in this order: the suite's Start-menu shortcut (with the removal action), its
// desktop copy, a Start-menu shortcut for every catalogue application, then a desktop shortcut for
// each picked key that bul finds. Unknown keys are skipped.
std::vector<Kisayol> kisayollar(const System& s, const SuitYerleri& y,
                                const std::vector<std::string>& anahtarlar) {
    const std::string simge = yolBirlestir(s, {y.simgeler, "korvel.ico"});
    // the identities are those the started process takes
    Kisayol suit{yolBirlestir(s, {y.baslat, suitAdi + y.uzanti}),
                 y.program,
                 {},
                 simge,
                 "KORVEL ekosistem uygulamaları",
                 suitKimligi(),
                 true,
                 false};
    std::vector<Kisayol> liste{suit};
    // The desktop copy reuses the suite entry and changes only the file, the action flag and the
    // desktop flag.
    suit.dosya = yolBirlestir(s, {y.masaustu, suitAdi + y.uzanti});
    suit.kaldirmaEylemi = false;
    suit.masaustunde = true;
    liste.push_back(suit);

    auto uygulamaKisayolu = [&](const std::string& klasor, const uygulama& u, bool masaustunde) {
        return Kisayol{yolBirlestir(s, {klasor, u.ad + y.uzanti}),
                       y.program,
                       {"--uygulama", u.anahtar},
                       yolBirlestir(s, {y.simgeler, u.anahtar + ".ico"}),
                       u.aciklama,
                       uygulamaKimligi(u),
                       false,
                       masaustunde};
    };
    for (const uygulama& u : uygulamalar) liste.push_back(uygulamaKisayolu(y.baslat, u, false));
    for (const std::string& anahtar : anahtarlar) {
        if (const uygulama* u = bul(anahtar)) {
            liste.push_back(uygulamaKisayolu(y.masaustu, *u, true));
        }
    }
    return liste;
}

}  // namespace

KurulumSonucu kur(System& s, const std::vector<std::string>& anahtarlar,
                  const KurulumIlerlemesi& ilerleme) {
    int sira = 0;
    // Reports step sira+1 of the total, with its name, then advances sira. It must be called
    // exactly once before each step: five entries, five calls, so sira never runs past
    // kurulumAdimlari.
    auto adim = [&] {
        if (ilerleme) {
            ilerleme(
                {sira + 1, static_cast<int>(std::size(kurulumAdimlari)), kurulumAdimlari[sira]});
        }
        ++sira;
    };
    const SuitYerleri y(s);
    adim();
    if (Result<void> klasor = s.createFolders(y.simgeler); !klasor) return {{}, klasor.error()};
    adim();
    if (Result<void> kopya = programiKopyala(s, y.program); !kopya) return {{}, kopya.error()};
    adim();
    simgeleriYaz(s, y.simgeler);
    (void)s.createFolders(y.baslat);

    adim();
    // If this fails, the error kind is kept and the message gets the prefix "kısayollar
    // oluşturulamadı: ". The program path is returned too, because the copy is already in place.
    Result<std::vector<std::string>> yapildi = kisayollariYap(s, kisayollar(s, y, anahtarlar));
    if (!yapildi) {
        return {y.program, fail(yapildi.error().kind,
                                "kısayollar oluşturulamadı: " + yapildi.error().message)};
    }
    adim();
    (void)kaydiYaz(s, {suitKaydi,
                       {{"DisplayName", suitAdi},
                        {"DisplayVersion", std::string(surum)},
                        {"Publisher", "KORVEL"},
                        {"DisplayIcon", yolBirlestir(s, {y.simgeler, "korvel.ico"})},
                        {"UninstallString", "\"" + y.program + "\" --kaldir"},
                        {"NoModify", "1", true},
                        {"NoRepair", "1", true}}});
    // masaustuAtlandi is true when at least one desktop copy was left out.
    return {y.program, std::nullopt, !yapildi->empty()};
}

void kaldir(System& s) {
    const SuitYerleri y(s);
    (void)s.removeFolderTree(y.baslat);
    // Removes the desktop shortcut of every catalogue application, picked at installation or not;
    // files that are absent, or that cannot be removed, are ignored.
    for (const uygulama& u : uygulamalar) {
        (void)s.removeFile(yolBirlestir(s, {y.masaustu, u.ad + y.uzanti}));
    }
    (void)s.removeFile(yolBirlestir(s, {y.masaustu, suitAdi + y.uzanti}));
    (void)kaydiSil(s, suitKaydi);
    // Its failure is only logged, so the removal message is shown either way.
    klasoruSonraSil(s, y.klasor);
    mesaj(s, suitAdi,
          "KORVEL Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden "
          "kurduğunuzda kaldığınız yerden devam edersiniz.");
}

}  // namespace korvel
