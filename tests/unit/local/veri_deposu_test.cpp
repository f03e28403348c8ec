#include "local/veri_deposu.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/fsuid.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>

#include "domain/klasorler.h"
#include "gecici_kullanici.h"
#include "kalan_geciciler.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

TEST(VeriDeposu, NamesAndPaths) {
    SimSystem s(PathStyle::windows);
    s.env["LOCALAPPDATA"] = "C:\\Users\\u\\AppData\\Local";
    const std::string kirk(40, 'a');
    for (const char* ad : {"urunler", "etiket-ayar", "0", "pencere-olvin", "con-1", "com10"}) {
        EXPECT_EQ(veriYolu(s, ad).value_or("?"),
                  "C:\\Users\\u\\AppData\\Local\\KORVEL\\Veri\\" + std::string(ad) + ".json");
    }
    EXPECT_TRUE(veriYolu(s, kirk).ok());
    for (std::string ad :
         {std::string(), kirk + "a", std::string("Urunler"), std::string("a_b"), std::string("a.b"),
          std::string("../x"), std::string("ürün"), std::string("a b"), std::string("a\0b", 3),
          std::string("con"), std::string("nul"), std::string("aux"), std::string("com0"),
          std::string("lpt9")}) {
        for (const Error& e :
             {veriYolu(s, ad).error(), veriOku(s, ad).error(), veriYaz(s, ad, "[]").error()}) {
            EXPECT_EQ(e.kind, ErrorKind::invalid) << ad;
            EXPECT_EQ(e.message, "geçersiz ad");
        }
    }
    EXPECT_TRUE(s.listFolder(veriKlasoru(s)).value_or({}).empty());
}

TEST(VeriDeposu, WritesReplaceTheDocumentAndKeepTheOneBefore) {
    GeciciKullanici s;
    EXPECT_EQ(veriOku(s, "urunler").error().kind, ErrorKind::notFound);
    ASSERT_TRUE(veriYaz(s, "urunler", "[{\"ad\":\"Çay\"}]"));
    ASSERT_TRUE(veriYaz(s, "urunler", "[]"));
    const std::string yol = *veriYolu(s, "urunler");
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[]");
    EXPECT_EQ(s.readFile(yol + ".bak").value_or("?"), "[{\"ad\":\"Çay\"}]");
    EXPECT_TRUE(kalanGeciciler(s).empty());
    ASSERT_TRUE(veriYaz(s, "urunler", ""));
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "");
    EXPECT_EQ(s.readFile(yol + ".bak").value_or("?"), "[]");
}

TEST(VeriDeposu, SizeLimitIsFortyMebibytes) {
    GeciciKullanici s;
    ASSERT_TRUE(veriYaz(s, "buyuk", "eski"));
    std::string metin(enBuyukBelge + 1, 'x');
    EXPECT_EQ(veriYaz(s, "buyuk", metin).error().kind, ErrorKind::invalid);
    EXPECT_EQ(veriOku(s, "buyuk").value_or("?"), "eski");
    metin.pop_back();
    EXPECT_TRUE(veriYaz(s, "buyuk", metin));
    EXPECT_EQ(veriOku(s, "buyuk").value_or("?").size(), enBuyukBelge);
}

// A system on which only the last step, the rename over the document, fails.
struct SonAdimBasarisiz : SimSystem {
    SonAdimBasarisiz() : SimSystem(PathStyle::posix) {}
    Result<void> rename(std::string_view from, std::string_view to) override {
        if (to.ends_with(".json")) return fail(ErrorKind::io, "rename refused");
        return SimSystem::rename(from, to);
    }
};

// A write that fails at any step leaves the previous document readable where it was.
TEST(VeriDeposu, FailedWriteKeepsThePreviousDocument) {
    {
        SimSystem s(PathStyle::posix);
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        ASSERT_TRUE(veriYaz(s, "fiyat-ayar", "{\"a\":1}"));
        s.failing.insert("writeFile");
        EXPECT_EQ(veriYaz(s, "fiyat-ayar", "{\"a\":2}").error().kind, ErrorKind::io);
        EXPECT_EQ(veriOku(s, "fiyat-ayar").value_or("?"), "{\"a\":1}");
    }
    SonAdimBasarisiz s;
    s.folders[UserFolder::dataHome] = "/ev/.local/share";
    const std::string yol = *veriYolu(s, "fiyat-ayar");
    s.addFile(yol, "{\"a\":1}");
    EXPECT_FALSE(veriYaz(s, "fiyat-ayar", "{\"a\":2}"));
    EXPECT_EQ(veriOku(s, "fiyat-ayar").value_or("?"), "{\"a\":1}");
    EXPECT_TRUE(kalanGeciciler(s).empty());
}

