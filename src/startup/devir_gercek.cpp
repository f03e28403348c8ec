/*
 * Each hand-over operation forwards to the free function of the same name, passing the whole
 * window environment for windows and only its system for installing and removing.
 */
#include "startup/devir_gercek.h"

#include "install/kurulum.h"
#include "launcher/baslatici.h"
#include "local/yerel.h"
#include "platform/host_log.h"

namespace korvel {

Result<std::string> GercekDevir::GetInstalledVersion() {
    return ortam_.tarayici.GetInstalledVersion();
}

void GercekDevir::pencere(const std::string& anahtar, const std::string& adres,
                          const std::string& baslik, int genislik, int yukseklik, bool buyutulmus) {
    korvel::pencere(ortam_, anahtar, adres, baslik, genislik, yukseklik, buyutulmus);
}

void GercekDevir::baslatici() {
    korvel::baslatici(ortam_);
}

void GercekDevir::kaldir() {
    korvel::kaldir(ortam_.sistem);
}

KurulumSonucu GercekDevir::tekilKur(const uygulama& u) {
    return korvel::tekilKur(ortam_.sistem, u);
}

void GercekDevir::tekilKaldir(const uygulama& u) {
    korvel::tekilKaldir(ortam_.sistem, u);
}

void GercekDevir::yerelPencere(const uygulama& u, const std::string& ad) {
    // A local program that fails to open is only logged, not shown to the user, and this returns
    // just as it does after its window has closed.
    if (Result<void> acildi = korvel::yerelPencere(ortam_, u, ad); !acildi) {
        logLine(acildi.error().message);
    }
}

}  // namespace korvel
