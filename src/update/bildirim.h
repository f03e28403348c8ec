// The update manifest: what is published for one program (the suite under the key "korvel", each
// edition under its own key) at https://<domain>/masaustu/guncelleme/<key>.json, with its
// signature beside it as <key>.json.imza. One JSON object; every field below is required, other
// keys are ignored:
//
//   "surum"          the new version, e.g. "1.2.0" (see update/surum.h)
//   "adres"          where the executable is downloaded: https, on the suite's domain or one of
//                    its sub-domains
//   "sha256"         the executable's SHA-256, 64 hexadecimal digits
//   "boyut"          the executable's size in bytes, a whole number above 0
//   "enDusukSurum"   the lowest running version that may update to this one
//   "sonGecerlilik"  when the manifest expires, UTC as "YYYY-MM-DDTHH:MM:SSZ"
//   "notlar"         release notes in Turkish (may be empty)
//
// Example:
//   {"surum":"1.2.0","adres":"https://indir.korvel.com.tr/masaustu/1.2.0/KORVEL.exe",
//    "sha256":"9f86d0…","boyut":4194304,"enDusukSurum":"1.0.0",
//    "sonGecerlilik":"2027-01-31T00:00:00Z","notlar":"Etiket yazdırma hızlandı."}
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace korvel {

struct GuncellemeBildirimi {
    std::string surum;
    std::string adres;
    std::string sha256;  // lower-case hexadecimal
    std::uint64_t boyut = 0;
    std::string enDusukSurum;
    std::string sonGecerlilik;             // as written
    std::int64_t sonGecerlilikSaniye = 0;  // the same in seconds since 1970-01-01 UTC
    std::string notlar;
};

// The manifest of a text; invalid, with the field that is missing or wrong, otherwise.
Result<GuncellemeBildirimi> bildirimOku(std::string_view metin);

// Seconds since 1970-01-01 UTC of "YYYY-MM-DDTHH:MM:SSZ"; nothing for any other text or an
// impossible date.
std::optional<std::int64_t> utcZamanOku(std::string_view metin);

}  // namespace korvel
