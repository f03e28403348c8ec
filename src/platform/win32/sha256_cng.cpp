/*
 * Computes SHA-256 with a single CNG call for each input. The 32 digest bytes then become
 * lowercase hexadecimal text, to compare with published digests.
 */
#include <windows.h>
// after windows.h, whose types it uses
#include <bcrypt.h>

#include "platform/sha256.h"
#include "platform/win32/sha256_cng.h"

namespace korvel {

std::optional<std::string> win32::sha256Digest(std::string_view bytes) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        return std::nullopt;
    }
    // A SHA-256 digest is 32 bytes, so BCryptHash fills this exact buffer.
    std::string digest(32, '\0');
    const bool done = BCRYPT_SUCCESS(
        BCryptHash(algorithm, nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                   static_cast<ULONG>(bytes.size()), reinterpret_cast<PUCHAR>(digest.data()),
                   static_cast<ULONG>(digest.size())));
    // Closed before the result is checked, so the provider is released on failure too.
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!done) return std::nullopt;
    return digest;
}

std::string sha256Hex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    const std::optional<std::string> digest = win32::sha256Digest(bytes);
    if (!digest) return {};  // matches no published digest
    std::string hex;
    // Two digits per byte, high half first: byte 0xa5 gives "a5", so a digest becomes 64
    // characters.
    for (const char c : *digest) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

}  // namespace korvel
