// Installation and removal as Linux does them, on the in-memory platform: desktop entries in the
// data home's applications folder and on the desktop, a record file per entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/kurulum.h"
#include "install/masaustu_girdisi.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

// Data home of the simulated user. The menu entries live under its applications folder, and the
// records live under its own subfolder.
const std::string veri = "/home/u/.local/share";
const std::string baslat = veri + "/applications/KORVEL";
const std::string masaustu = "/home/u/Masaüstü";
const std::string indirilen = "/home/u/İndirilenler/korvel-lms";

// A POSIX user whose desktop folder exists and whose running program is the downloaded file.
// Installs therefore copy from indirilen.
SimSystem kullanici() {
    SimSystem s(PathStyle::posix);
    s.folders[UserFolder::home] = "/home/u";
    s.folders[UserFolder::dataHome] = veri;
    s.folders[UserFolder::desktop] = masaustu;
    s.addFolder(masaustu);
    s.exePath = indirilen;
    s.addFile(indirilen, "program");
    return s;
}

// Sorts the listing so comparisons do not depend on the order the simulation lists names in. A
// folder that cannot be listed gives an empty vector through value_or.
std::vector<std::string> sirali(const SimSystem& s, const std::string& klasor) {
    std::vector<std::string> liste = s.listFolder(klasor).value_or({});
    std::sort(liste.begin(), liste.end());
    return liste;
}

