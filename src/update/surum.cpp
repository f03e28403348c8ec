/*
 * Reads a dotted version text into up to four numbers; parts the text does not reach stay 0.
 */
#include "update/surum.h"

namespace korvel {

std::optional<SurumNumarasi> surumOku(std::string_view metin) {
    constexpr std::size_t enCokBasamak = 9;
    SurumNumarasi surum;
    std::size_t parca = 0;
    std::size_t basamak = 0;
    for (const char c : metin) {
        if (c == '.') {
            if (basamak == 0 || ++parca == surum.parcalar.size()) return std::nullopt;
            basamak = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++basamak > enCokBasamak) return std::nullopt;
        surum.parcalar[parca] = surum.parcalar[parca] * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (basamak == 0) return std::nullopt;
    return surum;
}

}  // namespace korvel
