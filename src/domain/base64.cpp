/*
 * Encodes bytes as Base64: each full group of three bytes becomes four alphabet characters, and a
 * final group of one or two bytes is padded with '=' to four characters. An empty input gives an
 * empty string.
 */
#include "domain/base64.h"

namespace korvel {

std::string base64(std::string_view bytes) {
    static constexpr char alfabe[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alfabe[v >> 18];
        out += alfabe[(v >> 12) & 63];
        out += alfabe[(v >> 6) & 63];
        out += alfabe[v & 63];
    }
    // One leftover byte "M" (0x4D) gives v = 0x4D0000, whose indexes 19 and 16 give "TQ", followed
    // by "==".
    if (const std::size_t kalan = bytes.size() - i; kalan > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (kalan == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alfabe[v >> 18];
        out += alfabe[(v >> 12) & 63];
        out += kalan == 2 ? alfabe[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace korvel
