#include "local/disa_kaydet.h"

#include <gtest/gtest.h>

#include "domain/klasorler.h"
#include "gecici_kullanici.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

TEST(DisaKaydet, FileNames) {
    const struct {
        const char* verilen;
        const char* ad;
    } durumlar[] = {
        {"  Rapor.CSV \t", "Rapor.CSV"},
        {"..\\gizli\\urunler.csv", "urunler.csv"},
        {"../../etc/urunler.txt", "urunler.txt"},
        {"a/b/", "b"},
        {"C:rapor.csv", "rapor.csv"},
        {"a:b.csv", "b.csv"},  // a drive prefix
        {"C:\\Users\\u\\rapor.csv", "rapor.csv"},
        {"..", ""},
        {"ürünler 2024.csv", "ürünler 2024.csv"},
        {"", ""},
        {"   ", ""},
        {".", ""},
        {"a/.", ""},
        {"/", ""},
        {"C:", ""},
        {"rapor:1.csv", ""},
        {"a*b", ""},
        {"a?b", ""},
        {"a\"b", ""},
        {"a<b", ""},
        {"a>b", ""},
        {"a|b", ""},
        // names Windows reads as a device, and names it would shorten
        {"CON", ""},
        {"nul.csv", ""},
        {"Aux.tar.gz", ""},
        {"prn .txt", ""},
        {"x/com1.csv", ""},
        {"LPT9", ""},
        {"rapor.", ""},
        {"x/rapor /", ""},
        {"COM0.csv", "COM0.csv"},
        {"LPT10.csv", "LPT10.csv"},
        {"CONSOLE.csv", "CONSOLE.csv"},
        {"nulls.csv", "nulls.csv"},
        {".con", ".con"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(disaAktarmaAdi(d.verilen), d.ad) << d.verilen;
}

TEST(DisaKaydet, CsvGetsAByteOrderMarkAndTheFolderIsShown) {
    GeciciKullanici s;
    // Windows: the profile's Documents; elsewhere the documents folder the user has set
    const std::string klasor =
        s.yol({"ev", s.pathStyle() == PathStyle::windows ? "Documents" : "Belgeler", "KORVEL"});
    EXPECT_EQ(disaAktarmaKlasoru(s), klasor);
    const std::string yol = disaKaydet(s, "  ../x/Urunler.CSV ", "Barkod;Ad\n1;Çay").value_or("");
    ASSERT_EQ(yol, yolBirlestir(s, {klasor, "Urunler.CSV"}));
    EXPECT_EQ(s.readFile(yol).value_or("?"),
              "\xEF\xBB\xBF"
              "Barkod;Ad\n1;Çay");
    EXPECT_EQ(s.baslatilanlar, std::vector<std::string>{"showFile|" + yol});

    const std::string metin = disaKaydet(s, "notlar.txt", "\xEF\xBB\xBFzaten").value_or("");
    EXPECT_EQ(s.readFile(metin).value_or("?"), "\xEF\xBB\xBFzaten");
}

TEST(DisaKaydet, NothingWrittenIsAnError) {
    GeciciKullanici s;
    // ".." names the documents folder itself
    for (const char* ad : {"..", "rapor:1.csv"}) {
        EXPECT_EQ(disaKaydet(s, ad, "x").error().kind, ErrorKind::invalid) << ad;
    }
    SimSystem sim(PathStyle::windows);
    sim.folders[UserFolder::home] = "C:\\Users\\u";
    sim.failing.insert("writeFile");
    EXPECT_EQ(disaKaydet(sim, "a.csv", "x").error().kind, ErrorKind::io);
    EXPECT_TRUE(sim.callsOf("showFile").empty());
    EXPECT_TRUE(s.baslatilanlar.empty());
}

TEST(DisaKaydet, AFileManagerThatDoesNotStartChangesNothing) {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = "C:\\Users\\u";
    s.failing.insert("showFile");
    EXPECT_EQ(disaKaydet(s, "a.txt", "x").value_or(""), "C:\\Users\\u\\Documents\\KORVEL\\a.txt");
    EXPECT_EQ(s.callsOf("showFile").at(0).args,
              std::vector<std::string>{"C:\\Users\\u\\Documents\\KORVEL\\a.txt"});
}

}  // namespace
}  // namespace korvel