// A document that exists but cannot be read is an io error naming it, never a missing one, and no
// write replaces it or pushes it over the backup.
TEST(VeriDeposu, UnreadableDocumentIsAnErrorAndIsNeverWrittenOver) {
    GeciciKullanici s;
    ASSERT_TRUE(veriYaz(s, "urunler", "[1]"));
    ASSERT_TRUE(veriYaz(s, "urunler", "[2]"));
    const std::string yol = *veriYolu(s, "urunler");

    ASSERT_TRUE(veriYaz(s, "klasor", "{}"));
    ASSERT_TRUE(veriYaz(s, "klasor", "{\"b\":1}"));
    const std::string klasor = *veriYolu(s, "klasor");
    ASSERT_TRUE(s.removeFile(klasor));
    ASSERT_TRUE(s.createFolders(klasor));
    Result<std::string> okunan = veriOku(s, "klasor");
    ASSERT_FALSE(okunan.ok());
    EXPECT_EQ(okunan.error().kind, ErrorKind::io);
    EXPECT_EQ(okunan.error().message, "Belge okunamadı: " + klasor + " (is a folder)");
    EXPECT_EQ(veriYaz(s, "klasor", "[]").error().kind, ErrorKind::io);
    EXPECT_EQ(s.pathKind(klasor), PathKind::folder);
    EXPECT_EQ(s.readFile(klasor + ".bak").value_or("?"), "{}");
    EXPECT_TRUE(kalanGeciciler(s).empty());

#ifndef _WIN32
    // A file without read permission. Tests may run as root, who reads anything: the check is
    // then made with the file-system identity of an ordinary user, on this thread only.
    std::filesystem::permissions(yol, std::filesystem::perms::owner_write);
    const bool kok = geteuid() == 0;
    if (kok) setfsuid(65534);
    okunan = veriOku(s, "urunler");
    const Result<void> yazildi = veriYaz(s, "urunler", "[]");
    if (kok) setfsuid(0);
    ASSERT_FALSE(okunan.ok());
    EXPECT_EQ(okunan.error().kind, ErrorKind::io);
    EXPECT_EQ(okunan.error().message, "Belge okunamadı: " + yol + " (Permission denied)");
    EXPECT_EQ(yazildi.error().kind, ErrorKind::io);
    std::filesystem::permissions(
        yol, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[2]");
    EXPECT_EQ(s.readFile(yol + ".bak").value_or("?"), "[1]");
#endif
}

// A write names the version it was based on; one based on a document that is no longer there is
// refused with the document as it is, and writers that know no versions still change the version.
TEST(VeriDeposu, AWriteAgainstAnOldVersionIsRefusedWithTheDocumentAsItIs) {
    GeciciKullanici s;
    EXPECT_EQ(belgeSurumu(""), "cbf29ce484222325-0");
    EXPECT_NE(belgeSurumu("[1]"), belgeSurumu("[2]"));
    Result<SurumluBelge> yok = veriSurumluOku(s, "urunler");
    ASSERT_TRUE(yok);
    EXPECT_EQ(yok->metin, "");
    EXPECT_EQ(yok->surum, "");

    // the first write is based on no document
    Result<KosulluYazim> ilk = veriKosulluYaz(s, "urunler", "[1]", "");
    ASSERT_TRUE(ilk);
    EXPECT_TRUE(ilk->yazildi);
    EXPECT_EQ(ilk->guncel.surum, belgeSurumu("[1]"));
    Result<KosulluYazim> ikinciIlk = veriKosulluYaz(s, "urunler", "[9]", "");
    ASSERT_TRUE(ikinciIlk);
    EXPECT_FALSE(ikinciIlk->yazildi);
    EXPECT_EQ(ikinciIlk->guncel.metin, "[1]");
    EXPECT_EQ(ikinciIlk->guncel.surum, belgeSurumu("[1]"));

    // another program rewrites it without a version
    ASSERT_TRUE(veriYaz(s, "urunler", "[1,2]"));
    Result<KosulluYazim> eski = veriKosulluYaz(s, "urunler", "[1,3]", ilk->guncel.surum);
    ASSERT_TRUE(eski);
    EXPECT_FALSE(eski->yazildi);
    EXPECT_EQ(eski->guncel.metin, "[1,2]");
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[1,2]");

    // merged against what it was told, the write goes through
    Result<KosulluYazim> yeni = veriKosulluYaz(s, "urunler", "[1,2,3]", eski->guncel.surum);
    ASSERT_TRUE(yeni);
    EXPECT_TRUE(yeni->yazildi);
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[1,2,3]");
    EXPECT_EQ(s.readFile(*veriYolu(s, "urunler") + ".bak").value_or("?"), "[1,2]");
    Result<SurumluBelge> okunan = veriSurumluOku(s, "urunler");
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->surum, yeni->guncel.surum);
    EXPECT_EQ(s.listFolder(veriKlasoru(s)).value_or({}).size(), 2u);  // no lock left

    // the checks of every write hold here too
    EXPECT_EQ(veriKosulluYaz(s, "Urunler", "[]", "").error().kind, ErrorKind::invalid);
    EXPECT_EQ(veriKosulluYaz(s, "urunler", std::string(enBuyukBelge + 1, ' '), okunan->surum)
                  .error()
                  .kind,
              ErrorKind::invalid);
}

