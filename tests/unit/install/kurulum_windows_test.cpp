// Installation and removal as Windows does them, on the in-memory platform: the exact shortcuts
// and uninstall entries, the files, the order of the steps and what each failure leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "install/kurulum.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

// Key prefix under which every expected uninstall entry sits in the simulated user registry.
const std::string kaldirmaAnahtarlari = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// what still starts PowerShell: an edition's start at sign-in is taken away on its removal
const std::string psProgram = "C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";

// The places of a user whose profile folder is `ev`.
struct Yerler {
    // Every other place is derived from this profile folder, so a test with an unusual user name
    // gets consistent expected paths.
    std::string ev;
    std::string yerel() const { return ev + "\\AppData\\Local"; }
    std::string kurulum() const { return yerel() + "\\Programs\\KORVEL"; }
    std::string program() const { return kurulum() + "\\KORVEL.exe"; }
    std::string simgeler() const { return kurulum() + "\\simge"; }
    std::string baslat() const {
        return ev + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\KORVEL";
    }
    std::string masaustu() const { return ev + "\\Desktop"; }
    std::string indirilen() const { return ev + "\\Downloads\\korvel.exe"; }
};

const Yerler u{"C:\\Users\\u"};

// The downloaded file holds "yeni program", so tests can tell a fresh copy from the "eski program"
// placed beforehand.
SimSystem kullanici(const Yerler& y = u) {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = y.ev;
    s.env["LOCALAPPDATA"] = y.yerel();
    s.env["APPDATA"] = y.ev + "\\AppData\\Roaming";
    s.addFolder(y.masaustu());
    s.exePath = y.indirilen();
    s.addFile(y.indirilen(), "yeni program");
    return s;
}

using Kisayollar = std::vector<std::pair<std::string, ShellLink>>;

// The shortcuts written, in order, with what each holds.
Kisayollar yazilanlar(const SimSystem& s) {
    // Uses the call log to keep the order shortcuts were written in, then reads each one's content
    // from s.links. at() throws if a logged path has no link.
    Kisayollar liste;
    for (const SimSystem::Call& c : s.callsOf("writeShellLink")) {
        liste.emplace_back(c.args[0], s.links.at(c.args[0]));
    }
    return liste;
}

// Expected order: the suite's shortcut in the menu, then on the desktop, then every application in
// the menu in table order, then the desktop shortcuts in the order masaustunde lists them.
// Application shortcuts add "--uygulama <key>" and the key's own icon.
Kisayollar suitKisayollari(const Yerler& y, const std::vector<std::string>& masaustunde) {
    const ShellLink suit{y.program(),
                         "",
                         y.kurulum(),
                         y.simgeler() + "\\korvel.ico",
                         0,
                         "KORVEL ekosistem uygulamaları",
                         "KORVEL.Masaustu"};
    Kisayollar k{{y.baslat() + "\\KORVEL Masaüstü.lnk", suit},
                 {y.masaustu() + "\\KORVEL Masaüstü.lnk", suit}};
    auto uygulamaKisayolu = [&](const std::string& klasor, const uygulama& a) {
        return std::pair{klasor + "\\" + a.ad + ".lnk",
                         ShellLink{y.program(), "--uygulama " + a.anahtar, y.kurulum(),
                                   y.simgeler() + "\\" + a.anahtar + ".ico", 0, a.aciklama,
                                   "KORVEL.Masaustu." + a.anahtar}};
    };
    for (const uygulama& a : uygulamalar) k.push_back(uygulamaKisayolu(y.baslat(), a));
    for (const std::string& anahtar : masaustunde) {
        k.push_back(uygulamaKisayolu(y.masaustu(), *bul(anahtar)));
    }
    return k;
}

