// Signature checks with the system's cryptography API (CNG): SHA-256 of the data, then the
// ECDSA check of the P-256 key, which takes the signature's two numbers side by side.
#include <windows.h>
// after windows.h, whose types it uses
#include <bcrypt.h>

#include <string>

#include "platform/common/der_signature.h"
#include "platform/signature.h"
#include "platform/win32/sha256_cng.h"

namespace korvel {
namespace {

PUCHAR bytes(std::string_view text) {
    return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

class Algorithm {
public:
    explicit Algorithm(LPCWSTR name) {
        ready_ = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&handle_, name, nullptr, 0));
    }
    ~Algorithm() {
        if (ready_) BCryptCloseAlgorithmProvider(handle_, 0);
    }
    Algorithm(const Algorithm&) = delete;
    Algorithm& operator=(const Algorithm&) = delete;

    bool ready() const { return ready_; }
    BCRYPT_ALG_HANDLE get() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
    bool ready_ = false;
};

class Key {
public:
    ~Key() {
        if (handle_ != nullptr) BCryptDestroyKey(handle_);
    }
    BCRYPT_KEY_HANDLE* out() { return &handle_; }
    BCRYPT_KEY_HANDLE get() const { return handle_; }

private:
    BCRYPT_KEY_HANDLE handle_ = nullptr;
};

}  // namespace

Result<bool> verifyP256Sha256(std::string_view publicPoint, std::string_view data,
                              std::string_view derSignature) {
    constexpr std::size_t kWidth = 32;
    if (publicPoint.size() != 1 + 2 * kWidth || publicPoint[0] != 0x04) {
        return fail(ErrorKind::invalid, "açık anahtar P-256 noktası değil");
    }
    const std::optional<std::string> numbers = signatureNumbersFromDer(derSignature, kWidth);
    if (!numbers) return false;

    Algorithm ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
    if (!ecdsa.ready()) {
        return fail(ErrorKind::unavailable, "sistemin şifreleme arayüzü ECDSA P-256 sunmuyor");
    }
    std::optional<std::string> digest = win32::sha256Digest(data);
    if (!digest) {
        return fail(ErrorKind::unavailable, "sistemin şifreleme arayüzü SHA-256 hesaplayamadı");
    }

    // BCRYPT_ECCKEY_BLOB: the magic of a P-256 public key and the width, then X and Y
    std::string blob(sizeof(BCRYPT_ECCKEY_BLOB), '\0');
    const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(kWidth)};
    blob.replace(0, sizeof header, reinterpret_cast<const char*>(&header), sizeof header);
    blob += publicPoint.substr(1);
    Key key;
    if (!BCRYPT_SUCCESS(BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, key.out(),
                                            bytes(blob), static_cast<ULONG>(blob.size()), 0))) {
        return fail(ErrorKind::invalid, "açık anahtar P-256 noktası değil");
    }
    const NTSTATUS status = BCryptVerifySignature(
        key.get(), nullptr, bytes(*digest), static_cast<ULONG>(digest->size()), bytes(*numbers),
        static_cast<ULONG>(numbers->size()), 0);
    // STATUS_INVALID_SIGNATURE, or any other refusal of the numbers: no valid signature
    return BCRYPT_SUCCESS(status);
}

}  // namespace korvel
