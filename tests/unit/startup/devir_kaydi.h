// A hand-over that records what the start-up asked of it, for tests of the start-up.
#pragma once

#include <string>
#include <vector>

#include "startup/devir.h"

namespace korvel {

class DevirKaydi : public Devir {
public:
    Result<std::string> surum = std::string("120.0.2210.91");
    KurulumSonucu kurulum{"C:\\kurulu\\LMS.exe", std::nullopt, false};
    // one line per call, e.g. "pencere dorun https://… DORUN 1440x900 buyuk"
    std::vector<std::string> cagrilar;

    Result<std::string> GetInstalledVersion() override {
        cagrilar.push_back("GetInstalledVersion");
        return surum;
    }
    void pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik,
                 int genislik, int yukseklik, bool buyutulmus) override {
        cagrilar.push_back("pencere " + anahtar + " " + adres + " " + baslik + " " +
                           std::to_string(genislik) + "x" + std::to_string(yukseklik) +
                           (buyutulmus ? " buyuk" : ""));
    }
    void baslatici() override { cagrilar.push_back("baslatici"); }
    void kaldir() override { cagrilar.push_back("kaldir"); }
    KurulumSonucu tekilKur(const uygulama& u) override {
        cagrilar.push_back("tekilKur " + u.anahtar);
        return kurulum;
    }
    void tekilKaldir(const uygulama& u) override { cagrilar.push_back("tekilKaldir " + u.anahtar); }
    void yerelPencere(const uygulama& u, const std::string& ad) override {
        cagrilar.push_back("yerelPencere " + u.anahtar + " " + ad);
    }
};

}  // namespace korvel