// Seven values and no info address. The uninstall command quotes the program path so a space in it
// survives. The last two values pass a third field as true.
std::vector<RegistryValue> suitKaydi(const Yerler& y) {
    return {{"DisplayName", "KORVEL Masaüstü"},
            {"DisplayVersion", "1.1.0"},
            {"Publisher", "KORVEL"},
            {"DisplayIcon", y.simgeler() + "\\korvel.ico"},
            {"UninstallString", std::string("\"").append(y.program()).append("\" --kaldir")},
            {"NoModify", "1", true},
            {"NoRepair", "1", true}};
}

// Fails the current test if the listing failed, but still returns an empty list so the caller's
// comparison can run.
std::vector<std::string> sirali(Result<std::vector<std::string>> adlar) {
    EXPECT_TRUE(adlar.ok());
    std::vector<std::string> liste = adlar.value_or({});
    std::sort(liste.begin(), liste.end());
    return liste;
}

TEST(SuitKurulumu, ExactShortcutsAndEntryForASelection) {
    struct Durum {
        std::vector<std::string> secilen;
        std::vector<std::string> masaustunde;  // application shortcuts expected on the desktop
    };
    const Durum durumlar[] = {
        {{}, {}},
        // a local program, an unknown key, a key in capitals: nothing; a key twice: twice
        {{"pelta", "yok", "DORUN", "kesat", "korvel", "kesat"}, {"kesat", "korvel", "kesat"}},
    };
    for (const Durum& d : durumlar) {
        SimSystem s = kullanici();
        KurulumSonucu sonuc = kur(s, d.secilen);
        ASSERT_TRUE(sonuc.ok()) << sonuc.hata->message;
        // The program path is returned even when nothing is selected.
        EXPECT_EQ(sonuc.program, u.program());
        EXPECT_FALSE(sonuc.masaustuAtlandi);
        EXPECT_EQ(yazilanlar(s), suitKisayollari(u, d.masaustunde));
        // The whole registry must equal exactly one entry, so no other key may be written.
        EXPECT_EQ(s.registry, (std::map<std::string, std::vector<RegistryValue>>{
                                  {kaldirmaAnahtarlari + "KORVEL-Masaustu", suitKaydi(u)}}));
    }
}

TEST(SuitKurulumu, CopiesTheProgramAndEveryIcon) {
    SimSystem s = kullanici();
    // An older program and a leftover ".yeni" copy are already there. The install must overwrite
    // the first and must not leave the second behind.
    s.addFile(u.program(), "eski program");
    s.addFile(u.program() + ".yeni", "yarım kalmış kopya");
    ASSERT_TRUE(kur(s, {}).ok());
    EXPECT_EQ(s.fileBytes(u.program()), "yeni program");
    EXPECT_EQ(s.fileMode(u.program()), 0755u);
    EXPECT_FALSE(s.hasFile(u.program() + ".yeni"));
    std::vector<std::string> simgeler;
    for (const auto* tablo : {&uygulamalar, &yerelProgramlar}) {
        for (const uygulama& a : *tablo) simgeler.push_back(a.anahtar + ".ico");
    }
    std::sort(simgeler.begin(), simgeler.end());
    EXPECT_EQ(sirali(s.listFolder(u.simgeler())), simgeler);  // no pictures on Windows
    EXPECT_EQ(s.fileMode(u.simgeler() + "\\lms.ico"), 0644u);
    // Only the first four bytes are compared, which is enough to tell icon data from an empty or
    // placeholder file.
    EXPECT_EQ(s.fileBytes(u.simgeler() + "\\lms.ico").substr(0, 4), std::string("\0\0\1\0", 4));
    EXPECT_EQ(s.pathKind(u.baslat()), PathKind::folder);
}

