/*
 * Checks the catalogue of hosted apps and local programs: exact key lookups, the size and address
 * pattern of both tables, the two icons each key needs, the display and file names, and the JSON
 * text the tables are written as. Every test reads the same static tables, so a changed entry
 * shows up here through its count, order or address.
 */
#include "domain/katalog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "domain/ayarlar.h"
#include "domain/klasorler.h"
#include "domain/yerel_programlar.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

// Keys match exactly, so an upper-case key misses. bul searches only the hosted apps and yerelBul
// only the local programs, so "pelta" is found by one and "dorun" by the other.
TEST(Katalog, LookupsMatchKeysByteForByte) {
    EXPECT_EQ(bul("DORUN"), nullptr);
    ASSERT_NE(bul("dorun"), nullptr);
    EXPECT_EQ(bul("dorun"), &uygulamalar.front());
    EXPECT_EQ(bul("pelta"), nullptr);
    ASSERT_NE(yerelBul("pelta"), nullptr);
    EXPECT_EQ(yerelBul("pelta")->ad, "PELTA");
    EXPECT_EQ(yerelBul("dorun"), nullptr);
    EXPECT_EQ(bul(""), nullptr);
}

TEST(Katalog, TablesHaveTheirShape) {
    ASSERT_EQ(uygulamalar.size(), 11u);
    ASSERT_EQ(yerelProgramlar.size(), 2u);
    const std::string domain(alanAdi);
    std::set<std::string> keys;
    for (const uygulama& u : uygulamalar) {
        keys.insert(u.anahtar);
        EXPECT_FALSE(u.aciklama.empty()) << u.anahtar;
        if (u.anahtar == "korvel") {
            EXPECT_EQ(u.adres, "https://" + domain + "/admin");
        } else {
            EXPECT_EQ(u.adres, "https://" + u.anahtar + "." + domain + "/");
        }
    }
    for (const uygulama& u : yerelProgramlar) {
        keys.insert(u.anahtar);
        EXPECT_EQ(u.adres, "");
        EXPECT_EQ(u.grup, "Program");
    }
    // 11 hosted apps plus 2 local programs give 13 distinct keys only if no key repeats, within a
    // table or across both.
    EXPECT_EQ(keys.size(), 13u);
    EXPECT_EQ(uygulamalar[6].ad, "SONDU-B2B");
    EXPECT_EQ(uygulamalar[10].grup, "Yönetim");
}

TEST(Katalog, EveryKeyHasItsIconsAndNothingElseIsInTheFolder) {
    std::size_t icons = 0;
    for (std::string_view name : varlikAdlari()) {
        if (name.substr(0, 6) == "simge/") ++icons;
    }
    // 26 is 13 keys times two icons, a .ico and a .png each, so any other file under simge/ breaks
    // the count.
    EXPECT_EQ(icons, 26u);
    for (const auto* table : {&uygulamalar, &yerelProgramlar}) {
        for (const uygulama& u : *table) {
            EXPECT_TRUE(varlikVar("simge/" + u.anahtar + ".ico")) << u.anahtar;
            EXPECT_TRUE(varlikVar("simge/" + u.anahtar + ".png")) << u.anahtar;
        }
    }
}

TEST(Katalog, DisplayNames) {
    EXPECT_EQ(tekilAd(*bul("dorun")), "DORUN");
    EXPECT_EQ(tekilAd(*bul("sondu")), "SONDU B2B");
    EXPECT_EQ(tekilAd(*bul("lms")), "ARVELO");
    EXPECT_EQ(tekilAd(*bul("korvel")), "KORVEL Yönetim");
    EXPECT_EQ(tekilAd(*yerelBul("olvin")), "OLVIN Kiosk");
    EXPECT_EQ(tekilAd(*yerelBul("pelta")), "PELTA");
}

