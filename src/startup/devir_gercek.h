// The hand-over operations of a real process: each opens its window, or installs and removes,
// with the platform bundle that `main` made.
#pragma once

#include "platform/platform.h"
#include "startup/devir.h"
#include "windows/pencere.h"

namespace korvel {

class GercekDevir : public Devir {
public:
    explicit GercekDevir(Platform& platform)
        : ortam_{*platform.system, *platform.windows, *platform.browsers} {}

    Result<std::string> GetInstalledVersion() override;
    void pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik,
                 int genislik, int yukseklik, bool buyutulmus) override;
    void baslatici() override;
    void kaldir() override;
    KurulumSonucu tekilKur(const uygulama& u) override;
    void tekilKaldir(const uygulama& u) override;
    void yerelPencere(const uygulama& u, const std::string& ad) override;

private:
    PencereOrtami ortam_;  // every window of the process is made with the one platform
};

}  // namespace korvel
