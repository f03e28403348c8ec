// Build settings of the program's own updates (defined with the other build settings in each
// executable's generated unit).
#pragma once

#include <string_view>

namespace korvel {

// The public keys that updates are signed with (P-256, the uncompressed point in hexadecimal):
// the current one and the next, so that the key can be rotated. Empty when the build has none.
extern const std::string_view guncellemeAnahtari;
extern const std::string_view guncellemeSonrakiAnahtar;
// True only in builds made for the tests: the public key is then taken from the environment
// variable KORVEL_GUNCELLEME_ANAHTARI instead. No shipped executable is built with it.
extern const bool guncellemeAnahtariOrtamdan;

}  // namespace korvel
