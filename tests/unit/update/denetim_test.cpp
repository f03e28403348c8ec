/*
 * Tests bildirimiDenetle, which decides whether a parsed manifest may be installed. It weighs the
 * running version, the highest version installed, the current time, the trusted domain and an
 * optional test server. Also tests the helpers that read the test server and build manifest,
 * signature and download addresses. Each case starts from bildirim() and durum(), which pass every
 * check, and changes one thing, so each refusal message belongs to a single rule.
 */
#include "update/denetim.h"

#include <gtest/gtest.h>

#include "update/kaynak.h"

namespace korvel {
namespace {

constexpr std::int64_t kSimdi = 1797450730;  // 2026-12-16T19:52:10Z

// Passes against durum(): newer than the running version, https on a subdomain of the domain, and
// expiring one second after kSimdi, so moving simdi forward by one second expires it.
GuncellemeBildirimi bildirim() {
    GuncellemeBildirimi b;
    b.surum = "1.2.0";
    b.adres = "https://indir.korvel.com.tr/masaustu/1.2.0/KORVEL.exe";
    b.sha256 = std::string(64, 'a');
    b.boyut = 4194304;
    b.enDusukSurum = "1.0.0";
    b.sonGecerlilik = "2026-12-16T19:52:11Z";
    b.sonGecerlilikSaniye = kSimdi + 1;
    return b;
}

// An empty denemeKaynagi means no test server is set.
GuncellemeDurumu durum() {
    return {.calisanSurum = "1.1.0",
            .enYuksekSurum = "1.1.0",
            .simdi = kSimdi,
            .alanAdi = "korvel.com.tr",
            .denemeKaynagi = ""};
}

// A missing highest-version record is accepted. So is a highest version equal to the offered one
// ("1.2" matches "1.2.0"), and a running version equal to the minimum.
TEST(Denetim, RefusesWithItsReason) {
    struct Durum {
        const char* ad;
        void (*degistir)(GuncellemeBildirimi&, GuncellemeDurumu&);
        const char* neden;  // empty: accepted
        ErrorKind tur = ErrorKind::invalid;
    };
    const Durum durumlar[] = {
        {"kabul", [](GuncellemeBildirimi&, GuncellemeDurumu&) {}, ""},
        {"kabul, alan adının kendisi",
         [](GuncellemeBildirimi& b, GuncellemeDurumu&) { b.adres = "https://korvel.com.tr/a.exe"; },
         ""},
        {"kabul, kayıt yok",
         [](GuncellemeBildirimi&, GuncellemeDurumu& d) { d.enYuksekSurum = ""; }, ""},
        {"kabul, en yüksek kurulmuş sürümün kendisi (geri alınmış)",
         [](GuncellemeBildirimi&, GuncellemeDurumu& d) { d.enYuksekSurum = "1.2"; }, ""},
        {"kabul, çalışan sürüm en düşük sürümün kendisi",
         [](GuncellemeBildirimi& b, GuncellemeDurumu&) { b.enDusukSurum = "1.1.0"; }, ""},
        {"http",
         [](GuncellemeBildirimi& b, GuncellemeDurumu&) {
             b.adres = "http://indir.korvel.com.tr/k.exe";
         },
         "indirme adresi https değil ya da korvel.com.tr alan adında değil: "
         "http://indir.korvel.com.tr/k.exe"},
        {"başka alan adı",
         [](GuncellemeBildirimi& b, GuncellemeDurumu&) {
             // The domain as the start of a longer host name does not count as being on the
             // domain.
             b.adres = "https://korvel.com.tr.evil.example/k.exe";
         },
         "indirme adresi https değil ya da korvel.com.tr alan adında değil: "
         "https://korvel.com.tr.evil.example/k.exe"},
        {"kullanıcı kısmı",
         [](GuncellemeBildirimi& b, GuncellemeDurumu&) {
             // A user part before @ is refused even though the host after it is the domain.
             b.adres = "https://a@korvel.com.tr/k.exe";
         },
         "indirme adresi https değil ya da korvel.com.tr alan adında değil: "
         "https://a@korvel.com.tr/k.exe"},
        {"deneme sunucusu dışında",
         [](GuncellemeBildirimi&, GuncellemeDurumu& d) {
             // Once a test server is set, only addresses under it pass, so the normal https
             // download address is refused.
             d.denemeKaynagi = "http://127.0.0.1:8080/";
         },
         "indirme adresi http://127.0.0.1:8080/ altında değil: "
         "https://indir.korvel.com.tr/masaustu/1.2.0/KORVEL.exe"},
        {"süresi dolmuş",
         [](GuncellemeBildirimi& b, GuncellemeDurumu& d) { d.simdi = b.sonGecerlilikSaniye; },
         "güncelleme bildiriminin süresi dolmuş (2026-12-16T19:52:11Z)"},
        {"aynı sürüm", [](GuncellemeBildirimi& b, GuncellemeDurumu&) { b.surum = "1.1"; },
         "sürüm 1.1 çalışan sürümden (1.1.0) yeni değil", ErrorKind::exists},
        {"eski sürüm", [](GuncellemeBildirimi& b, GuncellemeDurumu&) { b.surum = "1.0.9"; },
         "sürüm 1.0.9 çalışan sürümden (1.1.0) yeni değil", ErrorKind::exists},
        {"kurulmuş en yüksek sürümden eski",
         [](GuncellemeBildirimi&, GuncellemeDurumu& d) { d.enYuksekSurum = "1.3.0"; },
         "sürüm 1.2.0 bu bilgisayarda kurulmuş en yüksek sürümden (1.3.0) eski"},
        {"en düşük sürümün altında",
         [](GuncellemeBildirimi& b, GuncellemeDurumu&) { b.enDusukSurum = "1.1.1"; },
         "çalışan sürüm 1.1.0 bu güncelleme için fazla eski (en düşük 1.1.1)"},
    };
    // Each case gets fresh copies. simdi equal to the expiry second already counts as expired. A
    // version not newer than the running one fails with ErrorKind::exists, and every other refusal
    // fails with invalid.
    for (const Durum& d : durumlar) {
        GuncellemeBildirimi b = bildirim();
        GuncellemeDurumu g = durum();
        d.degistir(b, g);
        const Result<void> sonuc = bildirimiDenetle(b, g);
        // An empty neden marks a case that must be accepted.
        if (*d.neden == '\0') {
            EXPECT_TRUE(sonuc) << d.ad << ": " << sonuc.error().message;
            continue;
        }
        ASSERT_FALSE(sonuc) << d.ad;
        EXPECT_EQ(sonuc.error().kind, d.tur) << d.ad;
        EXPECT_EQ(sonuc.error().message, d.neden) << d.ad;
    }
}

TEST(Denetim, TheTestServerIsOnlyTheLoopbackOverHttp) {
    for (const char* deger :
         {"http://127.0.0.1:1/", "http://127.0.0.1:8080/", "http://127.0.0.1:65535/"}) {
        Result<std::string> kaynak = denemeKaynagiOku(deger);
        ASSERT_TRUE(kaynak) << deger;
        EXPECT_EQ(*kaynak, deger);
    }
    for (const char* deger :
         {"", "http://127.0.0.1:8080", "https://127.0.0.1:8080/", "http://localhost:8080/",
          "http://127.0.0.2:8080/", "http://127.0.0.1:65536/", "http://127.0.0.1:0/",
          "http://127.0.0.1:08080/", "http://127.0.0.1:/", "http://127.0.0.1:8080/x/",
          "http://127.0.0.1:80@korvel.com.tr/", "http://127.0.0.1.korvel.com.tr:80/",
          "https://korvel.com.tr/"}) {
        Result<std::string> kaynak = denemeKaynagiOku(deger);
        ASSERT_FALSE(kaynak) << deger;
        EXPECT_EQ(kaynak.error().message,
                  "KORVEL_GUNCELLEME_KAYNAGI yalnızca http://127.0.0.1:<port>/ olabilir: " +
                      std::string(deger));
    }
}

// Manifests live at masaustu/guncelleme/<program>.json, under https on the domain or under the
// test server, and the signature sits beside them with .imza added. Under a test server, a
// download address must keep its exact origin and must not contain backslashes or spaces.
TEST(Denetim, ManifestAddressesAndDownloadAddressesUnderATestServer) {
    EXPECT_EQ(bildirimAdresi("korvel.com.tr", "korvel", ""),
              "https://korvel.com.tr/masaustu/guncelleme/korvel.json");
    EXPECT_EQ(bildirimAdresi("korvel.com.tr", "pelta", "http://127.0.0.1:8080/"),
              "http://127.0.0.1:8080/masaustu/guncelleme/pelta.json");
    EXPECT_EQ(imzaAdresi("http://127.0.0.1:8080/masaustu/guncelleme/pelta.json"),
              "http://127.0.0.1:8080/masaustu/guncelleme/pelta.json.imza");
    const std::pair<const char*, bool> adresler[] = {
        {"http://127.0.0.1:8080/yeni/KORVEL", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.0.0.1:8081/yeni/KORVEL", false},
        {"http://127.0.0.1:80800/yeni/KORVEL", false},
        {"https://indir.korvel.com.tr/KORVEL", false},
        {"http://127.0.0.1:8080/a\\..\\b", false},
        {"http://127.0.0.1:8080/a b", false},
    };
    for (const auto& [adres, uygun] : adresler) {
        EXPECT_EQ(indirmeAdresiUygun(adres, "korvel.com.tr", "http://127.0.0.1:8080/"), uygun)
            << adres;
    }
}

}  // namespace
}  // namespace korvel