// The catalogue's local programs are the table's entries, in its order; each row's page is one the
// build assembled and its shared documents are names of the data store.
TEST(Katalog, LocalProgramsComeFromTheirTable) {
    ASSERT_EQ(yerelProgramlar.size(), yerelProgramTablosu.size());
    for (std::size_t i = 0; i < yerelProgramlar.size(); ++i) {
        const yerelProgram& p = yerelProgramTablosu[i];
        EXPECT_EQ(jsonBicimi(yerelProgramlar[i]), jsonBicimi(p.giris));
        // The lookup must return the address of the table row's own entry, not an equal copy.
        EXPECT_EQ(yerelBul(p.giris.anahtar), &p.giris);
        EXPECT_EQ(yerelProgramBul(p.giris.anahtar), &p);
        EXPECT_FALSE(varlik(p.sayfa).empty()) << p.sayfa;
        for (std::string_view belge : p.ortakBelgeler) {
            EXPECT_TRUE(std::regex_match(std::string(belge), std::regex("[a-z0-9-]{1,40}")));
        }
    }
    const struct {
        const char* anahtar;
        const char* sayfa;
        bool yazdirir, kiosk;
    } beklenen[] = {{"pelta", "pages/pelta.html", true, false},
                    {"olvin", "pages/olvin.html", false, true}};
    for (const auto& b : beklenen) {
        const yerelProgram* p = yerelProgramBul(b.anahtar);
        ASSERT_NE(p, nullptr) << b.anahtar;
        EXPECT_EQ(p->sayfa, b.sayfa);
        EXPECT_EQ(p->pencere.yazdirir, b.yazdirir) << b.anahtar;
        EXPECT_EQ(p->pencere.kiosk, b.kiosk) << b.anahtar;
        EXPECT_EQ(p->pencere.genislik, 1366);
        EXPECT_EQ(p->pencere.yukseklik, 860);
    }
    // Upper case, a trailing space, the empty key and a hosted app's key all miss both lookups.
    for (const char* anahtar : {"PELTA", "olvin ", "", "dorun"}) {
        EXPECT_EQ(yerelProgramBul(anahtar), nullptr) << anahtar;
        EXPECT_EQ(yerelBul(anahtar), nullptr) << anahtar;
    }
}

TEST(Katalog, EditionFileName) {
    // Hyphens are dropped and the rest is upper-cased: "a-b-c" gives "ABC.exe".
    EXPECT_EQ(tekilDosya(uygulama{"a-b-c", "", "", "", ""}), "ABC.exe");
    EXPECT_EQ(tekilDosya(*bul("lms")), "LMS.exe");
}

TEST(Katalog, JsonForm) {
    EXPECT_EQ(jsonBicimi(yerelProgramlar[0]),
              "{\"anahtar\":\"pelta\",\"ad\":\"PELTA\",\"aciklama\":\"" +
                  yerelProgramlar[0].aciklama + "\",\"adres\":\"\",\"grup\":\"Program\"}");
    const uygulama zor{"x", "</script><b>&\"\\", "Çay\nşeker\t\x01", "", "İşletme"};
    EXPECT_EQ(jsonBicimi(zor),
              "{\"anahtar\":\"x\",\"ad\":\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026\\\"\\\\\","
              "\"aciklama\":\"Çay\\nşeker\\t\\u0001\",\"adres\":\"\",\"grup\":\"İşletme\"}");
    EXPECT_EQ(jsonBicimi(std::vector<uygulama>{}), "[]");

    // the list reads back as the table, in order; written compactly with its keys in order it is
    // the same text again
    const std::string liste = jsonBicimi(uygulamalar);
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(liste);
    // Matching the compact dump shows the list is written without spaces and with each entry's
    // keys in the order anahtar, ad, aciklama, adres, grup.
    EXPECT_EQ(parsed.dump(), liste);
    ASSERT_EQ(parsed.size(), uygulamalar.size());
    for (std::size_t i = 0; i < uygulamalar.size(); ++i) {
        EXPECT_EQ(parsed[i]["anahtar"], uygulamalar[i].anahtar);
        EXPECT_EQ(parsed[i]["aciklama"], uygulamalar[i].aciklama);
        EXPECT_EQ(parsed[i].size(), 5u);
    }
}

}  // namespace
}  // namespace korvel
