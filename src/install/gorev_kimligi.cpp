#include "install/gorev_kimligi.h"

#include "domain/klasorler.h"
#include "install/kurulum_yerleri.h"

namespace korvel {
namespace {

// The installed program once it is there, else the running one ("" when the system cannot say).
std::string acanProgram(const System& s, const std::string& kurulu) {
    if (fileVar(s, kurulu)) return kurulu;
    return s.executablePath().value_or("");
}

// An application's icon file once installation has written it; "" leaves the program's own.
std::string kendiSimgesi(const System& s, const std::string& dosya) {
    return fileVar(s, dosya) ? dosya : std::string();
}

}  // namespace

std::string suitKimligi() {
    return "KORVEL.Masaustu";
}

std::string uygulamaKimligi(const uygulama& u) {
    return suitKimligi() + "." + u.anahtar;
}

std::string tekilKimligi(const uygulama& u) {
    return "KORVEL." + u.anahtar;
}

TaskbarIdentity baslaticiGorevKimligi(const System& s) {
    const SuitYerleri y(s);
    return {suitKimligi(),
            acanProgram(s, y.program),
            {},
            "KORVEL Masaüstü",
            kendiSimgesi(s, yolBirlestir(s, {y.simgeler, "korvel.ico"}))};
}

TaskbarIdentity uygulamaGorevKimligi(const System& s, const uygulama& u) {
    const SuitYerleri y(s);
    return {uygulamaKimligi(u),
            acanProgram(s, y.program),
            {"--uygulama", u.anahtar},
            u.ad,
            kendiSimgesi(s, yolBirlestir(s, {y.simgeler, u.anahtar + ".ico"}))};
}

TaskbarIdentity tekilGorevKimligi(const System& s, const uygulama& u) {
    const TekilYerler y(s, u);
    return {tekilKimligi(u), acanProgram(s, y.program), {}, y.ad, kendiSimgesi(s, y.simge)};
}

}  // namespace korvel
