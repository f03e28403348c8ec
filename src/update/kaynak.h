// Where a program asks for its update manifest: the suite's server, or for tests a local server
// that an environment variable names.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace korvel {

// Environment variable that points the check at a local test server.
inline constexpr std::string_view kDenemeKaynagiDegiskeni = "KORVEL_GUNCELLEME_KAYNAGI";

// The test server a value of that variable names: exactly "http://127.0.0.1:<port>/" with a port
// from 1 to 65535 written without leading zeros; invalid, with the reason, for anything else.
Result<std::string> denemeKaynagiOku(std::string_view deger);

// The manifest's address for a program key: https://<domain>/masaustu/guncelleme/<key>.json, or
// the same path under the test server when one is given.
std::string bildirimAdresi(std::string_view alanAdi, std::string_view anahtar,
                           std::string_view denemeKaynagi);

// The signature's address beside a manifest's.
inline std::string imzaAdresi(std::string_view bildirimAdresi) {
    return std::string(bildirimAdresi) + ".imza";
}

// Whether an address may be downloaded from: https on the suite's domain or one of its
// sub-domains; under a test server, only addresses below that server.
bool indirmeAdresiUygun(std::string_view adres, std::string_view alanAdi,
                        std::string_view denemeKaynagi);

}  // namespace korvel
