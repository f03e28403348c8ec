#include "windows/pencere_kromu.h"

#include <string>

#include "domain/klasorler.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

// The icon of the key at that size: installed, else the embedded one; kNoIcon when neither.
IconHandle simgeYukle(System& s, WindowSystem& pencereler, std::string_view anahtar, int boyut) {
    const std::string dosyaAdi = std::string(anahtar) + ".ico";
    const std::string kurulu = yolBirlestir(s, {kurulumKlasoru(s), "simge", dosyaAdi});
    if (s.pathKind(kurulu) != PathKind::missing) return pencereler.loadIconFile(kurulu, boyut);
    const std::string_view gomulu = varlik("simge/" + dosyaAdi);
    if (gomulu.empty()) return kNoIcon;
    return pencereler.loadIcon("korvel-" + dosyaAdi, gomulu, boyut);
}

// The small icon is 32 units of 1/96 inch at the window's scale.
int kucukSimgeBoyu(WindowSystem& pencereler, WindowHandle pencere) {
    return toPixels(32, pencereler.getDpiForWindow(pencere));
}

// Loads the key's icon at that size and gives it to the window, freeing the icon it replaces
// (every window icon is one loaded here; the class icon is not one of them).
void simgeVer(System& s, WindowSystem& pencereler, WindowHandle pencere, std::string_view anahtar,
              IconSize tur, int boyut) {
    const IconHandle yuklenen = simgeYukle(s, pencereler, anahtar, boyut);
    if (yuklenen == kNoIcon) return;
    const IconHandle onceki = pencereler.setWindowIcon(pencere, tur, yuklenen);
    if (onceki != kNoIcon && onceki != yuklenen) pencereler.destroyIcon(onceki);
}

}  // namespace

void simgeAta(System& s, WindowSystem& pencereler, WindowHandle pencere, std::string_view anahtar) {
    // The large icon is the largest an icon file holds, which stays sharp at every scale.
    simgeVer(s, pencereler, pencere, anahtar, IconSize::Big, 256);
    simgeVer(s, pencereler, pencere, anahtar, IconSize::Small, kucukSimgeBoyu(pencereler, pencere));
}

void kucukSimgeyiYenile(System& s, WindowSystem& pencereler, WindowHandle pencere,
                        std::string_view anahtar) {
    simgeVer(s, pencereler, pencere, anahtar, IconSize::Small, kucukSimgeBoyu(pencereler, pencere));
}

}  // namespace korvel
