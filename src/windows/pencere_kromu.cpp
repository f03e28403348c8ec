#include "windows/pencere_kromu.h"

#include "domain/klasorler.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

// Title-bar attributes.
constexpr std::uint32_t kKoyuMod = 20;
constexpr std::uint32_t kKoyuModEski = 19;  // the same switch on older systems
constexpr std::uint32_t kBaslikRengi = 35;
constexpr std::uint32_t kYaziRengi = 36;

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

}  // namespace

void koyuBaslik(WindowSystem& pencereler, WindowHandle pencere) {
    (void)pencereler.setWindowAttribute(pencere, kKoyuMod, 1);
    (void)pencereler.setWindowAttribute(pencere, kKoyuModEski, 1);
    (void)pencereler.setWindowAttribute(pencere, kBaslikRengi, kBaslikZemini);
    (void)pencereler.setWindowAttribute(pencere, kYaziRengi, kBaslikYazisi);
}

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
    // The small icon is 32 units of 1/96 inch at the window's scale; the large one is the largest
    // an icon file holds, which stays sharp at every scale.
    const struct {
        IconSize tur;
        int boyut;
    } simgeler[] = {{IconSize::Big, 256},
                    {IconSize::Small, toPixels(32, pencereler.getDpiForWindow(pencere))}};
    for (const auto& simge : simgeler) {
        const IconHandle yuklenen = pencereler.loadIconFile(dosya, simge.boyut);
        if (yuklenen != kNoIcon) pencereler.setWindowIcon(pencere, simge.tur, yuklenen);
    }
}

}  // namespace korvel
