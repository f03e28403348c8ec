/*
 * Turns JSON into text a page script can hold and puts it into a page asset. veriliSayfa
 * serializes through betikIcinJson and replaces only the first {{VERI}}, leaving the page
 * unchanged when it has none. simgeAdresi base64-encodes a PNG asset into a data address.
 */
#include "windows/sayfa_verisi.h"

#include "domain/base64.h"
#include "platform/varlik.h"

namespace korvel {

std::string betikIcinJson(const nlohmann::json& veri) {
    // The replace handler swaps invalid UTF-8 in strings for a replacement character instead of
    // throwing.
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

std::string veriliSayfa(const char* sayfaAdi, const nlohmann::json& veri) {
    constexpr std::string_view yerTutucu = "{{VERI}}";
    std::string sayfa(varlik(sayfaAdi));
    if (const auto yer = sayfa.find(yerTutucu); yer != std::string::npos) {
        sayfa.replace(yer, yerTutucu.size(), betikIcinJson(veri));
    }
    return sayfa;
}

std::string simgeAdresi(const std::string& anahtar) {
    const std::string_view resim = varlik("simge/" + anahtar + ".png");
    return resim.empty() ? std::string() : "data:image/png;base64," + base64(resim);
}

}  // namespace korvel
