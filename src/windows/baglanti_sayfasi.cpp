#include "windows/baglanti_sayfasi.h"

#include <nlohmann/json.hpp>

#include "domain/base64.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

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
    return {"", ""};
}

// JSON that can stand inside a script element: no "</script" or "<!--" can form.
std::string betikIcinJson(const nlohmann::json& veri) {
    const std::string metin = veri.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    out.reserve(metin.size());
    for (char c : metin) {
        if (c == '<') {
            out += "\\u003c";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string baglantiSayfasi(const std::string& anahtar, const std::string& ad,
                            const std::string& adres, LoadFailure neden) {
    const Anlatim a = anlatim(neden);
    const std::string_view resim = varlik("simge/" + anahtar + ".png");
    nlohmann::json veri = {
        {"ad", ad},
        {"baslik", a.baslik},
        {"cumle", a.cumle},
        {"adres", adres},
        {"simge", resim.empty() ? std::string() : "data:image/png;base64," + base64(resim)},
    };
    constexpr std::string_view yerTutucu = "{{VERI}}";
    std::string sayfa(varlik("pages/baglanti.html"));
    if (const auto yer = sayfa.find(yerTutucu); yer != std::string::npos) {
        sayfa.replace(yer, yerTutucu.size(), betikIcinJson(veri));
    }
    return sayfa;
}

}  // namespace korvel