TEST(SuitKurulumu, FromTheInstalledProgramNothingIsCopied) {
    SimSystem s = kullanici();
    s.addFile(u.program(), "kurulu program");
    // Differs from u.program() only in letter case. It still counts as the installed program, so
    // nothing is copied and the old bytes stay.
    s.exePath = std::string("c:\\users\\U\\appdata\\local\\programs\\korvel\\korvel.EXE");
    KurulumSonucu sonuc = kur(s, {"dorun"});
    ASSERT_TRUE(sonuc.ok());
    EXPECT_EQ(sonuc.program, u.program());
    EXPECT_EQ(s.fileBytes(u.program()), "kurulu program");
    EXPECT_FALSE(s.hasFile(u.program() + ".yeni"));
    EXPECT_EQ(yazilanlar(s), suitKisayollari(u, {"dorun"}));
    EXPECT_EQ(s.registry.at(kaldirmaAnahtarlari + "KORVEL-Masaustu"), suitKaydi(u));
}

TEST(SuitKurulumu, QuotesAndTurkishLettersInTheUserFolderReachEveryValueAsTheyAre) {
    // The profile name holds an apostrophe, a typographic quote, a Turkish letter and "%PATH%".
    // The expected values use these characters unchanged, so no escaping and no variable expansion
    // may happen.
    const Yerler tirnakli{"C:\\Users\\O'Neil \u2019Ayşe %PATH%"};
    SimSystem s = kullanici(tirnakli);
    ASSERT_TRUE(kur(s, {"lms"}).ok());
    EXPECT_EQ(yazilanlar(s), suitKisayollari(tirnakli, {"lms"}));
    EXPECT_EQ(s.registry.at(kaldirmaAnahtarlari + "KORVEL-Masaustu"), suitKaydi(tirnakli));
}

// A failure at one step and what it leaves: the result (the path given with the error, or
// none), the program file, how many shortcuts were tried and whether the uninstall entry was
// written.
struct Bozulma {
    // Label shown through SCOPED_TRACE for this row.
    const char* adim;
    std::function<void(SimSystem&)> boz;
    std::string hata;     // empty: success
    bool yolVerilir;      // the program's path comes with the result
    std::string program;  // the program file's bytes afterwards ("" when absent)
    // Number of writeShellLink calls, counting the one that failed.
    std::size_t kisayol;
    // Whether the registry ends up with an entry.
    bool kayit;
};

void bozulmalariDene(const std::vector<Bozulma>& bozulmalar,
                     const std::function<KurulumSonucu(SimSystem&)>& kurulum,
                     const std::string& programYolu) {
    // Each row starts from a fresh user that already has an old program file. Rows that fail
    // before the rename therefore expect "eski program", and later ones expect the new bytes.
    for (const Bozulma& b : bozulmalar) {
        SCOPED_TRACE(b.adim);
        SimSystem s = kullanici();
        s.addFile(programYolu, "eski program");
        b.boz(s);
        KurulumSonucu sonuc = kurulum(s);
        if (b.hata.empty()) {
            ASSERT_TRUE(sonuc.ok()) << sonuc.hata->message;
        } else {
            ASSERT_FALSE(sonuc.ok());
            EXPECT_EQ(sonuc.hata->message, b.hata);
        }
        EXPECT_EQ(sonuc.program, b.yolVerilir ? programYolu : "");
        EXPECT_EQ(s.fileBytes(programYolu), b.program);
        EXPECT_EQ(s.callsOf("writeShellLink").size(), b.kisayol);
        EXPECT_EQ(s.registry.size(), b.kayit ? 1u : 0u);
    }
}

// Returns a preparer that makes the named simulated operation fail.
auto basarisiz(const char* islem) {
    return [islem](SimSystem& s) { s.failing.insert(islem); };
}

