// Documents that tell by themselves whether they are whole: each is made from a writer's letter
// and a sequence number, so a reader can make it again and compare byte for byte.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace korvel {

struct BelgeKimligi {
    char yazar;
    long sira;
};

// A JSON document of a few kilobytes whose length changes with the number, so that a torn or
// mixed write shows as a different text.
inline std::string depoBelgesi(char yazar, long sira) {
    std::string metin = "{\"yazar\":\"";
    metin += yazar;
    metin += "\",\"sira\":" + std::to_string(sira) + ",\"dolgu\":\"";
    metin.append(1000 + static_cast<std::size_t>(sira % 3001), static_cast<char>('a' + sira % 26));
    metin += "\"}";
    return metin;
}

// Which document this text is, when it is exactly one that depoBelgesi makes.
inline std::optional<BelgeKimligi> belgeKimligi(const std::string& metin) {
    char yazar = 0;
    long sira = -1;
    if (std::sscanf(metin.c_str(), "{\"yazar\":\"%c\",\"sira\":%ld,", &yazar, &sira) != 2) {
        return std::nullopt;
    }
    if (metin != depoBelgesi(yazar, sira)) return std::nullopt;
    return BelgeKimligi{yazar, sira};
}

}  // namespace korvel
