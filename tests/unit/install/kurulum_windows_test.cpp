// Installation and removal as Windows does them, on the in-memory platform: the exact PowerShell
// texts, the files, the order of the steps and what each failure leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "install/kurulum.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

const std::string psProgram = "C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";

// The places of a user whose profile folder is `ev`. `q` is the same folder as it must appear
// inside a PowerShell literal.
struct Yerler {
    std::string ev, q;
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

const Yerler u{"C:\\Users\\u", "C:\\Users\\u"};

SimSystem kullanici(const Yerler& y = u) {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = y.ev;
    s.env["LOCALAPPDATA"] = y.yerel();
    s.env["APPDATA"] = y.ev + "\\AppData\\Roaming";
    s.systemFolderPath = "C:\\Windows\\System32";
    s.addFolder(y.masaustu());
    s.exePath = y.indirilen();
    s.addFile(y.indirilen(), "yeni program");
    return s;
}

// The command texts of the PowerShell runs, in order; each run must be the hidden system copy
// with the six arguments.
std::vector<std::string> komutlar(const SimSystem& s) {
    std::vector<std::string> metinler;
    for (const SimSystem::Call& c : s.callsOf("runHidden")) {
        EXPECT_EQ(std::vector<std::string>(c.args.begin(), c.args.end() - 1),
                  (std::vector<std::string>{psProgram, "-NoProfile", "-NonInteractive",
                                            "-ExecutionPolicy", "Bypass", "-Command"}));
        metinler.push_back(c.args.back());
    }
    return metinler;
}

// One shortcut's statements, written out from the template; the values must already be in
// their literal form.
std::string lnk(const std::string& link, const std::string& target, const std::string& args,
                const std::string& icon, const std::string& description,
                const std::string& folder) {
    return "$k=$w.CreateShortcut('" + link + "');$k.TargetPath='" + target + "';$k.Arguments='" +
           args + "';$k.IconLocation='" + icon + ",0';$k.Description='" + description +
           "';$k.WorkingDirectory='" + folder + "';$k.Save();";
}

std::string suitKisayollari(const Yerler& y, const std::vector<std::string>& masaustunde) {
    const Yerler q{y.q, y.q};
    std::string k = "$w=New-Object -ComObject WScript.Shell;";
    for (const std::string& klasor : {q.baslat(), q.masaustu()}) {
        k += lnk(klasor + "\\KORVEL Masaüstü.lnk", q.program(), "", q.simgeler() + "\\korvel.ico",
                 "KORVEL ekosistem uygulamaları", q.kurulum());
    }
    auto uygulamaKisayolu = [&](const std::string& klasor, const uygulama& a) {
        return lnk(klasor + "\\" + a.ad + ".lnk", q.program(), "--uygulama " + a.anahtar,
                   q.simgeler() + "\\" + a.anahtar + ".ico", a.aciklama, q.kurulum());
    };
    for (const uygulama& a : uygulamalar) k += uygulamaKisayolu(q.baslat(), a);
    for (const std::string& anahtar : masaustunde)
        k += uygulamaKisayolu(q.masaustu(), *bul(anahtar));
    return k;
}

std::string suitKaydi(const Yerler& y) {
    return "$p='HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVEL-Masaustu';"
           "New-Item -Path $p -Force|Out-Null;"
           "Set-ItemProperty $p DisplayName 'KORVEL Masaüstü';"
           "Set-ItemProperty $p DisplayVersion '1.1.0';"
           "Set-ItemProperty $p Publisher 'KORVEL';"
           "Set-ItemProperty $p DisplayIcon '" +
           y.q + "\\AppData\\Local\\Programs\\KORVEL\\simge\\korvel.ico';" +
           "Set-ItemProperty $p UninstallString '\"" + y.q +
           "\\AppData\\Local\\Programs\\KORVEL\\KORVEL.exe\" --kaldir';"
           "Set-ItemProperty $p NoModify 1 -Type DWord;"
           "Set-ItemProperty $p NoRepair 1 -Type DWord;";
}

std::vector<std::string> sirali(Result<std::vector<std::string>> adlar) {
    EXPECT_TRUE(adlar.ok());
    std::vector<std::string> liste = adlar.value_or({});
    std::sort(liste.begin(), liste.end());
    return liste;
}

TEST(SuitKurulumu, ExactCommandsForASelection) {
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
        Result<std::string> sonuc = kur(s, d.secilen);
        ASSERT_TRUE(sonuc.ok()) << sonuc.error().message;
        EXPECT_EQ(*sonuc, u.program());
        EXPECT_EQ(komutlar(s),
                  (std::vector<std::string>{suitKisayollari(u, d.masaustunde), suitKaydi(u)}));
    }
}