TEST(SuitKurulumu, EachFailureStopsWhereItShould) {
    const std::string E = u.program();
    // The rows follow the install's order of steps: icon folder, read the download, write the
    // ".yeni" copy, rename, shortcuts, then the uninstall entry. A failing entry is not reported:
    // the install succeeds with every shortcut written and no entry. A shortcut failure stops at
    // the first shortcut, after one call.
    bozulmalariDene(
        {
            {"icon folder", basarisiz("createFolders"), "createFolders failed: " + u.simgeler(),
             false, "eski program", 0, false},
            {"read", basarisiz("readFile"), "readFile failed: " + u.indirilen(), false,
             "eski program", 0, false},
            {"write", basarisiz("writeFile"), "writeFile failed: " + E + ".yeni", false,
             "eski program", 0, false},
            // the old file was removed before the rename failed; the copy waits beside it
            {"rename", basarisiz("rename"), "rename failed: " + E + ".yeni", false, "", 0, false},
            // the program is in place: its path comes with the error
            {"shortcut", basarisiz("writeShellLink"),
             "kısayollar oluşturulamadı: writeShellLink failed: " + u.baslat() +
                 "\\KORVEL Masaüstü.lnk",
             true, "yeni program", 1, false},
            {"entry", basarisiz("writeUserRegistryKey"), "", true, "yeni program",
             suitKisayollari(u, {}).size(), false},
        },
        [](SimSystem& s) { return kur(s, {}); }, E);
}

// Each step is heard before its work, and no step after the one that failed.
TEST(SuitKurulumu, TellsOfEachStepAsItBegins) {
    // what had been done when a step was heard: the program in place, shortcuts, the entry
    struct Yapilan {
        // The step as reported, then what was already done when it was heard.
        KurulumAdimi adim;
        bool program;
        std::size_t kisayol;
        bool kayit;
        bool operator==(const Yapilan&) const = default;
    };
    // For the selection {"dorun"}: two suite shortcuts, one per application in the menu, and one
    // on the desktop.
    const std::size_t kisayolSayisi = suitKisayollari(u, {"dorun"}).size();
    // Step sira out of 5, named by kurulumAdimlari[sira - 1]; kurulumAdimlari must therefore hold
    // at least five names.
    auto adim = [](int sira) { return KurulumAdimi{sira, 5, kurulumAdimlari[sira - 1]}; };
    // The program is in place by the time steps 3 and 4 are heard. Every shortcut exists when step
    // 5 is heard, and the registry is still empty then.
    const std::vector<Yapilan> hepsi = {{adim(1), false, 0, false},
                                        {adim(2), false, 0, false},
                                        {adim(3), true, 0, false},
                                        {adim(4), true, 0, false},
                                        {adim(5), true, kisayolSayisi, false}};
    // duyulan is how many steps are heard before the run ends. A createFolders failure stops after
    // step 1, readFile after step 2, and a shortcut failure after step 4.
    const struct {
        const char* durum;
        const char* bozulan;  // the operation that fails, or none
        std::size_t duyulan;  // steps heard
    } durumlar[] = {{"everything done", nullptr, 5},
                    {"icon folder", "createFolders", 1},
                    {"copy", "readFile", 2},
                    {"shortcut", "writeShellLink", 4},
                    {"entry, which is not reported", "writeUserRegistryKey", 5}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        SimSystem s = kullanici();
        if (d.bozulan) s.failing.insert(d.bozulan);
        // The result is ignored; only the sequence of reports seen by the callback is compared.
        std::vector<Yapilan> duyulan;
        (void)kur(s, {"dorun"}, [&](const KurulumAdimi& a) {
            duyulan.push_back({a, s.hasFile(u.program()), s.callsOf("writeShellLink").size(),
                               !s.registry.empty()});
        });
        EXPECT_EQ(duyulan, std::vector<Yapilan>(hepsi.begin(), hepsi.begin() + d.duyulan));
    }
}

// A shortcut failure leaves the copied program and every icon in place.
TEST(SuitKurulumu, ShortcutFailureKeepsProgramAndIcons) {
    SimSystem s = kullanici();
    s.failing.insert("writeShellLink");
    ASSERT_FALSE(kur(s, {}).ok());
    EXPECT_TRUE(s.hasFile(u.program()));
    EXPECT_EQ(sirali(s.listFolder(u.simgeler())).size(),
              uygulamalar.size() + yerelProgramlar.size());
}

