// The manifest's signature: ECDSA P-256 with SHA-256 over the manifest's exact bytes, published
// beside it as <key>.json.imza (the signature in DER, as `openssl dgst -sha256 -sign` writes it;
// tools/imzala makes it). The program carries two public keys as build settings, the current one
// and the next, so that the publisher can move to a new key without a build that refuses it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace korvel {

// The public key a build-setting text names: 130 hexadecimal digits of the key's uncompressed
// point ("04", then X and Y); nothing for any other text, the empty one included.
std::optional<std::string> acikAnahtarOku(std::string_view onaltilik);

// Accepted when the signature is valid over the manifest's bytes with one of the keys (as the
// build settings hold them; empty ones are skipped). Refused (invalid) with the reason when the
// program carries no key, the signature is missing, or it is valid with none of the keys (signed
// with another key, changed after signing, or no signature at all); unavailable when the system
// cannot check signatures.
Result<void> imzayiDenetle(std::string_view bildirim, std::string_view imza,
                           std::initializer_list<std::string_view> anahtarlar);

}  // namespace korvel
