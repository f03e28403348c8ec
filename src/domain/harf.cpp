/*
 * Applies a one-to-one code point table to UTF-8 text. donustur decodes each code point with oku,
 * looks it up with esle and re-encodes the result with yaz. A byte that does not begin a valid
 * sequence is copied as it is. kucukHarf uses the lower-case table, and esitHarfDuyarsiz compares
 * both texts after mapping them through the folding table.
 */
#include "domain/harf.h"

#include <algorithm>

#include "domain/harf_tablosu.h"

namespace korvel {
namespace {

// This value lies above 0x10FFFF, so no decoded code point can equal it.
constexpr char32_t gecersiz = 0xFFFFFFFF;

// Decodes one code point at `i` and moves past it; an invalid sequence gives `gecersiz` and
// moves one byte.
char32_t oku(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int uzunluk = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
    if (uzunluk == 0 || i + uzunluk > s.size()) {
        ++i;
        return gecersiz;
    }
    // The lead byte keeps its low 7 - uzunluk bits. For two bytes the mask is 0x7F >> 2 = 0x1F, so
    // 0xC3 0xBC ("ü") gives 0x03, then (0x03 << 6) | 0x3C = 0xFC.
    char32_t cp = uzunluk == 1 ? c : c & (0x7F >> uzunluk);
    for (int k = 1; k < uzunluk; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return gecersiz;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static const char32_t enAz[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, values past U+10FFFF and surrogates all count as invalid, so every code
    // point that is re-encoded comes out in its shortest form.
    if (cp < enAz[uzunluk] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return gecersiz;
    }
    i += uzunluk;
    return cp;
}

void yaz(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// lower_bound needs the table sorted by kaynak; a code point that is not in the table maps to
// itself.
char32_t esle(const HarfEslemesi* tablo, std::size_t boy, char32_t cp) {
    const HarfEslemesi* son = tablo + boy;
    const HarfEslemesi* it = std::lower_bound(
        tablo, son, cp, [](const HarfEslemesi& e, char32_t c) { return e.kaynak < c; });
    return it != son && it->kaynak == cp ? it->hedef : cp;
}

std::string donustur(std::string_view metin, const HarfEslemesi* tablo, std::size_t boy) {
    std::string out;
    out.reserve(metin.size());
    std::size_t i = 0;
    while (i < metin.size()) {
        const std::size_t bas = i;
        const char32_t cp = oku(metin, i);
        if (cp == gecersiz) {
            out += metin[bas];
        } else {
            yaz(out, esle(tablo, boy, cp));
        }
    }
    return out;
}

}  // namespace

std::string kucukHarf(std::string_view metin) {
    return donustur(metin, basitKucukHarf, basitKucukHarfBoyu);
}

bool esitHarfDuyarsiz(std::string_view a, std::string_view b) {
    return donustur(a, basitKatlama, basitKatlamaBoyu) ==
           donustur(b, basitKatlama, basitKatlamaBoyu);
}

}  // namespace korvel