TEST(SuitKaldirma, RemovesShortcutsEntryAndLaterTheFolderButNoData) {
    SimSystem s = kullanici();
    ASSERT_TRUE(kur(s, {"dorun", "korvel"}).ok());
    // an edition's shortcut in the same folder, the user's own files
    s.addFile(u.baslat() + "\\KESAT Kasa.lnk");
    for (const char* ad :
         {"KORVEL Masaüstü.lnk", "DORUN.lnk", "KORVEL Yönetim.lnk", "notlar.txt"}) {
        s.addFile(u.masaustu() + "\\" + ad);
    }
    const std::string veri = u.yerel() + "\\KORVEL\\Veri\\pencere-dorun.json";
    s.addFile(veri, "{}");
    // Clears the install's calls so only the removal's calls are compared.
    s.calls.clear();

    kaldir(s);
    EXPECT_EQ(s.pathKind(u.baslat()), PathKind::missing);
    EXPECT_EQ(sirali(s.listFolder(u.masaustu())), std::vector<std::string>{"notlar.txt"});
    EXPECT_TRUE(s.hasFile(veri));
    EXPECT_TRUE(s.registry.empty());
    // The log holds exactly these three calls, in this order: delete the entry, queue the install
    // folder for later removal, then show the message.
    EXPECT_EQ(s.calls,
              (std::vector<SimSystem::Call>{
                  {"deleteUserRegistryKey", {kaldirmaAnahtarlari + "KORVEL-Masaustu"}},
                  {"removeFolderLater", {u.kurulum()}},
                  {"message",
                   {"KORVEL Masaüstü",
                    "KORVEL Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden "
                    "kurduğunuzda kaldığınız yerden devam edersiniz."}},
              }));
}

// Whether nothing is installed or every removal operation fails, the message comes exactly once
// and the deferred removal is still asked for once.
TEST(SuitKaldirma, WithNothingInstalledOrEveryStepFailingTheMessageStillComes) {
    for (bool bozuk : {false, true}) {
        SimSystem s = kullanici();
        if (bozuk) {
            s.failing = {"removeFile", "removeFolderTree", "deleteUserRegistryKey",
                         "removeFolderLater"};
        }
        kaldir(s);
        const std::vector<SimSystem::Call> mesajlar = s.callsOf("message");
        ASSERT_EQ(mesajlar.size(), 1u);
        EXPECT_EQ(mesajlar[0].args[0], "KORVEL Masaüstü");
        EXPECT_EQ(s.callsOf("removeFolderLater").size(), 1u);
    }
}

TEST(SuitKaldirma, AFolderThatIsNotAbsoluteIsNeverHandedOver) {
    SimSystem s = kullanici();
    s.env.erase("LOCALAPPDATA");
    // Without LOCALAPPDATA and a home folder, the install folder can only be relative. It is then
    // never queued for removal, though the message still comes.
    s.folders.erase(UserFolder::home);  // the folders become relative ones
    kaldir(s);
    EXPECT_TRUE(s.callsOf("removeFolderLater").empty());
    EXPECT_EQ(s.callsOf("message").size(), 1u);
}

// ---- single-application editions

struct Surum {
    // The edition's table entry and its expected display name, folder name, program file name and
    // info address.
    uygulama giris;
    std::string gorunenAd, klasor, program, adres;
};

Kisayollar tekilKisayollari(const Surum& v) {
    // One link, written first to the menu and then to the desktop. Both are named by the display
    // name, carry no arguments, and use the key's icon inside the edition's own folder.
    const std::string F = u.yerel() + "\\Programs\\" + v.klasor;
    const ShellLink k{
        F + "\\" + v.program,       "", F, F + "\\" + v.giris.anahtar + ".ico", 0, v.giris.aciklama,
        "KORVEL." + v.giris.anahtar};
    return {{u.baslat() + "\\" + v.gorunenAd + ".lnk", k},
            {u.masaustu() + "\\" + v.gorunenAd + ".lnk", k}};
}

