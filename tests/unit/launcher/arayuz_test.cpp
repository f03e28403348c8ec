/*
 * Tests the parts the launcher page is built from: base64 encoding, one-pass placeholder filling,
 * the icon map, and the page made from the "pages/arayuz.html" template with the catalogue and
 * icons written in. Two helpers read the built page back. kacKez counts a piece of text in it, and
 * degisken takes out the value given to a script variable. The page tests check that the finished
 * page's script still parses back to the same catalogue, and that markup in catalogue texts cannot
 * close the page's script element.
 */
#include "launcher/arayuz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "domain/base64.h"
#include "launcher/sablon.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

// Both texts are taken by value, so lowering them leaves the caller's strings unchanged. tolower
// only folds ASCII letters. Searching again from yer + 1 counts overlapping matches, so "aa" is
// found twice in "aaa".
std::size_t kacKez(std::string metin, std::string aranan) {
    auto kucult = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
    };
    kucult(metin);
    kucult(aranan);
    std::size_t n = 0;
    for (auto yer = metin.find(aranan); yer != std::string::npos; yer = metin.find(aranan, yer + 1))
        ++n;
    return n;
}

// The text a page script variable is given: from "var <ad> = " to the end of its line.
std::string degisken(const std::string& sayfa, const std::string& ad) {
    const std::string bas = "var " + ad + " = ";
    const auto yer = sayfa.find(bas);
    // With no such variable the result is "". If no ";\n" follows, son is npos and substr clamps
    // the length, giving the rest of the page.
    if (yer == std::string::npos) return "";
    const auto son = sayfa.find(";\n", yer);
    return sayfa.substr(yer + bas.size(), son - yer - bas.size());
}

// Every 3 input bytes become 4 characters. One leftover byte gives two characters and "==", and
// two leftover bytes give three and "=". The last two cases produce '/' and '+', the characters
// past the letters and digits.
TEST(Base64, StandardAlphabetWithPadding) {
    const struct {
        std::string_view girdi;
        const char* cikti;
    } durumlar[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string_view("\xff\xfe\xfd\x00\x3e\x3f", 6), "//79AD4/"},
        {std::string_view("\xfb\xef", 2), "++8="},
    };
    for (const auto& d : durumlar) EXPECT_EQ(base64(d.girdi), d.cikti) << d.girdi;
}

