/*
 * Hashes a byte string with GLib's checksum routine and returns the SHA-256 digest as lowercase
 * hexadecimal text.
 */
#include <glib.h>

#include "platform/sha256.h"

namespace korvel {

std::string sha256Hex(std::string_view bytes) {
    gchar* hex = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out(hex);
    g_free(hex);
    return out;
}

}  // namespace korvel
