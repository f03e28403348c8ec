// Signature checks with GnuTLS, the TLS library that the page engine's network layer loads.
#include <gnutls/abstract.h>
#include <gnutls/gnutls.h>

#include "platform/common/der_signature.h"
#include "platform/signature.h"

namespace korvel {
namespace {

// Wraps the bytes as a GnuTLS datum without copying, so the view must outlive every use of the
// datum; the const_cast only satisfies the non-const field type, and the calls below take the
// datum through a const pointer.
gnutls_datum_t datum(std::string_view bytes) {
    return {reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
            static_cast<unsigned>(bytes.size())};
}

// Owns one GnuTLS public key for the span of a single check; ready() tells whether init succeeded,
// and deinit runs only in that case.
class PublicKey {
public:
    PublicKey() { ready_ = gnutls_pubkey_init(&key_) == GNUTLS_E_SUCCESS; }
    ~PublicKey() {
        if (ready_) gnutls_pubkey_deinit(key_);
    }
    PublicKey(const PublicKey&) = delete;
    PublicKey& operator=(const PublicKey&) = delete;

    bool ready() const { return ready_; }
    gnutls_pubkey_t get() const { return key_; }

private:
    gnutls_pubkey_t key_ = nullptr;
    bool ready_ = false;
};

}  // namespace

// Gives true for a signature that verifies and false for one that does not or whose DER form
// signatureNumbersFromDer rejects. It gives an error when the key is not an uncompressed P-256
// point, or when GnuTLS cannot check this algorithm at all.
Result<bool> verifyP256Sha256(std::string_view publicPoint, std::string_view data,
                              std::string_view derSignature) {
    constexpr std::size_t kWidth = 32;
    // An uncompressed point is the 0x04 prefix followed by X and Y of 32 bytes each, 65 bytes in
    // all; any other length or prefix is refused before GnuTLS is asked.
    if (publicPoint.size() != 1 + 2 * kWidth || publicPoint[0] != 0x04) {
        return fail(ErrorKind::invalid, "açık anahtar P-256 noktası değil");
    }
    // A malformed signature counts as a failed check, not an error, and GnuTLS is never reached
    // for it.
    if (!signatureNumbersFromDer(derSignature, kWidth)) return false;

    PublicKey key;
    if (!key.ready()) return fail(ErrorKind::unavailable, "GnuTLS açık anahtar hazırlayamadı");
    // X and Y are the two halves after the prefix byte: bytes 1 to 32 and 33 to 64 of the point.
    const gnutls_datum_t x = datum(publicPoint.substr(1, kWidth));
    const gnutls_datum_t y = datum(publicPoint.substr(1 + kWidth, kWidth));
    if (gnutls_pubkey_import_ecc_raw(key.get(), GNUTLS_ECC_CURVE_SECP256R1, &x, &y) !=
        GNUTLS_E_SUCCESS) {
        return fail(ErrorKind::invalid, "açık anahtar P-256 noktası değil");
    }
    const gnutls_datum_t message = datum(data);
    const gnutls_datum_t signature = datum(derSignature);
    const int result =
        gnutls_pubkey_verify_data2(key.get(), GNUTLS_SIGN_ECDSA_SHA256, 0, &message, &signature);
    // GnuTLS reports a good signature with a non-negative value.
    if (result >= 0) return true;
    // Only these codes mean that this GnuTLS cannot check ECDSA with SHA-256 at all, so the caller
    // gets unavailable rather than a false verdict.
    if (result == GNUTLS_E_UNKNOWN_PK_ALGORITHM || result == GNUTLS_E_UNIMPLEMENTED_FEATURE ||
        result == GNUTLS_E_UNSUPPORTED_SIGNATURE_ALGORITHM) {
        return fail(ErrorKind::unavailable,
                    std::string("GnuTLS imzayı denetleyemedi: ") + gnutls_strerror(result));
    }
    return false;  // a signature that does not verify, whatever GnuTLS calls it
}

}  // namespace korvel
