#include "windows/pencere_kromu.h"

#include "domain/klasorler.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

std::string ilkDolu(const System& s, std::initializer_list<std::string_view> adlar) {
    for (std::string_view ad : adlar) {
        std::string deger = s.environment(ad);
        if (!deger.empty()) return deger;
    }
    return "";
}

// The icon file to load: installed, else the embedded one written out; empty when neither.
std::string simgeDosyasi(System& s, std::string_view anahtar) {
    const std::string dosyaAdi = std::string(anahtar) + ".ico";
    const std::string kurulu = yolBirlestir(s, {kurulumKlasoru(s), "simge", dosyaAdi});
    if (s.pathKind(kurulu) != PathKind::missing) return kurulu;
    const std::string_view gomulu = varlik("simge/" + dosyaAdi);
    if (gomulu.empty()) return "";
    const std::string yol = yolBirlestir(s, {geciciKlasor(s), "korvel-" + dosyaAdi});
    (void)s.writeFile(yol, gomulu);
    return yol;
}

// The small icon is 32 units of 1/96 inch at the window's scale.
int kucukSimgeBoyu(WindowSystem& pencereler, WindowHandle pencere) {
    return toPixels(32, pencereler.getDpiForWindow(pencere));
}

// Loads the icon file at that size and gives it to the window, freeing the icon it replaces
// (every window icon is one loaded here; the class icon is not one of them).
void simgeVer(WindowSystem& pencereler, WindowHandle pencere, IconSize tur,
              const std::string& dosya, int boyut) {
    const IconHandle yuklenen = pencereler.loadIconFile(dosya, boyut);
    if (yuklenen == kNoIcon) return;
    const IconHandle onceki = pencereler.setWindowIcon(pencere, tur, yuklenen);
    if (onceki != kNoIcon && onceki != yuklenen) pencereler.destroyIcon(onceki);
}

}  // namespace

std::string geciciKlasor(const System& s) {
    if (s.pathStyle() == PathStyle::windows) {
        std::string klasor = ilkDolu(s, {"TMP", "TEMP", "USERPROFILE"});
        return klasor.empty() ? "C:\\Windows" : klasor;
    }
    // The per-user runtime folder first: files with fixed names do not belong in a folder that
    // other users can write to.
    std::string klasor = ilkDolu(s, {"XDG_RUNTIME_DIR", "TMPDIR"});
    return klasor.empty() ? "/tmp" : klasor;
}

void simgeAta(System& s, WindowSystem& pencereler, WindowHandle pencere,
              std::string_view anahtar) {
    const std::string dosya = simgeDosyasi(s, anahtar);
    if (dosya.empty()) return;
    // The large icon is the largest an icon file holds, which stays sharp at every scale.
    simgeVer(pencereler, pencere, IconSize::Big, dosya, 256);
    simgeVer(pencereler, pencere, IconSize::Small, dosya, kucukSimgeBoyu(pencereler, pencere));
}

void kucukSimgeyiYenile(System& s, WindowSystem& pencereler, WindowHandle pencere,
                        std::string_view anahtar) {
    const std::string dosya = simgeDosyasi(s, anahtar);
    if (dosya.empty()) return;
    simgeVer(pencereler, pencere, IconSize::Small, dosya, kucukSimgeBoyu(pencereler, pencere));
}

}  // namespace korvel
