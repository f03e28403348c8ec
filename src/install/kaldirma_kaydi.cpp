/*
 * Writes and deletes the user's installed-programs entry, chosen by platform. On Windows the
 * values go straight to the user registry key under the Uninstall path. Elsewhere they become a
 * text record under the data home: a "[name]" header, then one "name=text" line per value. Writing
 * and deleting build the key or file from the same name, so they always refer to the same entry.
 */
#include "install/kaldirma_kaydi.h"

#include "domain/klasorler.h"

namespace korvel {
namespace {

bool windowsMu(const System& s) {
    return s.pathStyle() == PathStyle::windows;
}

std::string kayitMetni(const KaldirmaKaydi& kayit) {
    // Example: the suite's record begins "[KORVEL-Masaustu]\nDisplayName=KORVEL Masaüstü\n"; each
    // value is written as its text, whatever its registry type.
    std::string metin = "[" + kayit.ad + "]\n";
    for (const RegistryValue& d : kayit.degerler) metin += d.name + "=" + d.text + "\n";
    return metin;
}

}  // namespace

std::string kayitAnahtari(const std::string& ad) {
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + ad;
}

std::string kayitDosyasi(const System& s, const std::string& ad) {
    return yolBirlestir(s, {yerel(s), "KORVEL", "Kurulumlar", ad});
}

Result<void> kaydiYaz(System& s, const KaldirmaKaydi& kayit) {
    if (windowsMu(s)) return s.writeUserRegistryKey(kayitAnahtari(kayit.ad), kayit.degerler);
    const std::string dosya = kayitDosyasi(s, kayit.ad);
    // The record's folder is created before the write; if that fails its error is returned and
    // nothing is written.
    Result<void> klasor = s.createFolders(parentFolder(s.pathStyle(), dosya));
    if (!klasor) return klasor;
    return s.writeFile(dosya, kayitMetni(kayit));
}

Result<void> kaydiSil(System& s, const std::string& ad) {
    if (windowsMu(s)) return s.deleteUserRegistryKey(kayitAnahtari(ad));
    // The result of removeFile is returned as it is.
    return s.removeFile(kayitDosyasi(s, ad));
}

}  // namespace korvel
