// Assembles one page at build time:
//   korvel_sayfa_birlestir PAGE OUTPUT [KEY=VALUE]...
// Pieces are read from PAGE's folder; OUTPUT "-" writes the page to standard output.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "birlestir.h"

namespace {

// Reads the whole file as bytes and keeps Windows line endings unchanged. It returns nullopt when
// the file cannot be opened or a read error sets badbit.
std::optional<std::string> dosyaOku(const std::filesystem::path& yol) {
    std::ifstream dosya(yol, std::ios::binary);
    if (!dosya) return std::nullopt;
    std::ostringstream icerik;
    icerik << dosya.rdbuf();
    if (dosya.bad()) return std::nullopt;
    return std::move(icerik).str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "kullanım: korvel_sayfa_birlestir SAYFA ÇIKTI [ANAHTAR=DEĞER]...\n";
        return 2;
    }
    const std::filesystem::path sayfa = argv[1];
    const std::string cikti = argv[2];
    korvel::Degerler degerler;
    for (int i = 3; i < argc; ++i) {
        const std::string_view arguman = argv[i];
        // Splits at the first '=', so "A=b=c" gives key A and value "b=c". emplace keeps the first
        // value of a repeated key.
        const auto esittir = arguman.find('=');
        if (esittir == std::string_view::npos) {
            std::cerr << "korvel_sayfa_birlestir: ANAHTAR=DEĞER bekleniyordu: " << arguman << '\n';
            return 2;
        }
        degerler.emplace(arguman.substr(0, esittir), arguman.substr(esittir + 1));
    }

    const std::optional<std::string> metin = dosyaOku(sayfa);
    if (!metin) {
        std::cerr << "korvel_sayfa_birlestir: " << sayfa.string() << " okunamadı\n";
        return 1;
    }
    const std::filesystem::path klasor = sayfa.parent_path();
    const korvel::Birlesim b = korvel::sayfaBirlestir(
        *metin, [&klasor](std::string_view ad) { return dosyaOku(klasor / ad); }, degerler);
    if (!b.hata.empty()) {
        std::cerr << "korvel_sayfa_birlestir: " << sayfa.string() << ": " << b.hata << '\n';
        return 1;
    }
    if (cikti == "-") {
        std::cout << b.sayfa << std::flush;
        // Flushing first lets the stream state include write errors before it picks the exit code.
        return std::cout ? 0 : 1;
    }
    std::ofstream dosya(cikti, std::ios::binary | std::ios::trunc);
    dosya << b.sayfa;
    // Closing before the check also catches a failure of the final flush, not only of the <<
    // itself.
    dosya.close();
    if (!dosya) {
        std::cerr << "korvel_sayfa_birlestir: " << cikti << " yazılamadı\n";
        return 1;
    }
    return 0;
}