TEST(SuitKurulumu, CopiesTheProgramAndEveryIcon) {
    SimSystem s = kullanici();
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
    EXPECT_EQ(s.fileBytes(u.simgeler() + "\\lms.ico").substr(0, 4), std::string("\0\0\1\0", 4));
    EXPECT_EQ(s.pathKind(u.baslat()), PathKind::folder);
}

TEST(SuitKurulumu, FromTheInstalledProgramNothingIsCopied) {
    SimSystem s = kullanici();
    s.addFile(u.program(), "kurulu program");
    s.exePath = std::string("c:\\users\\U\\appdata\\local\\programs\\korvel\\korvel.EXE");
    Result<std::string> sonuc = kur(s, {"dorun"});
    ASSERT_TRUE(sonuc.ok());
    EXPECT_EQ(*sonuc, u.program());
    EXPECT_EQ(s.fileBytes(u.program()), "kurulu program");
    EXPECT_FALSE(s.hasFile(u.program() + ".yeni"));
    EXPECT_EQ(komutlar(s), (std::vector<std::string>{suitKisayollari(u, {"dorun"}), suitKaydi(u)}));
}

TEST(SuitKurulumu, QuotesInTheUserFolderAreDoubledInEveryValue) {
    const Yerler tirnakli{"C:\\Users\\O'Neil \u2019x", "C:\\Users\\O''Neil \u2019\u2019x"};
    SimSystem s = kullanici(tirnakli);
    ASSERT_TRUE(kur(s, {"lms"}).ok());
    EXPECT_EQ(komutlar(s),
              (std::vector<std::string>{suitKisayollari(tirnakli, {"lms"}), suitKaydi(tirnakli)}));
}

// A failure at one step and what it leaves: the result, the program file, and how many
// PowerShell runs were started.
struct Bozulma {
    const char* adim;
    std::function<void(SimSystem&)> boz;
    std::string hata;     // empty: success
    std::string program;  // the program file's bytes afterwards ("" when absent)
    std::size_t calisma;
};

void bozulmalariDene(const std::vector<Bozulma>& bozulmalar,
                     const std::function<Result<std::string>(SimSystem&)>& kurulum,
                     const std::string& programYolu) {
    for (const Bozulma& b : bozulmalar) {
        SCOPED_TRACE(b.adim);
        SimSystem s = kullanici();
        s.addFile(programYolu, "eski program");
        b.boz(s);
        Result<std::string> sonuc = kurulum(s);
        if (b.hata.empty()) {
            ASSERT_TRUE(sonuc.ok()) << sonuc.error().message;
            EXPECT_EQ(*sonuc, programYolu);
        } else {
            ASSERT_FALSE(sonuc.ok());
            EXPECT_EQ(sonuc.error().message, b.hata);
        }
        EXPECT_EQ(s.fileBytes(programYolu), b.program);
        EXPECT_EQ(s.callsOf("runHidden").size(), b.calisma);
    }
}

auto basarisiz(const char* islem) {
    return [islem](SimSystem& s) { s.failing.insert(islem); };
}

auto cikisDurumlari(std::deque<unsigned long> durumlar) {
    return [durumlar](SimSystem& s) { s.exitStatuses = durumlar; };
}