// An unreadable document is never written over, whatever version the write names.
TEST(VeriDeposu, AVersionedWriteNeverReplacesAnUnreadableDocument) {
    SimSystem s(PathStyle::posix);
    s.folders[UserFolder::dataHome] = "/ev/.local/share";
    ASSERT_TRUE(veriYaz(s, "urunler", "[1]"));
    s.failing.insert("readFile");
    EXPECT_EQ(veriKosulluYaz(s, "urunler", "[2]", belgeSurumu("[1]")).error().kind, ErrorKind::io);
    s.failing.clear();
    EXPECT_EQ(veriOku(s, "urunler").value_or("?"), "[1]");
}

// The version asked for each second comes from the cache while the file is unchanged: it is
// not read then; any write, by the store or not, is seen.
TEST(VeriDeposu, TheVersionOfAnUnchangedFileIsKnownWithoutReadingIt) {
    SimSystem s(PathStyle::posix);
    s.folders[UserFolder::dataHome] = "/ev/.local/share";
    SurumOnbellegi onbellek;
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), "");
    ASSERT_TRUE(veriYaz(s, "urunler", "[1]"));
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[1]"));
    s.failing.insert("readFile");
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[1]"));
    s.failing.clear();

    // same size, written in place by another program: a new stamp, so it is read
    s.addFile(*veriYolu(s, "urunler"), "[2]");
    s.failing.insert("readFile");
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).error().kind, ErrorKind::io);
    s.failing.clear();
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[2]"));
    ASSERT_TRUE(s.removeFile(*veriYolu(s, "urunler")));
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), "");
    EXPECT_EQ(veriSurumu(s, "Urunler", onbellek).error().kind, ErrorKind::invalid);
}

// On a real disk: a file changed within the last moments may change again under the same stamp
// (same size, same modification time), so its version is not kept; a replaced file has another
// identity even when its size and time are the same.
TEST(VeriDeposu, TheVersionCacheTrustsNoFreshStampAndSeesAReplacedFile) {
    namespace fs = std::filesystem;
    GeciciKullanici s;
    SurumOnbellegi onbellek;
    ASSERT_TRUE(veriYaz(s, "urunler", "[1]"));
    const std::string belge = *veriYolu(s, "urunler");
    const fs::path dosya(std::u8string(belge.begin(), belge.end()));
    auto yerindeYaz = [&](std::string_view metin, fs::file_time_type zaman) {
        ASSERT_TRUE(s.writeFile(belge, metin));
        fs::last_write_time(dosya, zaman);
    };

    const fs::file_time_type taze = fs::last_write_time(dosya);
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[1]"));
    yerindeYaz("[2]", taze);
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[2]"));

    const fs::file_time_type eski = taze - std::chrono::seconds(30);
    fs::last_write_time(dosya, eski);
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[2]"));
    ASSERT_TRUE(veriYaz(s, "urunler", "[3]"));
    fs::last_write_time(dosya, eski);
    EXPECT_EQ(veriSurumu(s, "urunler", onbellek).value_or("?"), belgeSurumu("[3]"));
}

}  // namespace
}  // namespace korvel
