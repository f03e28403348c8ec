/*
 * Reduces a name to its upper-case stem and compares it with the Windows device names.
 */
#include "local/aygit_adi.h"

#include <string>

namespace korvel {

bool aygitAdiMi(std::string_view ad) {
    std::string govde(ad.substr(0, ad.find('.')));
    while (!govde.empty() && govde.back() == ' ') govde.pop_back();
    for (char& c : govde) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (std::string_view aygit : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (govde == aygit) return true;
    }
    if (!govde.starts_with("COM") && !govde.starts_with("LPT")) return false;
    const std::string_view numara = std::string_view(govde).substr(3);
    if (numara.size() == 1) return numara[0] >= '0' && numara[0] <= '9';
    // Each superscript digit is two UTF-8 bytes, so the tail is compared as a whole; "COM10" has a
    // two-byte tail of plain digits and matches none.
    return numara == "\u00B9" || numara == "\u00B2" || numara == "\u00B3";
}

}  // namespace korvel
