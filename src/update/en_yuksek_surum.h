// The highest version of a program this user ever had installed, so that no update ever takes
// the user back below it. Kept in the data folder as guncelleme-<key>.json:
//   {"enYuksekSurum":"1.2.0"}
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

std::string enYuksekSurumYolu(const System& s, std::string_view anahtar);

// The recorded version; empty when there is no record. A record that cannot be read or holds no
// version is an error (invalid or io), and is never overwritten.
Result<std::string> enYuksekSurumOku(const System& s, std::string_view anahtar);

// Records the version when it is higher than the recorded one, through a temporary file and a
// rename; an unreadable record is left as it is and its error returned.
Result<void> enYuksekSurumKaydet(System& s, std::string_view anahtar, std::string_view surum);

}  // namespace korvel
