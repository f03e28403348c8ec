#include "domain/harf.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(Harf, LowerCase) {
    EXPECT_EQ(kucukHarf("--UYGULAMA"), "--uygulama");
    EXPECT_EQ(kucukHarf("DORUN"), "dorun");
    EXPECT_EQ(kucukHarf("ÇĞÖŞÜ İI"), "çğöşü ii");
    EXPECT_EQ(kucukHarf("ΣΑΒ ЖЁ"), "σαβ жё");
    EXPECT_EQ(kucukHarf("A\xff"
                        "B\xc3"),
              "a\xff"
              "b\xc3");  // invalid bytes stay
}

TEST(Harf, SimpleCaseFolding) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"--KALDIR", "--kaldir", true},
        {"--Kaldir", "--kaldir", true},
        {"--KALDİR", "--kaldir", false},  // İ folds to nothing simpler
        {"--kaldır", "--kaldir", false},  // ı is its own letter
        {"C:\\USERS\\ÇAĞLA\\PROGRAMS", "c:\\users\\çağla\\programs", true},
        {"STRASSE", "straße", false},  // no full folding
        {"ſ", "s", true},              // long s folds to s
        {"Ω", "ω", true},
        {"ПРИВЕТ", "привет", true},
        {"", "", true},
        {"a", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(esitHarfDuyarsiz(c.a, c.b), c.equal) << c.a;
}

}  // namespace
}  // namespace korvel
