#include "install/kurulum.h"

#include "domain/mesaj.h"

namespace korvel {
namespace {

const char* const hazirDegil = " bu sürümde henüz hazır değil.";

}  // namespace

Result<std::string> kur(System&, const std::vector<std::string>&) {
    return fail("kurulum" + std::string(hazirDegil));
}

void kaldir(System& s) {
    mesaj(s, "KORVEL Masaüstü", "Kaldırma" + std::string(hazirDegil));
}

Result<std::string> tekilKur(System&, const uygulama&) {
    return fail("kurulum" + std::string(hazirDegil));
}

void tekilKaldir(System& s, const uygulama& u) {
    mesaj(s, tekilAd(u), "Kaldırma" + std::string(hazirDegil));
}

}  // namespace korvel
