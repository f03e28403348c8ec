/*
 * Fills a template in one left-to-right pass, trying the placeholders in list order at each
 * position.
 */
#include "launcher/sablon.h"

namespace korvel {

std::string sablonDoldur(std::string_view sablon, const std::vector<YerTutucu>& yerler) {
    std::string out;
    out.reserve(sablon.size());
    std::size_t i = 0;
    while (i < sablon.size()) {
        const YerTutucu* bulunan = nullptr;
        for (const YerTutucu& y : yerler) {
            if (!y.ad.empty() && sablon.substr(i).starts_with(y.ad)) {
                bulunan = &y;
                break;
            }
        }
        if (bulunan) {
            out += bulunan->deger;
            i += bulunan->ad.size();
        } else {
            // No placeholder starts here, so one byte is copied: "a{{X}}" copies "a", then
            // replaces "{{X}}".
            out += sablon[i++];
        }
    }
    return out;
}

}  // namespace korvel
