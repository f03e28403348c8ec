/*
 * Checks sayfaBirlestir, which replaces a page's external script and stylesheet tags with the text
 * a reader function returns and fills {{NAME}} placeholders from a value table. On any problem it
 * returns an empty page with the message in hata. The test reader parca serves a fixed set of
 * pieces. Unknown names give nullopt, which the merger reports as unreadable.
 */
#include "birlestir.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The pieces a test page may name.
std::optional<std::string> parca(std::string_view ad) {
    if (ad == "parcalar/k.js") return "var KV = 1;";
    if (ad == "parcalar/k.css") return "body { color: red; }";
    // An empty piece is a valid piece, distinct from a missing one.
    if (ad == "bos.js") return "";
    if (ad == "kapanis.js") return "x = '</SCRIPT>';";
    if (ad == "kapanis.css") return "/* </style> */";
    return std::nullopt;
}

// BOS maps to the empty string, so {{BOS}} vanishes entirely. Names absent from the table, such as
// VERI, stay untouched.
const Degerler kDegerler = {{"ALAN_ADI", "korvel.test"}, {"BOS", ""}};

TEST(SayfaBirlestir, InsertsPiecesAndValues) {
    struct Satir {
        std::string_view sayfa, beklenen;
    };
    const Satir satirlar[] = {
        {"", ""},
        {"<p>düz</p>", "<p>düz</p>"},
        {"a<script src=\"parcalar/k.js\"></script>b", "a<script>var KV = 1;</script>b"},
        {"<link rel=\"stylesheet\" href=\"parcalar/k.css\">\n<style>p{}</style>",
         "<style>body { color: red; }</style>\n<style>p{}</style>"},
        {"<script src=\"bos.js\"></script><script src=\"bos.js\"></script>",
         "<script></script><script></script>"},
        // inline scripts and styles are the page's own
        {"<script>\nlet a = 1 < 2;\n</script>", "<script>\nlet a = 1 < 2;\n</script>"},
        {"<scripts><linker>", "<scripts><linker>"},
        {"<SCRIPT SRC=\"bos.js\"></SCRIPT>", "<script></script>"},
        {"var alan = '{{ALAN_ADI}}', b = '{{ALAN_ADI}}{{BOS}}';",
         "var alan = 'korvel.test', b = 'korvel.test';"},
        // a script's piece inside a script: the piece itself
        {"var f = /*@parca \"parcalar/k.js\"*/, g;", "var f = var KV = 1;, g;"},
        {"x = /*@parca \"kapanis.js\"*/", "x = x = '</SCRIPT>';"},
        {"/* parca \"bos.js\" */", "/* parca \"bos.js\" */"},
        // left for the program to fill in at run time
        {"{{VERI}} {{ALAN_ADI} {{ {}}", "{{VERI}} {{ALAN_ADI} {{ {}}"},
    };
    for (const Satir& s : satirlar) {
        const Birlesim b = sayfaBirlestir(s.sayfa, parca, kDegerler);
        // Each of these cases must merge with no error at all.
        EXPECT_EQ(b.hata, "") << s.sayfa;
        EXPECT_EQ(b.sayfa, s.beklenen) << s.sayfa;
    }
}

// Inserted text is not scanned again, so placeholders and tags inside a piece are kept verbatim.
// This is also why the unknown yok.js named inside dis.css causes no error.
TEST(SayfaBirlestir, InsertedTextIsNotReadAgain) {
    const ParcaOku icIce = [](std::string_view ad) -> std::optional<std::string> {
        if (ad == "dis.css") return "/* {{ALAN_ADI}} <script src=\"yok.js\"></script> */";
        return std::nullopt;
    };
    const Birlesim b =
        sayfaBirlestir("<link rel=\"stylesheet\" href=\"dis.css\">", icIce, kDegerler);
    EXPECT_EQ(b.hata, "");
    EXPECT_EQ(b.sayfa, "<style>/* {{ALAN_ADI}} <script src=\"yok.js\"></script> */</style>");
}

TEST(SayfaBirlestir, RefusesWhatWouldBreakThePage) {
    struct Satir {
        std::string_view sayfa, hata;
    };
    // Refusals cover an unreadable piece and a piece holding its closing tag. They also cover a
    // script tag with an extra attribute or a type, a link whose rel is not stylesheet, an
    // unterminated tag, and a marker whose name is unquoted. The message quotes the offending tag
    // as written.
    const Satir satirlar[] = {
        {"<script src=\"yok.js\"></script>", "yok.js okunamadı"},
        {"<link rel=\"stylesheet\" href=\"yok.css\">", "yok.css okunamadı"},
        {"<script src=\"kapanis.js\"></script>", "kapanis.js içinde </script var"},
        {"<link rel=\"stylesheet\" href=\"kapanis.css\">", "kapanis.css içinde </style var"},
        {"<script src=\"bos.js\" defer></script>",
         "birleştirilemeyen etiket: <script src=\"bos.js\" defer></script>"},
        {"<script type=\"module\">\nx\n</script>",
         "birleştirilemeyen etiket: <script type=\"module\">"},
        {"<link rel=\"icon\" href=\"a.png\">",
         "birleştirilemeyen etiket: <link rel=\"icon\" href=\"a.png\">"},
        {"<script src=\"bos.js", "birleştirilemeyen etiket: <script src=\"bos.js"},
        {"/*@parca \"yok.js\"*/", "yok.js okunamadı"},
        {"/*@parca bos.js*/", "birleştirilemeyen etiket: /*@parca bos.js*/"},
    };
    for (const Satir& s : satirlar) {
        const Birlesim b = sayfaBirlestir(s.sayfa, parca, kDegerler);
        EXPECT_EQ(b.hata, s.hata) << s.sayfa;
        // No partial page is returned alongside an error.
        EXPECT_EQ(b.sayfa, "") << s.sayfa;
    }
}

}  // namespace
}  // namespace korvel
