/*
 * Tests the per-program record of the highest version installed, a JSON file in a temporary user's
 * folders. Reading an absent record gives an empty string, and saving keeps whichever of the
 * stored and given versions is higher by version order.
 */
#include "update/en_yuksek_surum.h"

#include <gtest/gtest.h>

#include "domain/klasorler.h"
#include "gecici_kullanici.h"

namespace korvel {
namespace {

TEST(EnYuksekSurum, OnlyEverGoesUpAndAnUnreadableRecordIsLeftAsItIs) {
    GeciciKullanici s;
    Result<std::string> okunan = enYuksekSurumOku(s, "pelta");
    ASSERT_TRUE(okunan);
    EXPECT_EQ(*okunan, "");

    // Saving 1.1.9 or 1.2 after 1.2.0 leaves 1.2.0 in place, and 1.10.0 rises above 1.2.0 because
    // parts compare as numbers.
    const std::pair<const char*, const char*> adimlar[] = {{"1.1.0", "1.1.0"},
                                                           {"1.2.0", "1.2.0"},
                                                           {"1.1.9", "1.2.0"},
                                                           {"1.2", "1.2.0"},
                                                           {"1.10.0", "1.10.0"}};
    for (const auto& [kaydedilen, beklenen] : adimlar) {
        ASSERT_TRUE(enYuksekSurumKaydet(s, "pelta", kaydedilen)) << kaydedilen;
        okunan = enYuksekSurumOku(s, "pelta");
        ASSERT_TRUE(okunan) << okunan.error().message;
        EXPECT_EQ(*okunan, beklenen) << kaydedilen;
    }
    EXPECT_EQ(*s.readFile(enYuksekSurumYolu(s, "pelta")), R"({"enYuksekSurum":"1.10.0"})");
    EXPECT_EQ(*enYuksekSurumOku(s, "korvel"), "") << "each program has its own record";
    // Saving must leave no .tmp file beside the record.
    EXPECT_FALSE(fileVar(s, enYuksekSurumYolu(s, "pelta") + ".tmp"));

    // An unreadable record, including one whose version will not parse, makes both reading and
    // saving fail, and the file stays byte for byte as it was.
    for (const char* bozuk : {"", "{", "[]", R"({"enYuksekSurum":"yeni"})", R"({"surum":"1.0"})"}) {
        ASSERT_TRUE(s.writeFile(enYuksekSurumYolu(s, "pelta"), bozuk));
        okunan = enYuksekSurumOku(s, "pelta");
        ASSERT_FALSE(okunan) << bozuk;
        EXPECT_EQ(okunan.error().message,
                  "kurulmuş en yüksek sürümün kaydı okunamadı: " + enYuksekSurumYolu(s, "pelta"));
        EXPECT_FALSE(enYuksekSurumKaydet(s, "pelta", "9.0.0")) << bozuk;
        EXPECT_EQ(*s.readFile(enYuksekSurumYolu(s, "pelta")), bozuk);
    }
}

}  // namespace
}  // namespace korvel
