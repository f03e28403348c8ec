/*
 * Builds the page shown when a window's page fails for a network reason: picks a heading and a
 * sentence in Turkish for the failure kind, then fills the embedded pages/baglanti.html with them,
 * the application name, the address tried and the key's icon address.
 */
#include "windows/baglanti_sayfasi.h"

#include "windows/sayfa_verisi.h"

namespace korvel {
namespace {

// Both members point at string literals, so a returned value stays valid after anlatim returns.
struct Anlatim {
    const char* baslik;
    const char* cumle;
};

Anlatim anlatim(LoadFailure neden) {
    switch (neden) {
        case LoadFailure::noConnection:
            return {"İnternet bağlantısı yok",
                    "Bu bilgisayar internete bağlanamadığı için sayfa açılamadı. Bağlantı "
                    "gelince sayfa kendiliğinden açılacak."};
        case LoadFailure::serverUnreachable:
            return {"Sunucuya ulaşılamıyor",
                    "Sunucu şu anda yanıt vermiyor. Sayfa birazdan kendiliğinden yeniden "
                    "denenecek."};
        case LoadFailure::secureConnection:
            return {"Güvenli bağlantı kurulamadı",
                    "Sunucuyla güvenli bağlantı kurulamadığı için sayfa açılmadı. Bilgisayarın "
                    "tarih ve saati yanlışsa ya da ağ bağlantıyı değiştiriyorsa bu olabilir."};
    }
    // Reached only for a LoadFailure value outside the three cases above; the page then gets an
    // empty heading and sentence.
    return {"", ""};
}

}  // namespace

std::string baglantiSayfasi(const std::string& anahtar, const std::string& ad,
                            const std::string& adres, LoadFailure neden) {
    const Anlatim a = anlatim(neden);
    return veriliSayfa("pages/baglanti.html", {
                                                  {"ad", ad},
                                                  {"baslik", a.baslik},
                                                  {"cumle", a.cumle},
                                                  {"adres", adres},
                                                  {"simge", simgeAdresi(anahtar)},
                                              });
}

}  // namespace korvel
