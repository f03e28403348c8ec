// The data store between real processes: the label program and the kiosk write the same document
// on one till, and either may be ended at any moment.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "alt_surec.h"
#include "depo_belgeleri.h"
#include "domain/klasorler.h"
#include "gecici_kullanici.h"
#include "kalan_geciciler.h"
#include "local/veri_deposu.h"

namespace korvel {
namespace {

// The store tool lies beside the test program.
std::string yazarProgrami(const System& s) {
    const std::string ad =
        s.pathStyle() == PathStyle::windows ? "korvel_depo_yazar.exe" : "korvel_depo_yazar";
    return yolBirlestir(s, {parentFolder(s.pathStyle(), s.executablePath().value_or("")), ad});
}

std::string kokYolu(const GeciciKullanici& s) {
    const std::u8string metin = s.kok().u8string();
    return std::string(metin.begin(), metin.end());
}

// Two writers write whole documents to one name as fast as they can while a third process reads
// it without pause: every read is a whole document of one writer, never a mix or a part. Each
// writer writes KORVEL_DEPO_YAZIM_SAYISI documents. Every write waits for the disk a few times, so
// the suite's run is short (2 000 each; 300 under Wine, where it is slower still) and the long
// run is one made on demand.
TEST(VeriDeposuSurecleri, TwoWritersAndAReaderOnlyEverSeeWholeDocuments) {
    const char* sayi = std::getenv("KORVEL_DEPO_YAZIM_SAYISI");
#ifdef _WIN32
    const long adet = sayi ? std::atol(sayi) : 300;
#else
    const long adet = sayi ? std::atol(sayi) : 2000;
#endif
    GeciciKullanici s;
    const std::string program = yazarProgrami(s), kok = kokYolu(s);
    const std::string dur = s.yol({"dur"});
    ASSERT_TRUE(veriYaz(s, "urunler", depoBelgesi('0', 1)));

    AltSurec okur(program, {kok, "oku", dur});
    AltSurec a(program, {kok, "yaz", "A", "1", std::to_string(adet)});
    AltSurec b(program, {kok, "yaz", "B", "1", std::to_string(adet)});
    ASSERT_TRUE(okur.basladi() && a.basladi() && b.basladi()) << program;
    EXPECT_EQ(a.bekle(), 0);
    EXPECT_EQ(b.bekle(), 0);
    std::ofstream(s.kok() / "dur") << "";
    EXPECT_EQ(okur.bekle(), 0);

    const std::optional<BelgeKimligi> son = belgeKimligi(veriOku(s, "urunler").value_or(""));
    ASSERT_TRUE(son);
    EXPECT_EQ(son->sira, adet);
    const std::optional<BelgeKimligi> yedek =
        belgeKimligi(s.readFile(*veriYolu(s, "urunler") + ".bak").value_or(""));
    EXPECT_TRUE(yedek);
    EXPECT_EQ(kalanGeciciler(s), std::vector<std::string>{});
}

#ifndef _WIN32
// A writer killed at a random moment of its writing leaves the last whole document it put in
// place, or one from before: never a torn one, never an older one than was already there. (Linux
// only: starting 200 processes under Wine takes longer than the writing it is meant to cut.)
TEST(VeriDeposuSurecleri, AWriterKilledMidWriteLeavesAWholeDocument) {
    GeciciKullanici s;
    const std::string program = yazarProgrami(s), kok = kokYolu(s);
    std::mt19937 rastgele(20261215);
    std::uniform_int_distribution<int> bekleme(0, 20);
    long enSon = 0;
    for (int i = 0; i < 200; ++i) {
        // each writer starts above every number written before it
        const long ilk = i * 1000000L + 1;
        AltSurec yazar(program, {kok, "yaz", "K", std::to_string(ilk), "0"});
        ASSERT_TRUE(yazar.basladi());
        // killed once it is writing: after its first document is in place, at a random moment
        std::optional<BelgeKimligi> belge;
        for (int bekle = 0; bekle < 2000; ++bekle) {
            belge = belgeKimligi(veriOku(s, "urunler").value_or(""));
            if (belge && belge->sira >= ilk) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(belge && belge->sira >= ilk) << "writer " << i << " wrote nothing in 10 s";
        std::this_thread::sleep_for(std::chrono::milliseconds(bekleme(rastgele)));
        yazar.oldur();
        EXPECT_EQ(yazar.bekle(), -1) << "the writer ended before it was killed";

        Result<std::string> metin = veriOku(s, "urunler");
        ASSERT_TRUE(metin) << metin.error().message;
        belge = belgeKimligi(*metin);
        ASSERT_TRUE(belge) << "a torn document after kill " << i;
        EXPECT_GE(belge->sira, enSon);
        enSon = belge->sira;
    }
}

// The lines of a text file.
std::vector<std::string> satirlar(const std::string& metin) {
    std::vector<std::string> sonuc;
    std::istringstream okur(metin);
    for (std::string satir; std::getline(okur, satir);) sonuc.push_back(satir);
    return sonuc;
}

// Two writers make 1 000 conflicting edits each to one document, each edit a versioned write of
// the whole document, while one of them is killed at random moments (also while it holds the
// document's lock) and started again where its log ends: every edit that a writer saw written is
// in the document, and each once. (Linux only, as above.)
TEST(VeriDeposuSurecleri, ConflictingEditsOfTwoWritersAreAllKeptThroughKills) {
    GeciciKullanici s;
    const std::string program = yazarProgrami(s), kok = kokYolu(s);
    const std::string gunlukA = s.yol({"a.log"}), gunlukB = s.yol({"b.log"});
    constexpr long kAdet = 1000;
    std::mt19937 rastgele(20261216);
    std::uniform_int_distribution<int> bekleme(5, 120);

    AltSurec a(program, {kok, "duzenle", "A", "1", std::to_string(kAdet), gunlukA});
    ASSERT_TRUE(a.basladi());
    int olumler = 0;
    for (;;) {
        const std::vector<std::string> yazilanlar = satirlar(s.readFile(gunlukB).value_or(""));
        const long ilk = static_cast<long>(yazilanlar.size()) + 1;
        if (ilk > kAdet) break;
        AltSurec b(program,
                   {kok, "duzenle", "B", std::to_string(ilk), std::to_string(kAdet), gunlukB});
        ASSERT_TRUE(b.basladi());
        if (olumler < 25) {
            std::this_thread::sleep_for(std::chrono::milliseconds(bekleme(rastgele)));
            b.oldur();
            if (b.bekle() == -1) ++olumler;
        } else {
            EXPECT_EQ(b.bekle(), 0);
        }
    }
    EXPECT_EQ(a.bekle(), 0);

    const std::vector<std::string> belge = satirlar(veriOku(s, "urunler").value_or(""));
    const std::set<std::string> icinde(belge.begin(), belge.end());
    EXPECT_EQ(icinde.size(), belge.size()) << "an edit is in the document twice";
    std::vector<std::string> eksik;
    for (const std::string& gunluk : {gunlukA, gunlukB}) {
        for (const std::string& satir : satirlar(s.readFile(gunluk).value_or(""))) {
            if (!icinde.count(satir)) eksik.push_back(satir);
        }
    }
    EXPECT_EQ(eksik, std::vector<std::string>{});
    EXPECT_EQ(belge.size(), 2u * kAdet);
    EXPECT_GE(olumler, 20);
}
#endif

}  // namespace
}  // namespace korvel