TEST(SuitKurulumu, EachFailureStopsWhereItShould) {
    const std::string E = u.program();
    bozulmalariDene(
        {
            {"icon folder", basarisiz("createFolders"), "createFolders failed: " + u.simgeler(),
             "eski program", 0},
            {"read", basarisiz("readFile"), "readFile failed: " + u.indirilen(), "eski program", 0},
            {"write", basarisiz("writeFile"), "writeFile failed: " + E + ".yeni", "eski program",
             0},
            // the old file was removed before the rename failed; the copy waits beside it
            {"rename", basarisiz("rename"), "rename failed: " + E + ".yeni", "", 0},
            {"shortcut run", cikisDurumlari({1}), "kısayollar oluşturulamadı: exit status 1",
             "yeni program", 1},
            {"PowerShell missing", basarisiz("runHidden"),
             "kısayollar oluşturulamadı: runHidden failed: " + psProgram, "yeni program", 1},
            {"entry run", cikisDurumlari({0, 1}), "", "yeni program", 2},
        },
        [](SimSystem& s) { return kur(s, {}); }, E);
}

TEST(SuitKurulumu, ShortcutFailureKeepsProgramAndIcons) {
    SimSystem s = kullanici();
    s.exitStatuses = {1};
    ASSERT_FALSE(kur(s, {}).ok());
    EXPECT_TRUE(s.hasFile(u.program()));
    EXPECT_EQ(sirali(s.listFolder(u.simgeler())).size(),
              uygulamalar.size() + yerelProgramlar.size());
}

TEST(SuitKaldirma, RemovesShortcutsEntryAndLaterTheFolderButNoData) {
    SimSystem s = kullanici();
    ASSERT_TRUE(kur(s, {"dorun", "korvel"}).ok());
    // what PowerShell made, an edition's shortcut in the same folder, the user's own files
    s.addFile(u.baslat() + "\\DORUN.lnk");
    s.addFile(u.baslat() + "\\KESAT Kasa.lnk");
    for (const char* ad :
         {"KORVEL Masaüstü.lnk", "DORUN.lnk", "KORVEL Yönetim.lnk", "notlar.txt"}) {
        s.addFile(u.masaustu() + "\\" + ad);
    }
    const std::string veri = u.yerel() + "\\KORVEL\\Veri\\pencere-dorun.json";
    s.addFile(veri, "{}");
    s.calls.clear();

    kaldir(s);
    EXPECT_EQ(s.pathKind(u.baslat()), PathKind::missing);
    EXPECT_EQ(sirali(s.listFolder(u.masaustu())), std::vector<std::string>{"notlar.txt"});
    EXPECT_TRUE(s.hasFile(veri));
    EXPECT_EQ(
        s.calls,
        (std::vector<SimSystem::Call>{
            {"runHidden",
             {psProgram, "-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command",
              "Remove-Item "
              "'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVEL-Masaustu' "
              "-Recurse -Force -ErrorAction SilentlyContinue"}},
            {"removeFolderLater", {u.kurulum()}},
            {"message",
             {"KORVEL Masaüstü",
              "KORVEL Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden "
              "kurduğunuzda kaldığınız yerden devam edersiniz."}},
        }));
}

