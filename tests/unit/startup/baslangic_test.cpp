/*
 * Drives baslat, the startup decision, against a SimSystem and a DevirKaydi that records each
 * hand-over as a text line in cagrilar. The tests cover how command-line flags choose a window,
 * the launcher or removal, and when the runtime version is asked for. They also cover the message
 * and address shown when the runtime is missing, and the install question for an edition key.
 * Finally, they cover what follows a yes, a no or a failed install, checking the recorded
 * hand-overs together with the calls SimSystem logs.
 */
#include "startup/baslangic.h"

#include <gtest/gtest.h>

#include "domain/katalog.h"
#include "domain/klasorler.h"
#include "domain/mesaj.h"
#include "platform/sim/system_sim.h"
#include "startup/devir_kaydi.h"

namespace korvel {
namespace {

using Satirlar = std::vector<std::string>;

// Folder where an installed copy is looked for. Tests add files under it to make a program count
// as installed.
const std::string programlar = "C:\\Users\\u\\AppData\\Local\\Programs\\";

// A Windows user with a home folder and LOCALAPPDATA, running the program from Downloads. Unless a
// test adds an installed copy, an edition key therefore sees itself uninstalled.
SimSystem kullanici() {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = "C:\\Users\\u";
    s.env["LOCALAPPDATA"] = "C:\\Users\\u\\AppData\\Local";
    s.exePath = std::string("C:\\Users\\u\\Downloads\\korvel.exe");
    return s;
}

// Expected window hand-over line: the key, the address bul gives for it, the title, and a fixed
// size and suffix. For example, ("dorun", "DORUN") gives "pencere dorun <address> DORUN 1440x900
// buyuk".
std::string pencereSatiri(const char* anahtar, const std::string& baslik) {
    return "pencere " + std::string(anahtar) + " " + bul(anahtar)->adres + " " + baslik +
           " 1440x900 buyuk";
}

// The first argument of each setTaskbarIdentity call, in call order.
std::vector<std::string> kimlikler(const SimSystem& s) {
    std::vector<std::string> out;
    for (const auto& c : s.callsOf("setTaskbarIdentity")) out.push_back(c.args.at(0));
    return out;
}

// The full shell: what each command line hands over to and the taskbar identity it sets.
TEST(Baslangic, FullShellCommandLines) {
    struct Case {
        Satirlar args;
        Satirlar devir;  // after the runtime check, which removal does without
        std::string kimlik;
    };
    // Traced cases: flags ignore case. An unknown key after --uygulama is skipped, and a later
    // valid one wins. A missing value or the --uygulama=x form falls back to the launcher, as does
    // pelta. --kaldir wins when it comes first or directly follows --uygulama, but not after a
    // valid key. The identity is the base plus "." and the key.
    const Case cases[] = {
        {{}, {"baslatici"}, "KORVEL.Masaustu"},
        {{"--UYGULAMA", "DORUN"}, {pencereSatiri("dorun", "DORUN")}, "KORVEL.Masaustu.dorun"},
        {{"--uygulama", "sondu"}, {pencereSatiri("sondu", "SONDU-B2B")}, "KORVEL.Masaustu.sondu"},
        {{"--uygulama", "pelta"}, {"baslatici"}, "KORVEL.Masaustu"},
        {{"--uygulama", "--kaldir"}, {"kaldir"}, ""},
        {{"--uygulama", "yok", "--uygulama", "kesat"},
         {pencereSatiri("kesat", "KESAT")},
         "KORVEL.Masaustu.kesat"},
        {{"--uygulama", "dorun", "--kaldir"},
         {pencereSatiri("dorun", "DORUN")},
         "KORVEL.Masaustu.dorun"},
        {{"x", "--uygulama"}, {"baslatici"}, "KORVEL.Masaustu"},
        {{"--KALDIR"}, {"kaldir"}, ""},
        {{"--kaldir", "--uygulama", "dorun"}, {"kaldir"}, ""},
        {{"--uygulama=dorun"}, {"baslatici"}, "KORVEL.Masaustu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        SimSystem s = kullanici();
        DevirKaydi d;
        baslat(s, d, "", c.args);
        // Removal skips the runtime check, so only non-removal cases expect GetInstalledVersion
        // first.
        Satirlar beklenen =
            c.devir == Satirlar{"kaldir"} ? Satirlar{} : Satirlar{"GetInstalledVersion"};
        beklenen.insert(beklenen.end(), c.devir.begin(), c.devir.end());
        EXPECT_EQ(d.cagrilar, beklenen);
        EXPECT_EQ(kimlikler(s), c.kimlik.empty() ? Satirlar{} : Satirlar{c.kimlik});
        // None of these starts asks the install question.
        EXPECT_TRUE(s.callsOf("question").empty());
    }
}

// Both an empty version and a failed lookup stop startup right after the check. Even for the lms
// key, whose question would otherwise come, only a message and an openAddress of
// calismaZamaniAdresi follow, with no window hand-over.
TEST(Baslangic, MissingRuntimeIsReportedAndItsPageOpened) {
    const Result<std::string> yoklar[] = {std::string(""),
                                          fail(ErrorKind::unavailable, "loader missing")};
    for (const auto& surum : yoklar) {
        SimSystem s = kullanici();
        DevirKaydi d;
        d.surum = surum;
        baslat(s, d, "lms", {"--uygulama", "dorun"});
        EXPECT_EQ(d.cagrilar, Satirlar{"GetInstalledVersion"});
        ASSERT_EQ(s.calls.size(), 2u);
        EXPECT_EQ(s.calls[0].operation, "message");
        EXPECT_EQ(s.calls[0].args,
                  (Satirlar{"KORVEL Masaüstü",
                            "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve "
                            "bilgisayarınızda bulunamadı.\n\nWindows 10/11'de genellikle "
                            "kuruludur. Kurmak için:\n"
                            "https://go.microsoft.com/fwlink/p/?LinkId=2124703"}));
        EXPECT_EQ(s.calls[1], (SimSystem::Call{"openAddress", {std::string(calismaZamaniAdresi)}}));
    }
}

// Removal runs with the runtime missing or broken, and asks nothing of it.
TEST(Baslangic, RemovalNeedsNoRuntime) {
    struct Case {
        std::string anahtar;
        Satirlar args;
        std::string devir;
    };
    // The full shell hands over kaldir, while an edition key hands over tekilKaldir with that key.
    // An argument before --kaldir does not stop removal. Each case runs with an empty version and
    // with a failing one.
    const Case cases[] = {
        {"", {"--kaldir"}, "kaldir"},
        {"", {"--kaldir", "--uygulama", "dorun"}, "kaldir"},
        {"lms", {"--KALDIR"}, "tekilKaldir lms"},
        {"pelta", {"x", "--kaldir"}, "tekilKaldir pelta"},
    };
    for (const Case& c : cases) {
        for (const Result<std::string>& surum :
             {Result<std::string>(std::string("")),
              Result<std::string>(fail(ErrorKind::io, "bozuk"))}) {
            SCOPED_TRACE(c.anahtar + " " + testing::PrintToString(c.args));
            SimSystem s = kullanici();
            DevirKaydi d;
            d.surum = surum;
            baslat(s, d, c.anahtar, c.args);
            EXPECT_EQ(d.cagrilar, Satirlar{c.devir});
            EXPECT_TRUE(s.callsOf("message").empty());
            EXPECT_TRUE(s.callsOf("openAddress").empty());
        }
    }
}

// Expected Windows wording of the install question for the lms key. The posix wording is checked
// separately.
const char* const lmsSorusu =
    "ARVELO — Çevrim içi eğitim, sınav ve sertifika\n\nProgram bu bilgisayara kurulsun mu?\n\n"
    "• Başlat menüsü › KORVEL klasörüne ve masaüstüne kısayol eklenir\n"
    "• Yönetici izni gerekmez\n"
    "• Denetim Masası › Programlar'dan kaldırılabilir\n\n"
    "Hayır derseniz program kurulmadan bir kez açılır.";

// With no answers queued the question is answered no. The window then opens uninstalled with the
// edition's own identity.
TEST(Baslangic, EditionAsksToInstallAndOpensWithoutInstallingOnNo) {
    SimSystem s = kullanici();
    DevirKaydi d;
    baslat(s, d, "lms", {"--uygulama", "dorun"});
    EXPECT_EQ(s.callsOf("question"),
              (std::vector<SimSystem::Call>{{"question", {"ARVELO Kurulum", lmsSorusu}}}));
    EXPECT_EQ(d.cagrilar, (Satirlar{"GetInstalledVersion", pencereSatiri("lms", "ARVELO")}));
    EXPECT_EQ(kimlikler(s), Satirlar{"KORVEL.lms"});
    EXPECT_TRUE(s.callsOf("message").empty());

    // nothing was stored: the next start asks again
    DevirKaydi ikinci;
    // The same SimSystem is reused, so anything the first start had stored would be seen here.
    baslat(s, ikinci, "lms", {});
    EXPECT_EQ(s.callsOf("question").size(), 2u);
}

// A yes hands over tekilKur, shows the success message and starts C:\kurulu\LMS.exe. No window
// hand-over follows, so no identity is set.
TEST(Baslangic, EditionInstallsOnYesAndStartsTheInstalledProgram) {
    SimSystem s = kullanici();
    s.answers = {true};
    DevirKaydi d;
    baslat(s, d, "lms", {});
    EXPECT_EQ(d.cagrilar, (Satirlar{"GetInstalledVersion", "tekilKur lms"}));
    EXPECT_EQ(s.callsOf("message"),
              (std::vector<SimSystem::Call>{
                  {"message",
                   {"ARVELO",
                    "ARVELO kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan "
                    "açabilirsiniz.\n\nŞimdi açılıyor…"}}}));
    EXPECT_EQ(s.callsOf("startProcess"),
              (std::vector<SimSystem::Call>{{"startProcess", {"C:\\kurulu\\LMS.exe"}}}));
    EXPECT_TRUE(kimlikler(s).empty());
}

// Linux names its own places, and installs without a desktop folder saying so.
TEST(Baslangic, EditionOnLinuxNamesTheApplicationsMenu) {
    // Runs with and without the desktop folder. masaustuAtlandi in the install result follows
    // whether it exists, and the success message wording follows masaustuAtlandi.
    for (bool masaustuVar : {true, false}) {
        SimSystem s(PathStyle::posix);
        s.folders[UserFolder::home] = "/home/u";
        s.folders[UserFolder::desktop] = "/home/u/Masaüstü";
        if (masaustuVar) s.addFolder("/home/u/Masaüstü");
        s.exePath = std::string("/home/u/İndirilenler/korvel-lms");
        s.answers = {true};
        DevirKaydi d;
        d.kurulum.masaustuAtlandi = !masaustuVar;
        baslat(s, d, "lms", {});
        ASSERT_EQ(s.callsOf("question").size(), 1u);
        EXPECT_EQ(s.callsOf("question")[0].args[1],
                  "ARVELO — Çevrim içi eğitim, sınav ve sertifika\n\nProgram bu bilgisayara "
                  "kurulsun mu?\n\n"
                  "• Uygulama menüsüne ve masaüstüne kısayol eklenir\n"
                  "• Yönetici izni gerekmez\n"
                  "• Uygulama menüsündeki kısayolun \"Kaldır\" eylemiyle kaldırılabilir\n\n"
                  "Hayır derseniz program kurulmadan bir kez açılır.");
        ASSERT_EQ(s.callsOf("message").size(), 1u);
        EXPECT_EQ(s.callsOf("message")[0].args[1],
                  masaustuVar ? "ARVELO kuruldu. Masaüstündeki ve uygulama menüsündeki kısayoldan "
                                "açabilirsiniz.\n\nŞimdi açılıyor…"
                              : "ARVELO kuruldu. Uygulama menüsündeki kısayoldan açabilirsiniz; "
                                "masaüstü klasörü bulunamadığı için masaüstüne kısayol "
                                "eklenmedi.\n\nŞimdi açılıyor…");
    }
}

TEST(Baslangic, EditionInstallFailureIsShownThenTheWindowOpens) {
    SimSystem s = kullanici();
    s.answers = {true};
    s.failing = {"startProcess"};
    DevirKaydi d;
    // the path comes with a shortcut's error; it is not started
    d.kurulum.hata = fail(ErrorKind::io, "exit status 1");
    baslat(s, d, "lms", {});
    EXPECT_EQ(d.cagrilar,
              (Satirlar{"GetInstalledVersion", "tekilKur lms", pencereSatiri("lms", "ARVELO")}));
    EXPECT_EQ(s.callsOf("message"),
              (std::vector<SimSystem::Call>{
                  {"message",
                   {"ARVELO",
                    "Kurulum tamamlanamadı: exit status 1\n\nProgram kurulmadan "
                    "açılacak."}}}));
    EXPECT_TRUE(s.callsOf("startProcess").empty());
}

TEST(Baslangic, InstalledEditionAsksNothing) {
    struct Case {
        const char* exe;
        bool programVar;
    };
    // No question is asked when the running file lies in the installed folder, matched regardless
    // of case or file name. None is asked either when the installed program exists while the copy
    // runs elsewhere. Each case opens the window directly.
    const Case cases[] = {
        {"C:\\Users\\u\\AppData\\Local\\Programs\\KORVEL-lms\\LMS.exe", false},
        {"c:\\users\\u\\appdata\\local\\programs\\korvel-LMS\\baska.exe", false},
        {"C:\\Users\\u\\Downloads\\korvel-lms.exe", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        SimSystem s = kullanici();
        s.exePath = std::string(c.exe);
        if (c.programVar) s.addFile(programlar + "KORVEL-lms\\LMS.exe");
        DevirKaydi d;
        baslat(s, d, "lms", {});
        EXPECT_TRUE(s.callsOf("question").empty());
        EXPECT_EQ(d.cagrilar, (Satirlar{"GetInstalledVersion", pencereSatiri("lms", "ARVELO")}));
    }
}

TEST(Baslangic, EditionRemovalAndIgnoredArguments) {
    struct Case {
        std::string anahtar;
        Satirlar args;
        Satirlar devir;
    };
    // --KALDIR and --Kaldir mean removal, but --KALDİR with a dotted capital does not. An edition
    // key ignores --uygulama. pelta and olvin hand over yerelPencere lines, and a key found
    // nowhere acts as the full shell.
    const Case cases[] = {
        {"lms", {"x", "--KALDIR"}, {"tekilKaldir lms"}},
        {"lms", {"--Kaldir"}, {"tekilKaldir lms"}},
        {"lms", {"--KALDİR"}, {pencereSatiri("lms", "ARVELO")}},
        {"lms", {"--uygulama", "dorun"}, {pencereSatiri("lms", "ARVELO")}},
        {"pelta", {"--kaldir"}, {"tekilKaldir pelta"}},
        {"pelta", {}, {"yerelPencere pelta PELTA"}},
        {"olvin", {"--uygulama", "kesat"}, {"yerelPencere olvin OLVIN Kiosk"}},
        {"sondu", {}, {pencereSatiri("sondu", "SONDU B2B")}},
        // a key outside the catalogue behaves as the full shell
        {"yok", {"--uygulama", "kesat"}, {pencereSatiri("kesat", "KESAT")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anahtar + " " + testing::PrintToString(c.args));
        SimSystem s = kullanici();
        const uygulama* u = bul(c.anahtar) ? bul(c.anahtar) : yerelBul(c.anahtar);
        // An installed copy is placed for every known key so that no install question intervenes.
        // tekilDosya supplies its file name.
        if (u) s.addFile(programlar + "KORVEL-" + c.anahtar + "\\" + tekilDosya(*u));
        DevirKaydi d;
        baslat(s, d, c.anahtar, c.args);
        const bool kaldirma = c.devir.at(0).starts_with("tekilKaldir");
        Satirlar beklenen = kaldirma ? Satirlar{} : Satirlar{"GetInstalledVersion"};
        beklenen.insert(beklenen.end(), c.devir.begin(), c.devir.end());
        EXPECT_EQ(d.cagrilar, beklenen);
    }
}

// tekilCalis succeeds for a key with an installed program and sets that key's identity. It fails
// for an empty or unknown key.
TEST(Baslangic, EditionIdentities) {
    SimSystem s = kullanici();
    s.addFile(programlar + "KORVEL-olvin\\OLVIN.exe");
    DevirKaydi d;
    EXPECT_TRUE(tekilCalis(s, d, "olvin"));
    EXPECT_EQ(kimlikler(s), Satirlar{"KORVEL.olvin"});
    EXPECT_FALSE(tekilCalis(s, d, ""));
    EXPECT_FALSE(tekilCalis(s, d, "yok"));
}

}  // namespace
}  // namespace korvel
