// Letter case work on UTF-8 texts with Unicode's simple (one code point to one) mappings.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// Every letter lower-cased ("İ" gives "i", "DORUN" gives "dorun"). Bytes that are not valid UTF-8
// stay as they are.
std::string kucukHarf(std::string_view metin);

// True when the texts differ only in letter case (simple case folding: "ß" does not match "SS",
// "İ" matches neither "i" nor "ı").
bool esitHarfDuyarsiz(std::string_view a, std::string_view b);

}  // namespace korvel
