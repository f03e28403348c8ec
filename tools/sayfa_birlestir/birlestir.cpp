/*
 * Assembles a page in one forward pass over its text. At each position it expands a piece-naming
 * tag, substitutes a known {{KEY}}, or copies one character. etiketBasi decides whether a tag
 * starts there. etiketiBirlestir matches that tag against the forms in kEtiketler, reads the piece
 * through the caller's ParcaOku and appends it. Every prefix test goes through basliyor, which
 * ignores ASCII case. The first failure stops assembly and returns an empty page with the error
 * text.
 */
#include "birlestir.h"

#include <algorithm>
#include <cctype>

namespace korvel {
namespace {

struct Etiket {
    std::string_view bas;  // up to the piece's name
    std::string_view son;  // after the piece's name
    std::string_view oge;  // the element the piece goes into; none: the piece itself
};

constexpr Etiket kEtiketler[] = {
    {"<script src=\"", "\"></script>", "script"},
    {"<link rel=\"stylesheet\" href=\"", "\">", "style"},
    {"/*@parca \"", "\"*/", ""},
};

bool basliyor(std::string_view metin, std::size_t yer, std::string_view onek) {
    // Callers keep yer below the size, so this subtraction cannot wrap. For example, 5-byte text
    // at yer 3 has room for 2 bytes, so a 3-byte prefix is rejected.
    if (metin.size() - yer < onek.size()) return false;
    return std::equal(onek.begin(), onek.end(), metin.begin() + static_cast<std::ptrdiff_t>(yer),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool iceriyor(std::string_view metin, std::string_view aranan) {
    for (std::size_t yer = 0; yer < metin.size(); ++yer) {
        if (basliyor(metin, yer, aranan)) return true;
    }
    return false;
}

// "<script" or "<link" with attributes, or a script's "/*@parca": a tag that names a piece.
bool etiketBasi(std::string_view metin, std::size_t yer) {
    if (basliyor(metin, yer, "/*@parca ")) return true;
    // Apart from the comment form, only '<' can start a tag, so ordinary characters skip the two
    // prefix tests below.
    if (metin[yer] != '<') return false;
    for (std::string_view ad : {"<script", "<link"}) {
        const std::size_t sonra = yer + ad.size();
        // Whitespace must follow the name, so "<scripts", "<linked", a bare "<script>" and a name
        // at the very end of the text are all copied as plain text.
        if (basliyor(metin, yer, ad) && sonra < metin.size() &&
            std::isspace(static_cast<unsigned char>(metin[sonra]))) {
            return true;
        }
    }
    return false;
}

// A tag that starts at `yer`: inserts its piece into `out` and gives the length of the tag.
// Zero with `hata` set when the tag cannot be assembled.
std::size_t etiketiBirlestir(std::string_view metin, std::size_t yer, const ParcaOku& parca,
                             std::string& out, std::string& hata) {
    for (const Etiket& e : kEtiketler) {
        if (!basliyor(metin, yer, e.bas)) continue;
        const std::size_t adBas = yer + e.bas.size();
        const std::size_t adSon = metin.find('"', adBas);
        // The name ends at the first double quote. If this form's ending does not follow that
        // quote, the loop breaks to the error below rather than trying the remaining forms.
        if (adSon == std::string_view::npos || !basliyor(metin, adSon, e.son)) break;
        const std::string_view ad = metin.substr(adBas, adSon - adBas);
        const std::optional<std::string> icerik = parca(ad);
        if (!icerik) {
            hata = std::string(ad) + " okunamadı";
            return 0;
        }
        if (e.oge.empty()) {
            out += *icerik;
            return adSon + e.son.size() - yer;
        }
        const std::string kapanis = "</" + std::string(e.oge);
        // The search ignores case, so a piece holding "</SCRIPT" is rejected just as "</script"
        // is.
        if (iceriyor(*icerik, kapanis)) {
            hata = std::string(ad) + " içinde " + kapanis + " var";
            return 0;
        }
        out += '<';
        out += e.oge;
        out += '>';
        out += *icerik;
        out += kapanis;
        out += '>';
        return adSon + e.son.size() - yer;
    }
    // The error quotes the rest of the line. With no newline, npos - yer makes substr take the
    // rest of the text.
    const std::size_t satirSonu = metin.find('\n', yer);
    hata = "birleştirilemeyen etiket: " + std::string(metin.substr(yer, satirSonu - yer));
    return 0;
}

}  // namespace

Birlesim sayfaBirlestir(std::string_view metin, const ParcaOku& parca, const Degerler& degerler) {
    Birlesim b;
    std::string& out = b.sayfa;
    out.reserve(metin.size());
    std::size_t yer = 0;
    while (yer < metin.size()) {
        if (etiketBasi(metin, yer)) {
            const std::size_t uzunluk = etiketiBirlestir(metin, yer, parca, out, b.hata);
            // Returning {{}, b.hata} discards what was already appended, so a failed page never
            // yields partial output.
            if (uzunluk == 0) return {{}, b.hata};
            yer += uzunluk;
            continue;
        }
        if (basliyor(metin, yer, "{{")) {
            const std::size_t son = metin.find("}}", yer + 2);
            if (son != std::string_view::npos) {
                // The key is exactly the text between the braces, spaces included: "{{ A }}" looks
                // up " A ". A missing key, or a "{{" with no "}}", falls through and is copied
                // character by character.
                if (auto d = degerler.find(metin.substr(yer + 2, son - yer - 2));
                    d != degerler.end()) {
                    out += d->second;
                    yer = son + 2;
                    continue;
                }
            }
        }
        out += metin[yer++];
    }
    return b;
}

}  // namespace korvel
