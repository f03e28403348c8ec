/*
 * Checks an update manifest's signature against the public keys the build carries. Each key text
 * is read from hexadecimal into the raw bytes of its point, and the keys that read are tried one
 * after another with the platform's P-256 verifier. The first key that accepts the signature ends
 * the check. A key text that does not read is left out, so an empty build setting never counts as
 * a key.
 */
#include "update/imza.h"

#include <vector>

#include "platform/signature.h"

namespace korvel {
namespace {

// Value of one hexadecimal digit in either case, or -1 for any other character so that the caller
// refuses the whole text.
int onaltilikDeger(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> acikAnahtarOku(std::string_view onaltilik) {
    // The length test comes first, so the pair loop always sees an even count and i + 1 stays
    // inside the text.
    if (onaltilik.size() != 130 || !onaltilik.starts_with("04")) return std::nullopt;
    std::string nokta;
    for (std::size_t i = 0; i < onaltilik.size(); i += 2) {
        const int ust = onaltilikDeger(onaltilik[i]), alt = onaltilikDeger(onaltilik[i + 1]);
        if (ust < 0 || alt < 0) return std::nullopt;
        // Two digits make one byte ("7f" gives 7 * 16 + 15 = 127), so 130 digits give a 65-byte
        // point.
        nokta += static_cast<char>(ust * 16 + alt);
    }
    return nokta;
}

Result<void> imzayiDenetle(std::string_view bildirim, std::string_view imza,
                           std::initializer_list<std::string_view> anahtarlar) {
    std::vector<std::string> noktalar;
    for (std::string_view anahtar : anahtarlar) {
        if (auto nokta = acikAnahtarOku(anahtar)) noktalar.push_back(std::move(*nokta));
    }
    if (noktalar.empty()) {
        return fail(ErrorKind::invalid, "bu programda güncelleme imza anahtarı yok");
    }
    if (imza.empty()) return fail(ErrorKind::invalid, "güncelleme bildiriminin imzası yok");
    for (const std::string& nokta : noktalar) {
        Result<bool> gecerli = verifyP256Sha256(nokta, bildirim, imza);
        // A verifier error ends the check at once and keeps its kind; only a plain false goes on
        // to the next key.
        if (!gecerli) {
            return fail(gecerli.error().kind, "imza denetlenemedi: " + gecerli.error().message);
        }
        if (*gecerli) return {};
    }
    return fail(ErrorKind::invalid,
                "güncelleme bildiriminin imzası geçersiz: bu programın taşıdığı anahtarlarla "
                "atılmamış ya da bildirim imzalandıktan sonra değişmiş");
}

}  // namespace korvel
