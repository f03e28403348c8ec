#include "startup/devir_gercek.h"

#include "domain/ayarlar.h"
#include "domain/mesaj.h"
#include "install/kurulum.h"
#include "launcher/baslatici.h"
#include "local/yerel.h"
#include "platform/platform.h"
#include "windows/pencere.h"

namespace korvel {

Result<std::string> GercekDevir::GetInstalledVersion() {
    return installedRuntimeVersion();
}

void GercekDevir::pencere(const std::string& anahtar, const std::string& adres,
                          const std::string& baslik, int genislik, int yukseklik,
                          bool buyutulmus) {
    std::unique_ptr<WindowSystem> pencereler = makeWindowSystem(simgeAdi());
    std::unique_ptr<BrowserRuntime> tarayici = makeBrowserRuntime(*pencereler);
    korvel::pencere(PencereOrtami{s_, *pencereler, *tarayici}, anahtar, adres, baslik, genislik,
                    yukseklik, buyutulmus);
}

void GercekDevir::baslatici() {
    std::unique_ptr<WindowSystem> pencereler = makeWindowSystem(simgeAdi());
    std::unique_ptr<BrowserRuntime> tarayici = makeBrowserRuntime(*pencereler);
    korvel::baslatici(PencereOrtami{s_, *pencereler, *tarayici});
}

void GercekDevir::kaldir() {
    korvel::kaldir(s_);
}

Result<std::string> GercekDevir::tekilKur(const uygulama& u) {
    return korvel::tekilKur(s_, u);
}

void GercekDevir::tekilKaldir(const uygulama& u) {
    korvel::tekilKaldir(s_, u);
}

void GercekDevir::yerelPencere(const uygulama& u, const std::string& ad) {
    std::unique_ptr<WindowSystem> pencereler = makeWindowSystem(simgeAdi());
    std::unique_ptr<BrowserRuntime> tarayici = makeBrowserRuntime(*pencereler);
    korvel::yerelPencere(PencereOrtami{s_, *pencereler, *tarayici}, u, ad);
}

}  // namespace korvel
