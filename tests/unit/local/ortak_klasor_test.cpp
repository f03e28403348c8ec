#include "local/ortak_klasor.h"

#include <gtest/gtest.h>

#include "domain/klasorler.h"
#include "local/veri_deposu.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

struct OrtakKlasor : ::testing::Test {
    SimSystem s{PathStyle::windows};
    const std::string yerelListe = "C:\\Users\\u\\AppData\\Local\\KORVEL\\Veri\\urunler.json";
    const std::string ortak = "Z:\\KORVEL";  // a network folder mapped to a drive
    void SetUp() override {
        s.env["LOCALAPPDATA"] = "C:\\Users\\u\\AppData\\Local";
        s.addFolder(ortak);
    }
};

// Only the product list moves to the shared folder; placements, settings and statistics stay on
// this machine.
TEST_F(OrtakKlasor, OnlyTheProductListIsKeptInTheSharedFolder) {
    EXPECT_EQ(ortakKlasor(s), "");
    EXPECT_EQ(veriYolu(s, "urunler").value_or("?"), yerelListe);
    Result<void> ayarlandi = ortakKlasorAyarla(s, "  " + ortak + " ", false);
    ASSERT_TRUE(ayarlandi) << ayarlandi.error().message;
    EXPECT_EQ(ortakKlasor(s), ortak);
    EXPECT_EQ(veriYolu(s, "urunler").value_or("?"), ortak + "\\urunler.json");
    for (const char* ad : {"etiket-ayar", "pencere-pelta", "kiosk-istatistik"}) {
        EXPECT_EQ(veriYolu(s, ad).value_or("?"),
                  "C:\\Users\\u\\AppData\\Local\\KORVEL\\Veri\\" + std::string(ad) + ".json");
    }
    EXPECT_TRUE(s.hasFile(ortak + "\\" + std::string(kOrtakKlasorIsareti)));
    ASSERT_TRUE(veriYaz(s, "urunler", "[1]"));
    EXPECT_EQ(s.fileBytes(ortak + "\\urunler.json"), "[1]");
    EXPECT_FALSE(s.hasFile(yerelListe));

    ASSERT_TRUE(ortakKlasorAyarla(s, "", false));
    EXPECT_EQ(veriYolu(s, "urunler").value_or("?"), yerelListe);
    EXPECT_TRUE(ortakKlasorAyarla(s, "", false));  // already local
}

// A folder that is not there, is not absolute or cannot be written is refused with a Turkish
// message, and the setting stays as it was.
TEST_F(OrtakKlasor, AFolderThatCannotBeUsedIsRefusedAndNothingChanges) {
    struct Durum {
        std::string yol;
        bool yazilamaz;
        ErrorKind tur;
        std::string mesaj;
    };
    for (const Durum& d : {
             Durum{"Z:\\YOK", false, ErrorKind::invalid,
                   "Klasör bulunamadı: Z:\\YOK"},
             Durum{"KORVEL", false, ErrorKind::invalid, "Klasör bulunamadı: KORVEL"},
             Durum{ortak, true, ErrorKind::io,
                   "Bu klasöre yazılamıyor: " + ortak + " ("},
         }) {
        SCOPED_TRACE(d.yol);
        if (d.yazilamaz) s.failing.insert("createNewFile");
        Result<KlasorIcerigi> denendi = ortakKlasorDene(s, d.yol);
        Result<void> ayarlandi = ortakKlasorAyarla(s, d.yol, true);
        s.failing.clear();
        ASSERT_FALSE(denendi);
        ASSERT_FALSE(ayarlandi);
        EXPECT_EQ(denendi.error().kind, d.tur);
        EXPECT_EQ(denendi.error().message.rfind(d.mesaj, 0), 0u) << denendi.error().message;
        EXPECT_EQ(ayarlandi.error().message, denendi.error().message);
        EXPECT_EQ(ortakKlasor(s), "");
    }
    EXPECT_EQ(s.listFolder(ortak).value_or({"?"}), std::vector<std::string>{});
}

// An empty folder gets the current list when asked to; a folder that holds a list keeps it.
TEST_F(OrtakKlasor, TheCurrentListIsCopiedOnlyIntoAFolderWithoutOne) {
    ASSERT_TRUE(veriYaz(s, "urunler", "[\"burada\"]"));
    EXPECT_FALSE(ortakKlasorDene(s, ortak)->listeVar);
    ASSERT_TRUE(ortakKlasorAyarla(s, ortak, true));
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[\"burada\"]");

    const std::string baska = "Y:\\KORVEL";
    s.addFile(baska + "\\urunler.json", "[\"orada\"]");
    EXPECT_TRUE(ortakKlasorDene(s, baska)->listeVar);
    ASSERT_TRUE(ortakKlasorAyarla(s, baska, true));
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[\"orada\"]");
    EXPECT_EQ(s.fileBytes(ortak + "\\urunler.json"), "[\"burada\"]");
}

// A shared folder gone (a share not reachable, an empty mount point without its mark) is never
// taken for one without a list: reading and writing the list say it cannot be reached, and
// nothing is made in its place.
TEST_F(OrtakKlasor, AnUnreachableFolderIsNeverTakenForAnEmptyOne) {
    ASSERT_TRUE(ortakKlasorAyarla(s, ortak, false));
    ASSERT_TRUE(veriYaz(s, "urunler", "[1]"));
    ASSERT_TRUE(s.removeFile(ortak + "\\" + std::string(kOrtakKlasorIsareti)));
    ASSERT_TRUE(s.removeFile(ortak + "\\urunler.json"));
    SurumOnbellegi onbellek;
    const std::string mesaj = "Ortak veri klasörüne ulaşılamıyor: " + ortak;
    for (const Error& e :
         {veriOku(s, "urunler").error(), veriSurumluOku(s, "urunler").error(),
          veriSurumu(s, "urunler", onbellek).error(), veriYaz(s, "urunler", "[2]").error(),
          veriKosulluYaz(s, "urunler", "[2]", "").error()}) {
        EXPECT_EQ(e.kind, ErrorKind::unavailable);
        EXPECT_EQ(e.message, mesaj);
    }
    EXPECT_FALSE(s.hasFile(ortak + "\\urunler.json"));
    EXPECT_TRUE(veriYaz(s, "etiket-ayar", "{}"));  // local documents are written as ever
}

}  // namespace
}  // namespace korvel
