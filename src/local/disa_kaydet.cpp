#include "local/disa_kaydet.h"

#include "domain/klasorler.h"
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
    if (yol.size() >= 2 && harfMi(yol[0]) && yol[1] == ':') yol.remove_prefix(2);
    if (yol.empty()) return ".";
    while (yol.size() > 1 && ayiracMi(yol.back())) yol.remove_suffix(1);
    if (yol.size() == 1 && ayiracMi(yol[0])) return std::string(yol);
    const auto ayirac = yol.find_last_of("\\/");
    if (ayirac != std::string_view::npos) yol.remove_prefix(ayirac + 1);
    return std::string(yol);
}

// Names that Windows reads as a device, whatever the extension or letter case ("nul.csv",
// "Com1"): a file exported elsewhere may be copied there.
bool aygitAdiMi(std::string_view ad) {
    std::string govde(ad.substr(0, ad.find('.')));
    while (!govde.empty() && govde.back() == ' ') govde.pop_back();
    for (char& c : govde) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (govde == "CON" || govde == "PRN" || govde == "AUX" || govde == "NUL") return true;
    return govde.size() == 4 && (govde.starts_with("COM") || govde.starts_with("LPT")) &&
           govde[3] >= '1' && govde[3] <= '9';
}

bool csvMi(std::string_view ad) {
    if (ad.size() < 4) return false;
    std::string son(ad.substr(ad.size() - 4));
    for (char& c : son) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return son == ".csv";
}

}  // namespace

std::string disaAktarmaKlasoru(const System& s) {
    return yolBirlestir(s, {belgelerKlasoru(s), "KORVEL"});
}

std::string disaAktarmaAdi(std::string_view ad) {
    const std::string son = sonParca(kirp(ad));
    if (son.empty() || son.back() == '.' || son.back() == ' ' || aygitAdiMi(son) ||
        son.find_first_of(kYasakKarakterler) != std::string::npos) {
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
    if (csvMi(dosyaAdi)) baytlar = kBom;
    baytlar += icerik;
    const std::string yol = yolBirlestir(s, {klasor, dosyaAdi});
    if (Result<void> yazildi = tekAdimdaYaz(s, yol, baytlar); !yazildi) return yazildi.error();
    (void)s.showFile(yol);  // best effort
    return yol;
}

}  // namespace korvel