std::vector<RegistryValue> tekilKaydi(const Surum& v) {
    const std::string F = u.yerel() + "\\Programs\\" + v.klasor;
    // Like the suite's entry, but named by the display name and with URLInfoAbout, which is empty
    // for a local program.
    return {{"DisplayName", v.gorunenAd},
            {"DisplayVersion", "1.1.0"},
            {"Publisher", "KORVEL"},
            {"DisplayIcon", F + "\\" + v.giris.anahtar + ".ico"},
            {"UninstallString", "\"" + F + "\\" + v.program + "\" --kaldir"},
            {"URLInfoAbout", v.adres},
            {"NoModify", "1", true},
            {"NoRepair", "1", true}};
}

TEST(TekilKurulum, ExactShortcutsAndEntryPerKindOfEdition) {
    // The program file takes the key in capitals without hyphens: "kesat" becomes KESAT.exe and
    // "a-b-c" becomes ABC.exe.
    const Surum surumler[] = {
        // a key with a longer display name
        {*bul("kesat"), "KESAT Kasa", "KORVEL-kesat", "KESAT.exe", "https://kesat.korvel.com.tr/"},
        // a local program: no address
        {*yerelBul("pelta"), "PELTA", "KORVEL-pelta", "PELTA.exe", ""},
        // a key with hyphens: the folder and the entry keep them, the program file drops them
        {{"a-b-c", "ABC Deneme", "Tireli anahtar", "https://abc.test/", "x"},
         "ABC Deneme",
         "KORVEL-a-b-c",
         "ABC.exe",
         "https://abc.test/"},
    };
    for (const Surum& v : surumler) {
        SCOPED_TRACE(v.giris.anahtar);
        SimSystem s = kullanici();
        KurulumSonucu sonuc = tekilKur(s, v.giris);
        const std::string F = u.yerel() + "\\Programs\\" + v.klasor;
        ASSERT_TRUE(sonuc.ok()) << sonuc.hata->message;
        EXPECT_EQ(sonuc.program, F + "\\" + v.program);
        EXPECT_EQ(yazilanlar(s), tekilKisayollari(v));
        EXPECT_EQ(s.registry.at(kaldirmaAnahtarlari + "KORVEL-" + v.giris.anahtar), tekilKaydi(v));
        EXPECT_EQ(s.fileMode(sonuc.program), 0755u);
        // The edition's shortcuts go in the same menu folder as the suite's.
        EXPECT_EQ(s.pathKind(u.baslat()), PathKind::folder);
    }
}

TEST(TekilKurulum, IconOnlyWhenEmbedded) {
    SimSystem s = kullanici();
    ASSERT_TRUE(tekilKur(s, *bul("kesat")).ok());
    const std::string F = u.yerel() + "\\Programs\\KORVEL-kesat";
    EXPECT_EQ(sirali(s.listFolder(F)), (std::vector<std::string>{"KESAT.exe", "kesat.ico"}));
    EXPECT_EQ(s.fileMode(F + "\\kesat.ico"), 0644u);

    SimSystem t = kullanici();
    // This entry is built here with empty fields, and only the program lands in its folder, with
    // no icon file.
    ASSERT_TRUE(tekilKur(t, {"a-b-c", "ABC", "x", "", "x"}).ok());
    EXPECT_EQ(sirali(t.listFolder(u.yerel() + "\\Programs\\KORVEL-a-b-c")),
              std::vector<std::string>{"ABC.exe"});
}

