/*
 * Checks the three readers of the update manifest. surumOku turns dotted version text into a value
 * ordered with <=>. utcZamanOku turns one exact UTC timestamp form into seconds. bildirimOku
 * parses manifest JSON into a GuncellemeBildirimi and reads sonGecerlilik through utcZamanOku.
 * ornekBildirim gives one valid manifest, and each failure case alters a single field of it, so
 * every rejection is tied to that field's name.
 */
#include "update/bildirim.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "update/surum.h"

namespace korvel {
namespace {

// The <=> result is folded to -1, 0 or 1, so each case states only the direction. Missing trailing
// parts count as zero ("1.2" equals "1.2.0") and leading zeros are ignored ("007.1" equals "7.1").
TEST(Surum, ReadsDottedNumbersAndOrdersThemPartByPart) {
    struct Durum {
        const char* a;
        const char* b;
        int sira;  // -1: a before b, 0: the same version, 1: a after b
    };
    const Durum durumlar[] = {
        {"1.1.0", "1.2.0", -1}, {"1.10.0", "1.9.9", 1},      {"1.2", "1.2.0", 0},
        {"2", "1.99.99.99", 1}, {"1.2.0.1", "1.2.0", 1},     {"0.0.1", "0.0.0.9", 1},
        {"007.1", "7.1", 0},    {"999999999", "1000000", 1},
    };
    for (const Durum& d : durumlar) {
        const auto a = surumOku(d.a), b = surumOku(d.b);
        ASSERT_TRUE(a && b) << d.a << " " << d.b;
        const auto sira = *a <=> *b;
        EXPECT_EQ(sira < 0 ? -1 : sira > 0 ? 1 : 0, d.sira) << d.a << " " << d.b;
    }
    // All of these must fail: empty parts, five parts, letters, signs, spaces, a trailing space,
    // and the ten-digit 1234567890, while the nine-digit 999999999 is read above.
    for (const char* bozuk : {"", ".", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.2-beta", "1 .2",
                              "-1.0", "+1", "1.2.3 ", "1234567890"}) {
        EXPECT_FALSE(surumOku(bozuk)) << '"' << bozuk << '"';
    }
}

// Results are signed seconds from the epoch, so one second before it gives -1, and a value past
// the signed 32-bit range is kept whole.
TEST(UtcZaman, ReadsOnlyTheOneFormAndRealDates) {
    const std::pair<const char*, std::int64_t> gecerli[] = {
        {"1970-01-01T00:00:00Z", 0},          {"2000-02-29T12:00:00Z", 951825600},
        {"2026-12-16T19:52:10Z", 1797450730}, {"2038-01-19T03:14:08Z", 2147483648},
        {"1969-12-31T23:59:59Z", -1},
    };
    for (const auto& [metin, saniye] : gecerli) EXPECT_EQ(utcZamanOku(metin), saniye) << metin;
    // Refused: a missing time or zone, an offset zone, a space separator, month 13 or 0, a leap
    // day in a century year not divisible by 400, day 31 of a 30-day month, hour 24, minute 60,
    // second 60, a letter in the month, and lower-case t and z.
    for (const char* bozuk :
         {"2026-12-16", "2026-12-16T19:52:10", "2026-12-16T19:52:10+03:00", "2026-12-16 19:52:10Z",
          "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z", "2100-02-29T00:00:00Z",
          "2026-04-31T00:00:00Z", "2026-12-16T24:00:00Z", "2026-12-16T23:60:00Z",
          "2026-12-16T23:59:60Z", "2026-1a-16T19:52:10Z", "2026-12-16t19:52:10z"}) {
        EXPECT_FALSE(utcZamanOku(bozuk)) << bozuk;
    }
}

// The upper-case hash and the unknown ileride field check that the hash is lower-cased on reading
// and that unknown fields are ignored.
nlohmann::json ornekBildirim() {
    return {{"surum", "1.2.0"},
            {"adres", "https://indir.korvel.com.tr/masaustu/1.2.0/KORVEL.exe"},
            {"sha256", std::string(64, 'A')},
            {"boyut", 4194304},
            {"enDusukSurum", "1.0.0"},
            {"sonGecerlilik", "2027-01-31T00:00:00Z"},
            {"notlar", "Etiket yazdırma hızlandı."},
            {"ileride", "bilinmeyen alanlar yok sayılır"}};
}

TEST(Bildirim, ReadsEveryField) {
    Result<GuncellemeBildirimi> b = bildirimOku(ornekBildirim().dump());
    ASSERT_TRUE(b) << b.error().message;
    EXPECT_EQ(b->surum, "1.2.0");
    EXPECT_EQ(b->adres, "https://indir.korvel.com.tr/masaustu/1.2.0/KORVEL.exe");
    EXPECT_EQ(b->sha256, std::string(64, 'a'));
    EXPECT_EQ(b->boyut, 4194304u);
    EXPECT_EQ(b->enDusukSurum, "1.0.0");
    EXPECT_EQ(b->sonGecerlilik, "2027-01-31T00:00:00Z");
    EXPECT_EQ(b->sonGecerlilikSaniye, *utcZamanOku("2027-01-31T00:00:00Z"));
    EXPECT_EQ(b->notlar, "Etiket yazdırma hızlandı.");
}

// Each row overwrites one field of the sample, or removes it when the value is JSON null. The
// error must be ErrorKind::invalid and name exactly that field: a zero, negative, fractional or
// quoted size is as wrong as a missing one.
TEST(Bildirim, NamesTheFieldThatIsMissingOrWrong) {
    const nlohmann::json yok;  // a null value stands for a missing field
    const std::tuple<const char*, nlohmann::json> durumlar[] = {
        {"surum", yok},
        {"surum", "1.2.x"},
        {"surum", 120},
        {"adres", yok},
        {"adres", ""},
        {"sha256", std::string(63, 'a')},
        {"sha256", std::string(64, 'g')},
        {"sha256", yok},
        {"boyut", 0},
        {"boyut", -5},
        {"boyut", 1.5},
        {"boyut", "4194304"},
        {"enDusukSurum", yok},
        {"enDusukSurum", "eski"},
        {"sonGecerlilik", yok},
        {"sonGecerlilik", "2027-01-31"},
        {"sonGecerlilik", 1800000000},
        {"notlar", yok},
        {"notlar", nlohmann::json::array({"a"})},
    };
    for (const auto& [alan, deger] : durumlar) {
        nlohmann::json bildirim = ornekBildirim();
        if (deger.is_null()) {
            bildirim.erase(alan);
        } else {
            bildirim[alan] = deger;
        }
        Result<GuncellemeBildirimi> b = bildirimOku(bildirim.dump());
        ASSERT_FALSE(b) << alan << " " << deger;
        EXPECT_EQ(b.error().kind, ErrorKind::invalid);
        EXPECT_EQ(b.error().message, "güncelleme bildirimi okunamadı: \"" + std::string(alan) +
                                         "\" eksik ya da geçersiz")
            << deger;
    }
    // Invalid JSON, an array, a bare string and an unclosed object all get one message, so a parse
    // failure and a wrong top-level type are not told apart.
    for (const char* metin : {"", "[]", "\"surum\"", "{\"surum\":\"1.2.0\""}) {
        Result<GuncellemeBildirimi> b = bildirimOku(metin);
        ASSERT_FALSE(b) << metin;
        EXPECT_EQ(b.error().message, "güncelleme bildirimi okunamadı: bir JSON nesnesi değil")
            << metin;
    }
}

}  // namespace
}  // namespace korvel
