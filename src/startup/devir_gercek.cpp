#include "startup/devir_gercek.h"

#include "platform/platform.h"
#include "startup/mesaj.h"

namespace korvel {
namespace {

const char* const hazirDegil = " bu sürümde henüz hazır değil.";

}  // namespace

Result<std::string> GercekDevir::GetInstalledVersion() {
    return installedRuntimeVersion();
}

void GercekDevir::pencere(const std::string&, const std::string& adres, const std::string& baslik,
                          int, int, bool) {
    mesaj(s_, baslik, "Uygulama penceresi" + std::string(hazirDegil) + "\n\n" + adres);
}

void GercekDevir::baslatici() {
    mesaj(s_, "KORVEL Masaüstü", "Başlatıcı" + std::string(hazirDegil));
}

void GercekDevir::kaldir() {
    mesaj(s_, "KORVEL Masaüstü", "Kaldırma" + std::string(hazirDegil));
}

Result<std::string> GercekDevir::tekilKur(const uygulama&) {
    return fail("kurulum" + std::string(hazirDegil));
}

void GercekDevir::tekilKaldir(const uygulama& u) {
    mesaj(s_, tekilAd(u), "Kaldırma" + std::string(hazirDegil));
}

void GercekDevir::yerelPencere(const uygulama&, const std::string& ad) {
    mesaj(s_, ad, "Program penceresi" + std::string(hazirDegil));
}

}  // namespace korvel
