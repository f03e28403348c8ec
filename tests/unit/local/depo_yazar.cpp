// A separate process on the data store, started by the store's process tests:
//   korvel_depo_yazar <folder> yaz <letter> <first> <count>
//                               writes documents first..first+count-1 under "urunler" (count 0:
//                               without end)
//   korvel_depo_yazar <folder> oku <stop file>         reads "urunler" until the stop file exists
// The folder stands for the user's data home. Exit status 0 when every step went as it must;
// "oku" prints how many reads it made and fails on the first read that is not a whole document.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "depo_belgeleri.h"
#include "gecici_kullanici.h"
#include "local/veri_deposu.h"

using namespace korvel;

namespace {

int yaz(GeciciKullanici& s, char yazar, long ilk, long adet) {
    for (long sira = ilk; adet == 0 || sira < ilk + adet; ++sira) {
        if (!veriYaz(s, "urunler", depoBelgesi(yazar, sira))) {
            std::fprintf(stderr, "yazılamadı: %c %ld\n", yazar, sira);
            return 1;
        }
    }
    return 0;
}

int oku(GeciciKullanici& s, const std::string& durFile) {
    long okumalar = 0;
    while (s.pathKind(durFile) == PathKind::missing) {
        Result<std::string> metin = veriOku(s, "urunler");
        if (!metin && metin.error().kind == ErrorKind::notFound) continue;
        if (!metin) {
            std::fprintf(stderr, "okunamadı: %s\n", metin.error().message.c_str());
            return 1;
        }
        if (!belgeKimligi(*metin)) {
            std::fprintf(stderr, "bütün olmayan belge (%zu bayt)\n", metin->size());
            return 1;
        }
        ++okumalar;
    }
    std::printf("%ld\n", okumalar);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    GeciciKullanici s{std::filesystem::u8path(argv[1])};
    const std::string islem = argv[2];
    if (islem == "yaz" && argc == 6) {
        return yaz(s, argv[3][0], std::atol(argv[4]), std::atol(argv[5]));
    }
    if (islem == "oku" && argc == 4) return oku(s, argv[3]);
    return 2;
}
