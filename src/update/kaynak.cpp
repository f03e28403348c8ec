/*
 * Builds the addresses the update check uses and decides which download addresses it may follow.
 * The manifest lives under the suite's https domain unless a test server takes its place; that
 * server is read from the environment variable's value and checked first.
 */
#include "update/kaynak.h"

#include "webview/suite_address.h"

namespace korvel {

Result<std::string> denemeKaynagiOku(std::string_view deger) {
    constexpr std::string_view bas = "http://127.0.0.1:";
    // One error serves every refusal below, naming the variable and the value it held.
    const Error hata =
        fail(ErrorKind::invalid,
             std::string(kDenemeKaynagiDegiskeni) +
                 " yalnızca http://127.0.0.1:<port>/ olabilir: " + std::string(deger));
    if (!deger.starts_with(bas) || !deger.ends_with('/')) return hata;
    const std::string_view port = deger.substr(bas.size(), deger.size() - bas.size() - 1);
    // At most five digits keeps the number far inside unsigned before the range test; a leading
    // zero is refused, and so is port 0.
    if (port.empty() || port.size() > 5 || port[0] == '0') return hata;
    unsigned sayi = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return hata;
        sayi = sayi * 10 + static_cast<unsigned>(c - '0');
    }
    if (sayi > 65535) return hata;
    return std::string(deger);
}

std::string bildirimAdresi(std::string_view alanAdi, std::string_view anahtar,
                           std::string_view denemeKaynagi) {
    const std::string kok = denemeKaynagi.empty() ? "https://" + std::string(alanAdi) + "/"
                                                  : std::string(denemeKaynagi);
    return kok + "masaustu/guncelleme/" + std::string(anahtar) + ".json";
}

bool indirmeAdresiUygun(std::string_view adres, std::string_view alanAdi,
                        std::string_view denemeKaynagi) {
    if (denemeKaynagi.empty()) return isSuiteAddress(adres, alanAdi);
    // below the test server: its exact origin, then a path with no space or backslash that the
    // address rule reads as a web address
    return adres.starts_with(denemeKaynagi) &&
           adres.find_first_of(" \\") == std::string_view::npos &&
           judgeAddress(adres, "").kind == AddressKind::outside;
}

}  // namespace korvel