TEST(TekilKurulum, EachFailureStopsWhereItShould) {
    const std::string F = u.yerel() + "\\Programs\\KORVEL-kesat";
    const std::string X = F + "\\KESAT.exe";
    // Same order as the suite install, but a shortcut failure returns the shortcut's own error
    // with no prefix. A failing entry still succeeds with both shortcuts written.
    bozulmalariDene(
        {
            {"folder", basarisiz("createFolders"), "createFolders failed: " + F, false,
             "eski program", 0, false},
            {"read", basarisiz("readFile"), "readFile failed: " + u.indirilen(), false,
             "eski program", 0, false},
            {"write", basarisiz("writeFile"), "writeFile failed: " + X + ".yeni", false,
             "eski program", 0, false},
            {"rename", basarisiz("rename"), "rename failed: " + X + ".yeni", false, "", 0, false},
            // the shortcut's error as it is, nothing added, with the program's path
            {"shortcut", basarisiz("writeShellLink"),
             "writeShellLink failed: " + u.baslat() + "\\KESAT Kasa.lnk", true, "yeni program", 1,
             false},
            {"entry", basarisiz("writeUserRegistryKey"), "", true, "yeni program", 2, false},
        },
        [](SimSystem& s) { return tekilKur(s, *bul("kesat")); }, X);
}

// Removing kesat takes only its own shortcuts, so PELTA's stay in the menu and on the desktop.
// After the last edition goes, the menu folder goes too.
TEST(TekilKaldirma, TheSharedStartMenuFolderGoesWithItsLastShortcut) {
    SimSystem s = kullanici();
    ASSERT_TRUE(tekilKur(s, *bul("kesat")).ok());
    ASSERT_TRUE(tekilKur(s, *yerelBul("pelta")).ok());
    s.calls.clear();

    tekilKaldir(s, *bul("kesat"));
    EXPECT_EQ(sirali(s.listFolder(u.baslat())), std::vector<std::string>{"PELTA.lnk"});
    EXPECT_EQ(sirali(s.listFolder(u.masaustu())), std::vector<std::string>{"PELTA.lnk"});
    // The entry is deleted first. A hidden shell command then removes the edition's sign-in start
    // value, ignoring a missing one. After that the folder is queued for removal and the message
    // is shown.
    EXPECT_EQ(
        s.calls,
        (std::vector<SimSystem::Call>{
            {"deleteUserRegistryKey", {kaldirmaAnahtarlari + "KORVEL-kesat"}},
            {"runHidden",
             {psProgram, "-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command",
              "Remove-ItemProperty -Path "
              "'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Run' "
              "-Name 'KORVEL-kesat' -ErrorAction SilentlyContinue"}},
            {"removeFolderLater", {u.yerel() + "\\Programs\\KORVEL-kesat"}},
            {"message",
             {"KESAT Kasa",
              "KESAT Kasa bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden "
              "kurduğunuzda kaldığınız yerden devam edersiniz."}},
        }));

    tekilKaldir(s, *yerelBul("pelta"));
    EXPECT_EQ(s.pathKind(u.baslat()), PathKind::missing);
}

TEST(TekilKaldirma, TheSuitesShortcutsKeepTheFolderAndNothingFailingHidesTheMessage) {
    SimSystem s = kullanici();
    s.addFile(u.baslat() + "\\KORVEL Masaüstü.lnk");
    // ARVELO is lms's display name, so the suite's file with that name is removed too. Only the
    // suite's own shortcut keeps the folder.
    s.addFile(u.baslat() + "\\ARVELO.lnk");  // the suite's lms shortcut has the edition's name
    tekilKaldir(s, *bul("lms"));
    EXPECT_EQ(sirali(s.listFolder(u.baslat())), std::vector<std::string>{"KORVEL Masaüstü.lnk"});

    SimSystem t = kullanici();
    // Even when listing and every removal operation fail, the message is still shown exactly once.
    t.failing = {"removeFile", "listFolder", "deleteUserRegistryKey", "removeFolderLater"};
    tekilKaldir(t, *bul("lms"));
    EXPECT_EQ(t.callsOf("message").size(), 1u);
}

}  // namespace
}  // namespace korvel