// Text that was put in is never scanned again, so "{{A}}" becomes "x{{B}}" and stays so. In
// "{{{A}}}" the match starts at the second brace, and an unclosed "{{A" is left as it is.
TEST(Sablon, OnePassEveryOccurrenceNothingScannedTwice) {
    const std::vector<YerTutucu> yerler = {
        {"{{A}}", "x{{B}}"}, {"{{B}}", "{{A}}"}, {"{{AB}}", "!"}};
    const struct {
        const char* sablon;
        const char* sonuc;
    } durumlar[] = {
        {"", ""},
        {"yok", "yok"},
        {"{{A}}", "x{{B}}"},
        {"{{A}}{{B}}{{A}}", "x{{B}}{{A}}x{{B}}"},
        {"{{{A}}}", "{x{{B}}}"},
        {"{{AB}}", "!"},
        {"{{A", "{{A"},
        {"a{{B}}b{{B}}", "a{{A}}b{{A}}"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(sablonDoldur(d.sablon, yerler), d.sonuc) << d.sablon;
    // At the same position the first listed placeholder is tried first: "{{A" matches, and the
    // "}}" after it is kept.
    EXPECT_EQ(sablonDoldur("{{A}}", {{"{{A", "1"}, {"{{A}}", "2"}}),
              "1}}");  // the first listed wins
    // An empty placeholder never matches, so the text comes back unchanged.
    EXPECT_EQ(sablonDoldur("ab", {{"", "x"}}), "ab");
}

TEST(BaslaticiSayfasi, IconMapInCatalogueOrder) {
    std::vector<uygulama> liste = uygulamalar;
    // An entry whose key has no icon asset, to show what such an entry is given.
    liste.push_back({"resimsiz", "R", "", "", "G"});
    // ordered_json keeps the keys in the order they were written, which lets the loop walk them
    // next to the list.
    const auto harita = nlohmann::ordered_json::parse(simgeHaritasi(liste));
    ASSERT_EQ(harita.size(), liste.size());
    auto alan = harita.begin();
    for (const uygulama& u : liste) {
        EXPECT_EQ(alan.key(), u.anahtar);
        EXPECT_EQ(alan.value(),
                  "data:image/png;base64," + base64(varlik("simge/" + u.anahtar + ".png")));
        ++alan;
    }
    // Checks that at least one real icon asset exists, so the comparisons above cover an actual
    // image and not only empty data.
    EXPECT_TRUE(varlikVar("simge/dorun.png"));
    // Without an icon the value is the bare data-URI prefix, with nothing after the comma.
    EXPECT_EQ(harita["resimsiz"], "data:image/png;base64,");
}

TEST(BaslaticiSayfasi, CatalogueAndIconsInPlaceOfThePlaceholders) {
    const std::string sablon(varlik("pages/arayuz.html"));
    ASSERT_NE(sablon.find("var U = {{UYGULAMALAR}};\n"), std::string::npos);
    ASSERT_NE(sablon.find("var S = {{SIMGELER}};\n"), std::string::npos);

    const std::string sayfa = baslaticiSayfasi();
    for (const char* yer : {"{{UYGULAMALAR}}", "{{SIMGELER}}", "{{SURUM}}"}) {
        EXPECT_EQ(sayfa.find(yer), std::string::npos) << yer;
    }
    EXPECT_EQ(degisken(sayfa, "U"), jsonBicimi(uygulamalar));
    EXPECT_EQ(degisken(sayfa, "S"), simgeHaritasi(uygulamalar));
    // 15 and 12 are the lengths of "{{UYGULAMALAR}}" and "{{SIMGELER}}". The two filled-in values
    // therefore account for the whole change in size.
    EXPECT_EQ(sayfa.size(),
              sablon.size() - 15 - 12 + degisken(sayfa, "U").size() + degisken(sayfa, "S").size());
}

TEST(BaslaticiSayfasi, MarkupInTheCatalogueStaysTextOfTheScript) {
    // The first entry puts script-closing tags in mixed case, a comment opener, & and double
    // quotes into the texts. The second uses the placeholder names as its key and name.
    const std::vector<uygulama> liste = {
        {"lms", "A</SCRIPT>", "eğitim </script><script>alert(1)</script> & <!-- sınav",
         "https://x/?a=1&b=2", "Grup \"1\""},
        {"{{SIMGELER}}", "{{UYGULAMALAR}}", "", "", ""},
    };
    const std::string sablon(varlik("pages/arayuz.html"));
    const std::string sayfa = baslaticiSayfasi(liste);
    // the page's own script element is the only one, and it ends where the template ends it
    EXPECT_EQ(kacKez(sayfa, "</script"), kacKez(sablon, "</script"));
    EXPECT_EQ(kacKez(sayfa, "<!--"), kacKez(sablon, "<!--"));
    const std::string u = degisken(sayfa, "U");
    EXPECT_NE(u.find("\\u003c/script\\u003e"), std::string::npos);
    EXPECT_NE(u.find("\\u0026"), std::string::npos);
    // the variable's text is JSON that gives the catalogue back
    const auto geri = nlohmann::json::parse(u);
    ASSERT_EQ(geri.size(), liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        EXPECT_EQ(geri[i]["anahtar"], liste[i].anahtar);
        EXPECT_EQ(geri[i]["ad"], liste[i].ad);
        EXPECT_EQ(geri[i]["aciklama"], liste[i].aciklama);
        EXPECT_EQ(geri[i]["adres"], liste[i].adres);
        EXPECT_EQ(geri[i]["grup"], liste[i].grup);
    }
    // placeholders inside filled-in text are not filled again
    EXPECT_NE(u.find("{{UYGULAMALAR}}"), std::string::npos);
    // The S variable also parses as JSON, and its first key is the catalogue's first key, "lms".
    EXPECT_EQ(nlohmann::json::parse(degisken(sayfa, "S")).begin().key(), "lms");
}

}  // namespace
}  // namespace korvel
