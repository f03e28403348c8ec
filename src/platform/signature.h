// Checking what the program's publisher signed, with the system's own cryptography (Linux: the
// TLS library the page engine already loads; Windows: the system's cryptography API). Nothing
// here computes a signature itself.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace korvel {

// Whether `derSignature` (an ECDSA signature as DER: a sequence of the two integers r and s, as
// openssl writes it) is a valid ECDSA signature with SHA-256 over `data` by the P-256 public key
// `publicPoint` (its uncompressed point: the byte 0x04, then X and Y, 32 bytes each). A signature
// that is not strict DER, or whose numbers do not fit the curve, is false. invalid when the key
// is not a point of that form or not on the curve; unavailable when the system cannot check.
Result<bool> verifyP256Sha256(std::string_view publicPoint, std::string_view data,
                              std::string_view derSignature);

}  // namespace korvel
