/*
 * Tests that turn a name typed on a page into one file name, and that save an export under that
 * name. disaAktarmaAdi keeps only the last part of a path, trims white space, and returns an empty
 * name for any name it refuses. disaKaydet writes into the KORVEL folder under the user's
 * documents and then asks the system to show the file. A refused name or a failed write returns an
 * error, and nothing is shown then.
 */
#include "local/disa_kaydet.h"

#include <gtest/gtest.h>

#include "domain/klasorler.h"
#include "gecici_kullanici.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

TEST(DisaKaydet, FileNames) {
    // This name is exactly kDisaAktarmaAdiEnUzun characters long: that many minus four 'a's, plus
    // the four of ".csv". The last case adds one more 'a', which goes over the limit and is
    // refused.
    const std::string enUzun = std::string(kDisaAktarmaAdiEnUzun - 4, 'a') + ".csv";
    const struct {
        std::string verilen;
        std::string ad;
    } durumlar[] = {
        {"  Rapor.CSV \t", "Rapor.CSV"},
        {"..\\gizli\\urunler.csv", "urunler.csv"},
        {"../../etc/urunler.txt", "urunler.txt"},
        {"C:rapor.csv", "rapor.csv"},
        {"a:b.csv", "b.csv"},  // a drive prefix
        {"C:\\Users\\u\\rapor.csv", "rapor.csv"},
        {"ürünler 2024.csv", "ürünler 2024.csv"},
        {".csv", ".csv"},
        {"a/b/", ""},
        {"..", ""},
        {"", ""},
        {"   ", ""},
        {".", ""},
        {"a/.", ""},
        {"/", ""},
        {"C:", ""},
        {"rapor:1.csv", ""},
        {"a*b.csv", ""},
        {"a?b.csv", ""},
        {"a\"b.csv", ""},
        {"a<b.csv", ""},
        {"a>b.csv", ""},
        {"a|b.csv", ""},
        // only the kinds of file the pages write
        {"rapor", ""},
        {"rapor.sh", ""},
        {"rapor.csv.exe", ""},
        {"rapor.", ""},
        {"x/rapor.csv /", ""},
        // control characters: a NUL cut the name at the file system
        {std::string("rapor.sh\0.csv", 13), ""},
        {"rapor\n.csv", ""},
        {"rapor\x7f.csv", ""},
        {"rapor\u0085.csv", ""},
        // marks that turn the direction of text: "rapor\u202Evsc.sh" shows as "raporhs.csv"
        {"rapor\u202Evsc.txt", ""},
        {"a\u200F.csv", ""},
        {"a\u2066b\u2069.csv", ""},
        {"a\u061C.txt", ""},
        // names Windows reads as a device, whatever the extension or letter case
        {"CON.csv", ""},
        {"nul.csv", ""},
        {"Aux.tar.txt", ""},
        {"prn .txt", ""},
        {"x/com1.csv", ""},
        {"COM0.csv", ""},
        {"lpt9.txt", ""},
        {"LPT0.csv", ""},
        {"com\u00B9.csv", ""},
        {"LPT\u00B2.txt", ""},
        {"Com\u00B3.csv", ""},
        {"CONIN$.csv", ""},
        {"conout$.txt", ""},
        {"LPT10.csv", "LPT10.csv"},
        {"COM\u2074.csv", "COM\u2074.csv"},
        {"CONSOLE.csv", "CONSOLE.csv"},
        {"nulls.csv", "nulls.csv"},
        {".con.csv", ".con.csv"},
        // the temporary file beside it must fit in a file name
        {enUzun, enUzun},
        {"a" + enUzun, ""},
    };
    // An expected name of "" means the given name is refused. The given name is printed when a
    // case fails.
    for (const auto& d : durumlar) EXPECT_EQ(disaAktarmaAdi(d.verilen), d.ad) << d.verilen;
}

TEST(DisaKaydet, CsvGetsAByteOrderMarkAndTheFolderIsShown) {
    GeciciKullanici s;
    // Windows: the profile's Documents; elsewhere the documents folder the user has set
    const std::string klasor =
        s.yol({"ev", s.pathStyle() == PathStyle::windows ? "Documents" : "Belgeler", "KORVEL"});
    // The folder is built from the path style, so the same test holds on Windows and on POSIX
    // systems.
    EXPECT_EQ(disaAktarmaKlasoru(s), klasor);
    // The leading spaces and "../x/" are dropped, and the letter case is kept, so the file is
    // "Urunler.CSV".
    const std::string yol = disaKaydet(s, "  ../x/Urunler.CSV ", "Barkod;Ad\n1;Çay").value_or("");
    ASSERT_EQ(yol, yolBirlestir(s, {klasor, "Urunler.CSV"}));
    // EF BB BF is the UTF-8 byte order mark. It is put ahead of the CSV text even when the
    // extension is in capitals.
    EXPECT_EQ(s.readFile(yol).value_or("?"),
              "\xEF\xBB\xBF"
              "Barkod;Ad\n1;Çay");
    EXPECT_EQ(s.baslatilanlar, std::vector<std::string>{"showFile|" + yol});

    const std::string metin = disaKaydet(s, "notlar.txt", "\xEF\xBB\xBFzaten").value_or("");
    // Text that already starts with the mark is written as given, with no second mark.
    EXPECT_EQ(s.readFile(metin).value_or("?"), "\xEF\xBB\xBFzaten");
}

TEST(DisaKaydet, NothingWrittenIsAnError) {
    GeciciKullanici s;
    // ".." names the documents folder itself
    for (const char* ad : {"..", "rapor:1.csv"}) {
        // ".." leaves no last part, and "rapor:1.csv" holds a colon, so both names clean to "" and
        // are refused as invalid.
        EXPECT_EQ(disaKaydet(s, ad, "x").error().kind, ErrorKind::invalid) << ad;
    }
    SimSystem sim(PathStyle::windows);
    sim.folders[UserFolder::home] = "C:\\Users\\u";
    sim.failing.insert("writeFile");
    EXPECT_EQ(disaKaydet(sim, "a.csv", "x").error().kind, ErrorKind::io);
    // When the write fails, showFile is never called.
    EXPECT_TRUE(sim.callsOf("showFile").empty());
    EXPECT_TRUE(s.baslatilanlar.empty());
}

TEST(DisaKaydet, AFileManagerThatDoesNotStartChangesNothing) {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = "C:\\Users\\u";
    s.failing.insert("showFile");
    // When the file manager fails to start, the saved path is still returned.
    EXPECT_EQ(disaKaydet(s, "a.txt", "x").value_or(""), "C:\\Users\\u\\Documents\\KORVEL\\a.txt");
    EXPECT_EQ(s.callsOf("showFile").at(0).args,
              std::vector<std::string>{"C:\\Users\\u\\Documents\\KORVEL\\a.txt"});
}

}  // namespace
}  // namespace korvel
