/*
 * Installs and removes a single-application edition. tekilKur creates the edition folder, copies
 * the running program into it and writes its icon. It then makes a Start-menu shortcut with the
 * removal action and a desktop copy, and writes the uninstall entry, which includes the catalogue
 * address. Only failures of the folder, the copy and the shortcuts are returned. tekilKaldir
 * removes the shortcuts, the Start-menu folder when it is left empty, the entry and the log-on
 * start, then hands the edition folder to a later removal.
 */
#include "domain/ayarlar.h"
#include "domain/klasorler.h"
#include "domain/mesaj.h"
#include "install/gorev_kimligi.h"
#include "install/kaldirma_kaydi.h"
#include "install/kisayollar.h"
#include "install/kurulum.h"
#include "install/kurulum_adimlari.h"
#include "install/kurulum_yerleri.h"
#include "install/oturum_acilisi.h"

namespace korvel {

KurulumSonucu tekilKur(System& s, const uygulama& u) {
    const TekilYerler y(s, u);
    // A failure here, or in the copy, returns no program path.
    if (Result<void> klasor = s.createFolders(y.klasor); !klasor) return {{}, klasor.error()};
    if (Result<void> kopya = programiKopyala(s, y.program); !kopya) return {{}, kopya.error()};
    simgeyiYaz(s, y.klasor, u.anahtar + ".ico");
    (void)s.createFolders(y.baslat);

    // the identity is the one the edition takes
    Kisayol baslatta{y.baslatKisayolu, y.program,       {},   y.simge,
                     u.aciklama,       tekilKimligi(u), true, false};
    Kisayol masaustunde = baslatta;
    masaustunde.dosya = y.masaustuKisayolu;
    masaustunde.kaldirmaEylemi = false;
    masaustunde.masaustunde = true;
    Result<std::vector<std::string>> yapildi = kisayollariYap(s, {baslatta, masaustunde});
    // Unlike the suite's installation, the shortcut error is returned with no prefix.
    if (!yapildi) return {y.program, yapildi.error()};
    (void)kaydiYaz(s, {y.kayit,
                       {{"DisplayName", y.ad},
                        {"DisplayVersion", std::string(surum)},
                        {"Publisher", "KORVEL"},
                        {"DisplayIcon", y.simge},
                        {"UninstallString", "\"" + y.program + "\" --kaldir"},
                        {"URLInfoAbout", u.adres},
                        {"NoModify", "1", true},
                        {"NoRepair", "1", true}}});
    // masaustuAtlandi is true when the desktop copy was left out.
    return {y.program, std::nullopt, !yapildi->empty()};
}

void tekilKaldir(System& s, const uygulama& u) {
    const TekilYerler y(s, u);
    (void)s.removeFile(y.baslatKisayolu);
    (void)s.removeFile(y.masaustuKisayolu);
    // the Start-menu folder is shared with the suite and other editions
    Result<std::vector<std::string>> kalan = s.listFolder(y.baslat);
    // The folder is removed only when listing it succeeds and finds nothing; a listing error
    // leaves it in place.
    if (kalan && kalan->empty()) (void)s.removeFolderTree(y.baslat);
    (void)kaydiSil(s, y.kayit);
    (void)acilistaBaslatma(s, u);
    klasoruSonraSil(s, y.klasor);
    mesaj(s, y.ad,
          y.ad +
              " bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda "
              "kaldığınız yerden devam edersiniz.");
}

}  // namespace korvel
