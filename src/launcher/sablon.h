// Filling placeholders into a page template.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct YerTutucu {
    std::string_view ad;     // the placeholder as it stands in the template, e.g. "{{SURUM}}"
    std::string_view deger;  // what replaces it
};

// Replaces every occurrence of every placeholder in one pass from the start: text that has been
// put in is never scanned again. Where two placeholders begin at the same place, the first of the
// list wins. Empty placeholder names are not looked for.
std::string sablonDoldur(std::string_view sablon, const std::vector<YerTutucu>& yerler);

}  // namespace korvel