TEST(MasaustuGirdisi, ExecQuotesWhatTheDesktopEntryRulesReserve) {
    // Each pair is an argument list and the Exec value expected from it. A plain path stays bare.
    // A space puts the whole argument in double quotes. "%" is doubled even outside quotes, so
    // "100%" becomes "100%%" and "%u" becomes "%%u". An empty argument becomes "". A tab inside
    // quotes is written as backslash-t.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"/opt/KORVEL/KORVEL.exe", "--uygulama", "dorun"},
         "/opt/KORVEL/KORVEL.exe --uygulama dorun"},
        {{"/home/O'Neil ev/LMS.exe"}, "\"/home/O'Neil ev/LMS.exe\""},
        // inside quotes ", `, $ and \ take a backslash; then the value doubles every backslash
        {{"/a/$HOME`x\"q\\z"}, R"("/a/\\$HOME\\`x\\"q\\\\z")"},
        {{"/a/100%", "%u"}, "/a/100%% %%u"},
        {{"/a/Ö’x", ""}, "/a/Ö’x \"\""},
        {{"/a/t\tb"}, "\"/a/t\\tb\""},
    };
    for (const auto& [komut, deger] : cases) EXPECT_EQ(execDegeri(komut), deger) << deger;
}

TEST(MasaustuGirdisi, AProgramWhosePathHoldsAPercentStartsThroughEnv) {
    // The program path holds "%u". Both Exec lines go through /usr/bin/env with the percent
    // doubled, also for the action that adds --kaldir. Path= keeps the single "%".
    Kisayol k{"/m/ARVELO.desktop", "/home/%u/P/LMS.exe", {"-x"}, "/home/%u/P/lms.ico",
              "Açıklama",          "KORVEL.lms",         true,   false};
    const std::string girdi = masaustuGirdisi(k);
    EXPECT_NE(girdi.find("\nExec=/usr/bin/env /home/%%u/P/LMS.exe -x\n"), std::string::npos)
        << girdi;
    EXPECT_NE(girdi.find("\nExec=/usr/bin/env /home/%%u/P/LMS.exe --kaldir\n"), std::string::npos)
        << girdi;
    EXPECT_NE(girdi.find("\nPath=/home/%u/P\n"), std::string::npos) << girdi;
}

// Edition install on Linux. The program is copied with mode 0755 and both icon forms with 0644.
// The menu entry gets an uninstall action that the desktop copy lacks. Only the desktop copy is
// made 0755 and handed to trustLauncher, exactly once.
TEST(TekilKurulumLinux, DesktopEntriesRecordAndFiles) {
    SimSystem s = kullanici();
    KurulumSonucu sonuc = tekilKur(s, *bul("lms"));
    const std::string F = veri + "/Programs/KORVEL-lms";
    ASSERT_TRUE(sonuc.ok()) << sonuc.hata->message;
    // The program file is named by the key in capitals ("lms" becomes LMS.exe), while the entries
    // take the display name.
    EXPECT_EQ(sonuc.program, F + "/LMS.exe");
    EXPECT_FALSE(sonuc.masaustuAtlandi);
    EXPECT_EQ(sirali(s, F), (std::vector<std::string>{"LMS.exe", "lms.ico", "lms.png"}));
    EXPECT_EQ(s.fileMode(F + "/LMS.exe"), 0755u);
    EXPECT_EQ(s.fileMode(F + "/lms.png"), 0644u);

    // Body shared by the menu and desktop entries. The menu version appends the Actions line and
    // the action section that runs the program with --kaldir.
    const std::string girdi =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=ARVELO\n"
        "Comment=Çevrim içi eğitim, sınav ve sertifika\n"
        "Exec=" +
        F +
        "/LMS.exe\n"
        "Path=" +
        F +
        "\n"
        "Icon=" +
        F +
        "/lms.png\n"
        "StartupWMClass=KORVEL.lms\n";
    EXPECT_EQ(s.fileBytes(baslat + "/ARVELO.desktop"),
              girdi + "Actions=Kaldir;\n\n[Desktop Action Kaldir]\nName=Kaldır\nExec=" + F +
                  "/LMS.exe --kaldir\n");
    EXPECT_EQ(s.fileMode(baslat + "/ARVELO.desktop"), 0644u);
    EXPECT_EQ(s.fileBytes(masaustu + "/ARVELO.desktop"), girdi);
    EXPECT_EQ(s.fileMode(masaustu + "/ARVELO.desktop"), 0755u);
    EXPECT_EQ(s.callsOf("trustLauncher"),
              (std::vector<SimSystem::Call>{{"trustLauncher", {masaustu + "/ARVELO.desktop"}}}));

    // The record is one section named after the install folder, holding the same values an
    // uninstall entry carries: display data, the quoted uninstall command, the info address and
    // the two "1" flags.
    EXPECT_EQ(s.fileBytes(veri + "/KORVEL/Kurulumlar/KORVEL-lms"),
              "[KORVEL-lms]\n"
              "DisplayName=ARVELO\n"
              "DisplayVersion=1.1.0\n"
              "Publisher=KORVEL\n"
              "DisplayIcon=" +
                  F +
                  "/lms.ico\n"
                  "UninstallString=\"" +
                  F +
                  "/LMS.exe\" --kaldir\n"
                  "URLInfoAbout=https://lms.korvel.com.tr/\n"
                  "NoModify=1\n"
                  "NoRepair=1\n");
    // Nothing is started in the background on Linux, on install or, below, on removal.
    EXPECT_TRUE(s.callsOf("runHidden").empty());
}

// With the desktop folder missing, both kinds still succeed and set masaustuAtlandi without
// creating the folder. The suite writes one menu entry per application plus its own, and the
// edition writes one.
TEST(KurulumLinux, WithoutADesktopFolderEveryMenuEntryAndTheRecordAreWritten) {
    for (bool suit : {false, true}) {
        SCOPED_TRACE(suit ? "suite" : "edition");
        SimSystem s = kullanici();
        s.folders[UserFolder::desktop] = "/home/u/Yok";
        KurulumSonucu sonuc = suit ? kur(s, {"dorun"}) : tekilKur(s, *yerelBul("pelta"));
        ASSERT_TRUE(sonuc.ok()) << sonuc.hata->message;
        EXPECT_TRUE(sonuc.masaustuAtlandi);
        EXPECT_EQ(sirali(s, baslat).size(), suit ? uygulamalar.size() + 1 : 1u);
        EXPECT_EQ(s.pathKind("/home/u/Yok"), PathKind::missing);
        EXPECT_TRUE(
            s.hasFile(veri + "/KORVEL/Kurulumlar/" + (suit ? "KORVEL-Masaustu" : "KORVEL-pelta")));
    }
}

TEST(SuitKurulumuLinux, EntriesForEveryApplicationAndTheSelectedOnTheDesktop) {
    SimSystem s = kullanici();
    // "pelta" is looked up with yerelBul elsewhere, so it is a local program. The expected desktop
    // below holds only DORUN and the suite, so selecting a local program puts nothing on the
    // desktop.
    KurulumSonucu sonuc = kur(s, {"dorun", "pelta"});
    ASSERT_TRUE(sonuc.ok());
    EXPECT_FALSE(sonuc.masaustuAtlandi);
    const std::string I = veri + "/Programs/KORVEL";
    std::vector<std::string> menude{"KORVEL Masaüstü.desktop"};
    for (const uygulama& a : uygulamalar) menude.push_back(a.ad + ".desktop");
    std::sort(menude.begin(), menude.end());
    EXPECT_EQ(sirali(s, baslat), menude);
    EXPECT_EQ(sirali(s, masaustu),
              (std::vector<std::string>{"DORUN.desktop", "KORVEL Masaüstü.desktop"}));
    // Two icon files (an .ico and a .png) for every application and every local program, whether
    // selected or not.
    EXPECT_EQ(sirali(s, I + "/simge").size(), 2 * (uygulamalar.size() + yerelProgramlar.size()));

    const std::string dorun = s.fileBytes(masaustu + "/DORUN.desktop");
    EXPECT_NE(dorun.find("\nExec=" + I + "/KORVEL.exe --uygulama dorun\n"), std::string::npos);
    EXPECT_NE(dorun.find("\nIcon=" + I + "/simge/dorun.png\n"), std::string::npos);
    EXPECT_NE(dorun.find("\nStartupWMClass=KORVEL.Masaustu.dorun\n"), std::string::npos);
    // Application entries carry no uninstall action. Only the suite's entry has Actions, right
    // after its StartupWMClass line.
    EXPECT_EQ(dorun.find("Actions="), std::string::npos);
    const std::string suit = s.fileBytes(baslat + "/KORVEL Masaüstü.desktop");
    EXPECT_NE(suit.find("\nStartupWMClass=KORVEL.Masaustu\nActions=Kaldir;\n"), std::string::npos);
    EXPECT_NE(s.fileBytes(veri + "/KORVEL/Kurulumlar/KORVEL-Masaustu")
                  .find("\nUninstallString=\"" + I + "/KORVEL.exe\" --kaldir\n"),
              std::string::npos);
}

TEST(SuitKurulumuLinux, AShortcutThatCannotBeWrittenIsTheShortcutError) {
    SimSystem s = kullanici();
    // A plain file in the menu folder's place makes the first entry write fail.
    s.addFile(baslat);  // a file where the menu folder must be
    KurulumSonucu sonuc = kur(s, {});
    ASSERT_FALSE(sonuc.ok());
    // The program was already copied when the shortcuts failed, so its path comes back with the
    // error.
    EXPECT_EQ(sonuc.program, veri + "/Programs/KORVEL/KORVEL.exe");
    EXPECT_EQ(sonuc.hata->message, "kısayollar oluşturulamadı: writeFile failed: " + baslat +
                                       "/KORVEL Masaüstü.desktop");
    // The record is written after the shortcuts, so a shortcut failure leaves no record.
    EXPECT_FALSE(s.hasFile(veri + "/KORVEL/Kurulumlar/KORVEL-Masaustu"));
}

TEST(KaldirmaLinux, EntriesRecordAndFolderGoTheDataStays) {
    SimSystem s = kullanici();
    // Two editions, then the suite with lms selected. The suite's lms desktop entry has the same
    // file name as the edition's, so the two share one desktop file.
    ASSERT_TRUE(tekilKur(s, *bul("lms")).ok());
    ASSERT_TRUE(tekilKur(s, *yerelBul("pelta")).ok());
    ASSERT_TRUE(kur(s, {"lms"}).ok());
    s.addFile(veri + "/KORVEL/Veri/urunler.json", "[]");

    kaldir(s);  // the suite takes the whole menu folder, the editions' entries with it
    EXPECT_EQ(s.pathKind(baslat), PathKind::missing);
    // That shared desktop file went with the suite; the records of both editions remain.
    EXPECT_EQ(sirali(s, masaustu), (std::vector<std::string>{"PELTA.desktop"}));
    EXPECT_EQ(sirali(s, veri + "/KORVEL/Kurulumlar"),
              (std::vector<std::string>{"KORVEL-lms", "KORVEL-pelta"}));

    // Removing each edition takes its record and its remaining desktop entry. The data folder
    // outside the program folders is kept.
    tekilKaldir(s, *bul("lms"));
    tekilKaldir(s, *yerelBul("pelta"));
    EXPECT_TRUE(sirali(s, masaustu).empty());
    EXPECT_TRUE(sirali(s, veri + "/KORVEL/Kurulumlar").empty());
    EXPECT_TRUE(s.hasFile(veri + "/KORVEL/Veri/urunler.json"));
    std::vector<std::string> silinecek;
    // Program folders are only queued for later removal, in the order of the three removals above.
    for (const SimSystem::Call& c : s.callsOf("removeFolderLater")) silinecek.push_back(c.args[0]);
    EXPECT_EQ(silinecek,
              (std::vector<std::string>{veri + "/Programs/KORVEL", veri + "/Programs/KORVEL-lms",
                                        veri + "/Programs/KORVEL-pelta"}));
    EXPECT_TRUE(s.callsOf("runHidden").empty());
}

// The menu folder is shared by the editions. A removal deletes it only when no other edition's
// entry is left in it.
TEST(KaldirmaLinux, AnEditionLeavesTheMenuFolderToTheOther) {
    SimSystem s = kullanici();
    ASSERT_TRUE(tekilKur(s, *bul("lms")).ok());
    ASSERT_TRUE(tekilKur(s, *yerelBul("pelta")).ok());
    tekilKaldir(s, *bul("lms"));
    EXPECT_EQ(sirali(s, baslat), (std::vector<std::string>{"PELTA.desktop"}));
    tekilKaldir(s, *yerelBul("pelta"));
    EXPECT_EQ(s.pathKind(baslat), PathKind::missing);
}

}  // namespace
}  // namespace korvel