TEST(SuitKaldirma, WithNothingInstalledOrEveryStepFailingTheMessageStillComes) {
    for (bool bozuk : {false, true}) {
        SimSystem s = kullanici();
        if (bozuk) s.failing = {"removeFile", "removeFolderTree", "runHidden", "removeFolderLater"};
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
    s.folders.erase(UserFolder::home);  // the folders become relative ones
    kaldir(s);
    EXPECT_TRUE(s.callsOf("removeFolderLater").empty());
    EXPECT_EQ(s.callsOf("message").size(), 1u);
}

// ---- single-application editions

struct Surum {
    uygulama giris;
    std::string gorunenAd, klasor, program, adres;
};

std::string tekilKisayollari(const Surum& v) {
    const std::string F = u.yerel() + "\\Programs\\" + v.klasor;
    std::string k = "$w=New-Object -ComObject WScript.Shell;";
    for (const std::string& klasor : {u.baslat(), u.masaustu()}) {
        k += lnk(klasor + "\\" + v.gorunenAd + ".lnk", F + "\\" + v.program, "",
                 F + "\\" + v.giris.anahtar + ".ico", v.giris.aciklama, F);
    }
    return k;
}

std::string tekilKaydi(const Surum& v) {
    const std::string F = u.yerel() + "\\Programs\\" + v.klasor;
    return "$p='HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVEL-" +
           v.giris.anahtar +
           "';New-Item -Path $p -Force|Out-Null;"
           "Set-ItemProperty $p DisplayName '" +
           v.gorunenAd +
           "';Set-ItemProperty $p DisplayVersion '1.1.0';"
           "Set-ItemProperty $p Publisher 'KORVEL';"
           "Set-ItemProperty $p DisplayIcon '" +
           F + "\\" + v.giris.anahtar + ".ico';Set-ItemProperty $p UninstallString '\"" + F + "\\" +
           v.program + "\" --kaldir';Set-ItemProperty $p URLInfoAbout '" + v.adres +
           "';Set-ItemProperty $p NoModify 1 -Type DWord;"
           "Set-ItemProperty $p NoRepair 1 -Type DWord;";
}

TEST(TekilKurulum, ExactCommandsPerKindOfEdition) {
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
        Result<std::string> sonuc = tekilKur(s, v.giris);
        const std::string F = u.yerel() + "\\Programs\\" + v.klasor;
        ASSERT_TRUE(sonuc.ok()) << sonuc.error().message;
        EXPECT_EQ(*sonuc, F + "\\" + v.program);
        EXPECT_EQ(komutlar(s), (std::vector<std::string>{tekilKisayollari(v), tekilKaydi(v)}));
        EXPECT_EQ(s.fileMode(*sonuc), 0755u);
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
    ASSERT_TRUE(tekilKur(t, {"a-b-c", "ABC", "x", "", "x"}).ok());
    EXPECT_EQ(sirali(t.listFolder(u.yerel() + "\\Programs\\KORVEL-a-b-c")),
              std::vector<std::string>{"ABC.exe"});
}

TEST(TekilKurulum, EachFailureStopsWhereItShould) {
    const std::string F = u.yerel() + "\\Programs\\KORVEL-kesat";
    const std::string X = F + "\\KESAT.exe";
    bozulmalariDene(
        {
            {"folder", basarisiz("createFolders"), "createFolders failed: " + F, "eski program", 0},
            {"read", basarisiz("readFile"), "readFile failed: " + u.indirilen(), "eski program", 0},
            {"write", basarisiz("writeFile"), "writeFile failed: " + X + ".yeni", "eski program",
             0},
            {"rename", basarisiz("rename"), "rename failed: " + X + ".yeni", "", 0},
            // the run's error as it is, nothing added
            {"shortcut run", cikisDurumlari({1}), "exit status 1", "yeni program", 1},
            {"entry run", cikisDurumlari({0, 1}), "", "yeni program", 2},
        },
        [](SimSystem& s) { return tekilKur(s, *bul("kesat")); }, X);
}

TEST(TekilKaldirma, TheSharedStartMenuFolderGoesWithItsLastShortcut) {
    SimSystem s = kullanici();
    ASSERT_TRUE(tekilKur(s, *bul("kesat")).ok());
    ASSERT_TRUE(tekilKur(s, *yerelBul("pelta")).ok());
    // what PowerShell made
    for (const char* ad : {"KESAT Kasa.lnk", "PELTA.lnk"}) {
        s.addFile(u.baslat() + "\\" + ad);
        s.addFile(u.masaustu() + "\\" + ad);
    }
    s.calls.clear();

    tekilKaldir(s, *bul("kesat"));
    EXPECT_EQ(sirali(s.listFolder(u.baslat())), std::vector<std::string>{"PELTA.lnk"});
    EXPECT_EQ(sirali(s.listFolder(u.masaustu())), std::vector<std::string>{"PELTA.lnk"});
    EXPECT_EQ(
        s.calls,
        (std::vector<SimSystem::Call>{
            {"runHidden",
             {psProgram, "-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command",
              "Remove-Item 'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
              "KORVEL-kesat' -Recurse -Force -ErrorAction SilentlyContinue"}},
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
    s.addFile(u.baslat() + "\\ARVELO.lnk");  // the suite's lms shortcut has the edition's name
    tekilKaldir(s, *bul("lms"));
    EXPECT_EQ(sirali(s.listFolder(u.baslat())), std::vector<std::string>{"KORVEL Masaüstü.lnk"});

    SimSystem t = kullanici();
    t.failing = {"removeFile", "listFolder", "runHidden", "removeFolderLater"};
    tekilKaldir(t, *bul("lms"));
    EXPECT_EQ(t.callsOf("message").size(), 1u);
}

}  // namespace
}  // namespace korvel
