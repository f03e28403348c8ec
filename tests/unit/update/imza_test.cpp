/*
 * Tests imzayiDenetle, which checks a DER-encoded ECDSA signature over the exact manifest bytes
 * against a current key and an optional next key, both given as hex text. A signature by either
 * carried key is accepted. Anything else fails with ErrorKind::invalid and one of three messages:
 * no signature, no usable key, or an invalid signature.
 */
#include "update/imza.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Made once with openssl: three P-256 key pairs (the private keys were not kept) and signatures
// of kBildirim by each; kKisaR is a signature of the current key whose r has 31 bytes.
constexpr std::string_view kSimdiki =
    "04cb8d39a33d4f6dc442ed3297f8aad82f5f43a8b0693d61e9baa23a9e2c15f12cca235a136354035ae4b3fae6a9"
    "d50c04ae16719f76aab7da4c836a546b65d141";
constexpr std::string_view kSonraki =
    "041c05214a62db2a8270e60ad12a91e8216bf3e887c1e914aa54cc3b3271d7f09b97aa9e32d405d4a60823ee65c7"
    "97098798dcf652e9e1bc024317f82f9126faa0";
// The signatures cover exactly these bytes, so any change to the text, even added whitespace, must
// fail the check.
constexpr std::string_view kBildirim =
    R"({"surum":"1.2.0","adres":"https://indir.korvel.com.tr/masaustu/1.2.0/KORVEL.exe",)"
    R"("sha256":"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",)"
    R"("boyut":4194304,"enDusukSurum":"1.0.0","sonGecerlilik":"2027-01-31T00:00:00Z",)"
    R"("notlar":"Etiket yazdırma hızlandı."})";
constexpr std::string_view kSimdikiImza =
    "3045022100d7d85240b8bc4458690aea587b1386d306d27abae599044a00f9a3bc6bd8fefd02204b0fe71e5f0752"
    "abc3a8bf39cb92093a263271989474da990f47a52d7cb5f4a7";
constexpr std::string_view kSonrakiImza =
    "3046022100f24fa50e4a5eb0866cf9d42a718bf9ba3ce43851119ff18ba6d2e949f0a649d1022100e92ad6561a75"
    "a46c683990c523d700e07a3638b63298ea645ef9b81e14675516";
constexpr std::string_view kBaskaImza =
    "3045022100ca545e029f57718b69e678caea5480bd46122d06a34ea7039f47334944d7542702206245e30168edf0"
    "97f1457d022f52f7d3c3a37d6e8cc40fe67de4cc1802a17603";
constexpr std::string_view kKisaR =
    "3043021f3e27e616328ebd0d2c2b26313c6bca2596f4222ac1e53541fe699f136c413902200bcf1888ac2b26c772"
    "b1db826c9502056f98fc1166ba775eb73ff5ba3ad414cb";

// Turns hex text into bytes two characters at a time; an odd last character is dropped.
std::string ikili(std::string_view onaltilik) {
    std::string out;
    for (std::size_t i = 0; i + 1 < onaltilik.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(onaltilik.substr(i, 2)), nullptr, 16));
    }
    return out;
}

// Returns a copy with one character replaced, used to alter a manifest or a signature after
// signing.
std::string degistir(std::string metin, std::size_t yer, char yeni) {
    metin[yer] = yeni;
    return metin;
}

// Key hex is read in either case. A next-key signature fails when the program carries no next key.
// One changed character, a trailing newline, or 64 bytes cut from inside a valid signature all
// fail. A key that cannot be read counts as absent, so two unreadable keys give the same message
// as no keys.
TEST(Imza, AcceptsOnlyTheExactBytesSignedWithACarriedKey) {
    const std::string bildirim(kBildirim);
    const std::string simdiki = ikili(kSimdikiImza);
    const std::string gecersiz =
        "güncelleme bildiriminin imzası geçersiz: bu programın taşıdığı anahtarlarla atılmamış "
        "ya da bildirim imzalandıktan sonra değişmiş";
    struct Durum {
        const char* ad;
        std::string bildirim;
        std::string imza;
        std::string_view simdikiAnahtar;
        std::string_view sonrakiAnahtar;
        std::string neden;  // empty: accepted
    };
    const Durum durumlar[] = {
        {"şimdiki anahtar", bildirim, simdiki, kSimdiki, kSonraki, ""},
        {"sonraki anahtar", bildirim, ikili(kSonrakiImza), kSimdiki, kSonraki, ""},
        {"31 baytlık r", bildirim, ikili(kKisaR), kSimdiki, kSonraki, ""},
        {"anahtarlar büyük harfle", bildirim, simdiki,
         "04CB8D39A33D4F6DC442ED3297F8AAD82F5F43A8B06"
         "93D61E9BAA23A9E2C15F12CCA235A136354035AE4B3FAE6A9D50C04AE16719F76AAB7DA4C836A546B65D141",
         "", ""},
        {"sonraki anahtarı taşımayan program", bildirim, ikili(kSonrakiImza), kSimdiki, "",
         gecersiz},
        {"başka anahtar", bildirim, ikili(kBaskaImza), kSimdiki, kSonraki, gecersiz},
        {"imzadan sonra değişen sürüm", degistir(bildirim, bildirim.find("1.2.0"), '3'), simdiki,
         kSimdiki, kSonraki, gecersiz},
        {"imzadan sonra eklenen satır sonu", bildirim + "\n", simdiki, kSimdiki, kSonraki,
         gecersiz},
        {"bozulmuş imza", bildirim, degistir(simdiki, simdiki.size() - 1, '\x00'), kSimdiki,
         kSonraki, gecersiz},
        {"DER olmayan imza", bildirim, ikili(kSimdikiImza.substr(8, 128)), kSimdiki, kSonraki,
         gecersiz},
        {"eksik imza", bildirim, "", kSimdiki, kSonraki, "güncelleme bildiriminin imzası yok"},
        {"anahtarsız program", bildirim, simdiki, "", "",
         "bu programda güncelleme imza anahtarı yok"},
        {"okunamayan anahtar", bildirim, simdiki, kSimdiki.substr(2), "05" + std::string(128, '1'),
         "bu programda güncelleme imza anahtarı yok"},
    };
    // The keys go in as a braced pair, current key first, and an empty one means that key is not
    // carried.
    for (const Durum& d : durumlar) {
        const Result<void> sonuc =
            imzayiDenetle(d.bildirim, d.imza, {d.simdikiAnahtar, d.sonrakiAnahtar});
        if (d.neden.empty()) {
            EXPECT_TRUE(sonuc) << d.ad << ": " << sonuc.error().message;
            continue;
        }
        ASSERT_FALSE(sonuc) << d.ad;
        EXPECT_EQ(sonuc.error().kind, ErrorKind::invalid) << d.ad;
        EXPECT_EQ(sonuc.error().message, d.neden) << d.ad;
    }
}

}  // namespace
}  // namespace korvel
