// Build settings of the program's own updates (defined with the other build settings in each
// executable's generated unit).
#pragma once

#include <string_view>

namespace korvel {

// The public keys that updates are signed with (P-256, the uncompressed point in hexadecimal):
// the current one and the next, so that the key can be rotated. Empty when the build has none.
extern const std::string_view guncellemeAnahtari;
extern const std::string_view guncellemeSonrakiAnahtar;

}  // namespace korvel
