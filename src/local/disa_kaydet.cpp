/*
 * Turns a requested export name into one plain file name and writes the content under the
 * documents' KORVEL folder. disaAktarmaAdi trims the name and keeps its last path element. It then
 * refuses the name for its extension, its length, a device name, control or direction marks, or
 * reserved characters. disaKaydet writes only when that leaves a non-empty name.
 */
#include "local/disa_kaydet.h"

#include "domain/klasorler.h"
#include "local/aygit_adi.h"
#include "local/tek_adimda_yaz.h"

namespace korvel {
namespace {

constexpr std::string_view kBosluk = " \t\n\v\f\r";
constexpr std::string_view kYasakKarakterler = "\\/:*?\"<>|";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool ayiracMi(char c) {
    return c == '\\' || c == '/';
}

bool harfMi(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view kirp(std::string_view metin) {
    const auto bas = metin.find_first_not_of(kBosluk);
    if (bas == std::string_view::npos) return {};
    const auto son = metin.find_last_not_of(kBosluk);
    return metin.substr(bas, son - bas + 1);
}

// The last element of a path written with either separator.
std::string sonParca(std::string_view yol) {
    // The drive prefix goes first: "C:rapor.csv" gives "rapor.csv", and "C:" alone gives ".",
    // which has no accepted extension.
    if (yol.size() >= 2 && harfMi(yol[0]) && yol[1] == ':') yol.remove_prefix(2);
    if (yol.empty()) return ".";
    while (yol.size() > 1 && ayiracMi(yol.back())) yol.remove_suffix(1);
    if (yol.size() == 1 && ayiracMi(yol[0])) return std::string(yol);
    const auto ayirac = yol.find_last_of("\\/");
    if (ayirac != std::string_view::npos) yol.remove_prefix(ayirac + 1);
    return std::string(yol);
}

std::string kucukHarfle(std::string_view metin) {
    std::string sonuc(metin);
    for (char& c : sonuc) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return sonuc;
}

// The extension in lower case: from the last dot on, or empty.
std::string uzanti(std::string_view ad) {
    // From the last dot only: "a.tar.CSV" gives ".csv"; a name without a dot gives "" and is
    // refused.
    const auto nokta = ad.rfind('.');
    return nokta == std::string_view::npos ? std::string() : kucukHarfle(ad.substr(nokta));
}

// Control characters (NUL included, C1 too) and the marks that turn the direction of text, with
// which "rapor\u202Evsc.sh" shows as "raporhs.csv".
bool yasakKodVarMi(std::string_view ad) {
    constexpr std::string_view yonIsaretleri[] = {
        "\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C",
        "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069",
    };
    for (std::size_t i = 0; i < ad.size(); ++i) {
        const auto c = static_cast<unsigned char>(ad[i]);
        if (c < 0x20 || c == 0x7f) return true;
        const auto sonraki = i + 1 < ad.size() ? static_cast<unsigned char>(ad[i + 1]) : 0;
        // The bytes 0xC2 0x80 to 0xC2 0x9F are the UTF-8 form of the C1 controls U+0080 to U+009F.
        if (c == 0xc2 && sonraki >= 0x80 && sonraki <= 0x9f) return true;
    }
    for (std::string_view isaret : yonIsaretleri) {
        if (ad.find(isaret) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

std::string disaAktarmaKlasoru(const System& s) {
    return yolBirlestir(s, {belgelerKlasoru(s), "KORVEL"});
}

std::string disaAktarmaAdi(std::string_view ad) {
    const std::string son = sonParca(kirp(ad));
    const std::string tur = uzanti(son);
    // The length is counted in bytes of the UTF-8 name, not in characters.
    if (son.size() > kDisaAktarmaAdiEnUzun || (tur != ".csv" && tur != ".txt") || aygitAdiMi(son) ||
        yasakKodVarMi(son) || son.find_first_of(kYasakKarakterler) != std::string::npos) {
        return "";
    }
    return son;
}

Result<std::string> disaKaydet(System& s, std::string_view ad, std::string_view icerik) {
    const std::string dosyaAdi = disaAktarmaAdi(ad);
    if (dosyaAdi.empty()) return fail(ErrorKind::invalid, "geçersiz dosya adı");
    const std::string klasor = disaAktarmaKlasoru(s);
    (void)s.createFolders(klasor);

    std::string baytlar;
    // The mark depends on the checked name's lower-cased extension, so "R.CSV" gets it too.
    if (uzanti(dosyaAdi) == ".csv") baytlar = kBom;
    baytlar += icerik;
    const std::string yol = yolBirlestir(s, {klasor, dosyaAdi});
    if (Result<void> yazildi = tekAdimdaYaz(s, yol, baytlar); !yazildi) return yazildi.error();
    (void)s.showFile(yol);  // best effort
    return yol;
}

}  // namespace korvel
