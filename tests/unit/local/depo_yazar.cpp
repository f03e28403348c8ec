// A separate process on the data store, started by the store's process tests:
//   korvel_depo_yazar <folder> yaz <letter> <first> <count>
//                               writes documents first..first+count-1 under "urunler" (count 0:
//                               without end)
//   korvel_depo_yazar <folder> oku <stop file>         reads "urunler" until the stop file exists
//   korvel_depo_yazar <folder> duzenle <letter> <first> <last> <log file>
//                               adds the lines <letter><n> for n = first..last to "urunler", a
//                               line of text each, one versioned write per edit (read again and
//                               retried when another writer came first); after each write is in
//                               place, its line goes to the end of the log file
// The folder stands for the user's data home. Exit status 0 when every step went as it must;
// "oku" prints how many reads it made and fails on the first read that is not a whole document.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "depo_belgeleri.h"
#include "gecici_kullanici.h"
#include "local/veri_deposu.h"

using namespace korvel;

namespace {

int yaz(GeciciKullanici& s, char yazar, long ilk, long adet) {
    for (long sira = ilk; adet == 0 || sira < ilk + adet; ++sira) {
        if (Result<void> yazildi = veriYaz(s, "urunler", depoBelgesi(yazar, sira)); !yazildi) {
            std::fprintf(stderr, "yazılamadı: %c %ld: %s\n", yazar, sira,
                         yazildi.error().message.c_str());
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

// Adds the line to the document unless it is there already (a writer started again may repeat the
// edit it was killed in).
int duzenle(GeciciKullanici& s, char yazar, long ilk, long son, const std::string& gunluk) {
    std::ofstream kayit(std::filesystem::u8path(gunluk), std::ios::app);
    Result<SurumluBelge> belge = veriSurumluOku(s, "urunler");
    for (long sira = ilk; sira <= son; ++sira) {
        const std::string satir = yazar + std::to_string(sira) + "\n";
        for (;;) {
            if (!belge) {
                std::fprintf(stderr, "okunamadı: %s\n", belge.error().message.c_str());
                return 1;
            }
            if (("\n" + belge->metin).find("\n" + satir) != std::string::npos) break;
            Result<KosulluYazim> yazim =
                veriKosulluYaz(s, "urunler", belge->metin + satir, belge->surum);
            if (!yazim) {
                std::fprintf(stderr, "yazılamadı: %s\n", yazim.error().message.c_str());
                return 1;
            }
            belge = std::move(yazim->guncel);
            if (yazim->yazildi) break;
        }
        kayit << satir << std::flush;
    }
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
    if (islem == "duzenle" && argc == 7) {
        return duzenle(s, argv[3][0], std::atol(argv[4]), std::atol(argv[5]), argv[6]);
    }
    return 2;
}
