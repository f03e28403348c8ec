/*
 * Installation steps shared by the suite and the editions. The running executable is copied into
 * place through a temporary file and a rename. Embedded icons are written, and on Linux their
 * ".png" pictures too. The removal of an install folder is handed to a later process. Icon writes
 * ignore failures, while the copy returns the first failure it meets.
 */
#include "install/kurulum_adimlari.h"

#include "domain/harf.h"
#include "domain/klasorler.h"
#include "platform/host_log.h"
#include "platform/varlik.h"

namespace korvel {

Result<void> programiKopyala(System& s, const std::string& hedef) {
    // An unknown executable path becomes "". Both paths are cleaned and compared ignoring case, so
    // starting from the installed program copies nothing.
    const std::string calisan = s.executablePath().value_or("");
    if (esitHarfDuyarsiz(cleanPath(s.pathStyle(), calisan), cleanPath(s.pathStyle(), hedef))) {
        return {};
    }
    Result<std::string> program = s.readFile(calisan);
    if (!program) return program.error();
    const std::string yeni = hedef + ".yeni";
    if (Result<void> yazildi = s.writeFileWithMode(yeni, *program, 0755); !yazildi) {
        return yazildi;
    }
    (void)s.removeFile(hedef);  // absent on a first installation
    return s.rename(yeni, hedef);
}

void simgeyiYaz(System& s, const std::string& klasor, std::string_view ad) {
    const std::string varlikAdi = "simge/" + std::string(ad);
    if (varlikVar(varlikAdi)) {
        (void)s.writeFile(yolBirlestir(s, {klasor, ad}), varlik(varlikAdi));
    }
    // On Windows the work ends here. On Linux, "abc.ico" leads to "abc.png", which is written only
    // if it is embedded.
    if (s.pathStyle() == PathStyle::windows || !ad.ends_with(".ico")) return;
    const std::string resim = std::string(ad.substr(0, ad.size() - 4)) + ".png";
    if (varlikVar("simge/" + resim)) {
        (void)s.writeFile(yolBirlestir(s, {klasor, resim}), varlik("simge/" + resim));
    }
}

void klasoruSonraSil(System& s, const std::string& klasor) {
    // With no data folder the install folder's path would be relative: it would name a folder
    // under whatever folder this process happens to run in.
    if (!isAbsolute(s.pathStyle(), yerel(s))) {
        logLine("install folder left in place, its path is not absolute: " + klasor);
        return;
    }
    // A refused deferred removal is only logged, and the folder stays.
    if (Result<void> silinecek = s.removeFolderLater(klasor); !silinecek) {
        logLine("install folder left in place: " + silinecek.error().message);
    }
}

}  // namespace korvel
