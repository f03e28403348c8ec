#include "install/kaldirma_kaydi.h"

#include "domain/klasorler.h"
#include "install/powershell.h"

namespace korvel {
namespace {

bool windowsMu(const System& s) {
    return s.pathStyle() == PathStyle::windows;
}

std::string kayitKomutu(const KaldirmaKaydi& kayit) {
    std::string komut = "$p='" + kayitYolu(kayit.ad) + "';New-Item -Path $p -Force|Out-Null;";
    for (const KayitDegeri& d : kayit.degerler) {
        komut += "Set-ItemProperty $p " + d.ad + " " +
                 (d.sayi ? d.deger + " -Type DWord" : psDize(d.deger)) + ";";
    }
    return komut;
}

std::string kayitMetni(const KaldirmaKaydi& kayit) {
    std::string metin = "[" + kayit.ad + "]\n";
    for (const KayitDegeri& d : kayit.degerler) metin += d.ad + "=" + d.deger + "\n";
    return metin;
}

}  // namespace

std::string kayitYolu(const std::string& ad) {
    return "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + ad;
}

std::string kayitDosyasi(const System& s, const std::string& ad) {
    return yolBirlestir(s, {yerel(s), "KORVEL", "Kurulumlar", ad});
}

Result<void> kaydiYaz(System& s, const KaldirmaKaydi& kayit) {
    if (windowsMu(s)) return ps(s, kayitKomutu(kayit));
    const std::string dosya = kayitDosyasi(s, kayit.ad);
    Result<void> klasor = s.createFolders(parentFolder(s.pathStyle(), dosya));
    if (!klasor) return klasor;
    return s.writeFile(dosya, kayitMetni(kayit));
}

Result<void> kaydiSil(System& s, const std::string& ad) {
    if (windowsMu(s)) {
        return ps(
            s, "Remove-Item '" + kayitYolu(ad) + "' -Recurse -Force -ErrorAction SilentlyContinue");
    }
    return s.removeFile(kayitDosyasi(s, ad));
}

}  // namespace korvel
