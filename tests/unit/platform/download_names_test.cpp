/*
 * Checks the helpers that turn a name suggested for a download into a file name. They cut the name
 * to its last path component and remove unsafe characters. They number the name when it is taken,
 * pick the Linux download folder, spot program files, and word failures in Turkish. Cleaned names
 * are also fed back through cleaning and numbering to bound their final length.
 */
#include "platform/download_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace korvel {
namespace {

TEST(DownloadNames, HostileNamesAreCleanedToOneSafeName) {
    // 300 ASCII bytes, beyond the 200-byte limit the long-name cases show.
    const std::string longStem(300, 'a');
    const std::string longTurkish = [] {
        std::string s;
        // 150 two-byte letters, so a cut at a byte count could land inside a letter.
        for (int i = 0; i < 150; ++i) s += "ş";  // two bytes each
        return s;
    }();
    // Only the last path component is kept, and an empty result becomes indirme. Device names get
    // a leading underscore; com0 and console are not device names. A long name is cut to 200
    // bytes, keeping a short extension: 196 a plus ".pdf". With ş letters, "a" plus letters is 301
    // bytes. 196 bytes would split a letter, so 195 bytes are kept (one a and 97 letters), giving
    // 199 with ".csv".
    const struct {
        std::string_view why;
        std::string suggested;
        std::string cleaned;
    } cases[] = {
        {"plain", "rapor.pdf", "rapor.pdf"},
        {"Turkish letters and spaces", "Maaş Bordrosu Ekim.xlsx", "Maaş Bordrosu Ekim.xlsx"},
        {"Unix path", "../../.ssh/authorized_keys", "authorized_keys"},
        {"Windows path", "C:\\Windows\\System32\\evil.dll", "evil.dll"},
        {"parent folder alone", "..", "indirme"},
        {"dots and spaces only", " . . ", "indirme"},
        {"empty", "", "indirme"},
        {"path ending in a separator", "rapor/", "indirme"},
        {"hidden file", ".bashrc", "bashrc"},
        {"trailing dots and spaces", "fatura.pdf. . ", "fatura.pdf"},
        {"characters Windows refuses", "a<b>c:d\"e|f?g*h.txt", "a_b_c_d_e_f_g_h.txt"},
        {"control characters", std::string("sat\x01\x1F\x7F\nir.csv"), "satir.csv"},
        {"C1 control",
         "a\xC2\x85"
         "b.txt",
         "ab.txt"},
        {"text direction turned",
         "rapor\xE2\x80\xAE"
         "fdp.exe",
         "raporfdp.exe"},
        {"isolate marks",
         "a\xE2\x81\xA6"
         "b\xE2\x81\xA9.txt",
         "ab.txt"},
        {"not UTF-8",
         "r\xFF\xFE"
         "apor.pdf",
         "r__apor.pdf"},
        {"cut-off UTF-8", "rapor\xC5", "rapor_"},
        {"device name", "CON", "_CON"},
        {"device name with extension", "lpt1.txt", "_lpt1.txt"},
        {"device name in other case", "Aux.tar.gz", "_Aux.tar.gz"},
        {"device name after a path", "dir/nul.pdf", "_nul.pdf"},
        {"not a device name", "console.log", "console.log"},
        {"COM0 is no device", "com0.txt", "com0.txt"},
        {"long name keeps its extension", longStem + ".pdf", std::string(196, 'a') + ".pdf"},
        {"long name without extension", longStem, std::string(200, 'a')},
        {"long extension is cut as a stem", "a." + longStem, "a." + std::string(198, 'a')},
        {"long name is cut between characters", "a" + longTurkish + ".csv",
         ("a" + longTurkish).substr(0, 195) + ".csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanDownloadName(c.suggested), c.cleaned) << c.why;
    }
}

// Cleaning an already cleaned name changes nothing. Even number 9999 plus the partial-download
// suffix stays within 255 bytes.
TEST(DownloadNames, CleanedNamesAreStableAndShort) {
    for (std::string_view name : {"rapor.pdf", "../x", "CON",
                                  "a\x01"
                                  "b",
                                  ".."}) {
        const std::string once = cleanDownloadName(name);
        EXPECT_EQ(cleanDownloadName(once), once) << name;
        // partialDownloadName of an empty name measures only what it adds.
        EXPECT_LE(numberedDownloadName(once, 9999).size() + partialDownloadName("").size(), 255u);
    }
}

TEST(DownloadNames, AnExistingNameIsNumberedBeforeItsExtension) {
    const struct {
        std::string_view name;
        int n;
        std::string_view numbered;
    } cases[] = {
        {"rapor.pdf", 1, "rapor.pdf"},           {"rapor.pdf", 2, "rapor (2).pdf"},
        {"arsiv.tar.gz", 3, "arsiv.tar (3).gz"}, {"README", 2, "README (2)"},
        {".profil", 2, ".profil (2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberedDownloadName(c.name, c.n), c.numbered);

    // rapor.pdf and rapor (2).pdf are taken, so rapor (3).pdf is the first free name. rapor
    // (4).pdf being taken plays no part.
    std::set<std::string> taken = {"rapor.pdf", "rapor (2).pdf", "rapor (4).pdf"};
    const auto isTaken = [&](const std::string& name) { return taken.contains(name); };
    EXPECT_EQ(freeDownloadName("rapor.pdf", isTaken), "rapor (3).pdf");
    EXPECT_EQ(freeDownloadName("fatura.pdf", isTaken), "fatura.pdf");
}

// The XDG folder is used unless it is empty or equals home, with trailing slashes ignored.
// Otherwise the folder is home plus Downloads, so a home of / gives /Downloads.
TEST(DownloadNames, LinuxFolderIsTheXdgOneUnlessItIsUnsetOrHome) {
    const struct {
        std::string_view xdg, home, folder;
    } cases[] = {
        {"/home/ayse/İndirilenler", "/home/ayse", "/home/ayse/İndirilenler"},
        {"", "/home/ayse", "/home/ayse/Downloads"},
        {"/home/ayse", "/home/ayse", "/home/ayse/Downloads"},
        {"/home/ayse/", "/home/ayse", "/home/ayse/Downloads"},
        {"", "/home/ayse/", "/home/ayse/Downloads"},
        {"", "/", "/Downloads"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linuxDownloadFolder(c.xdg, c.home), c.folder) << c.xdg << " " << c.home;
    }
}

TEST(DownloadNames, ProgramsAndScriptsAreKnownByTheirExtension) {
    // Only the last extension counts, in any case: rapor.pdf.exe runs and a.exe.pdf does not. A
    // bare word such as exe has no extension.
    for (std::string_view name : {"kur.exe", "KUR.EXE", "a.bat", "a.cmd", "a.ps1", "a.vbs", "a.js",
                                  "a.msi", "a.lnk", "a.desktop", "a.sh", "rapor.pdf.exe"}) {
        EXPECT_TRUE(downloadRunsAsProgram(name)) << name;
    }
    for (std::string_view name : {"rapor.pdf", "liste.xlsx", "exe", "a.exe.pdf", "json", "a.json",
                                  "README", "a.desktop.txt"}) {
        EXPECT_FALSE(downloadRunsAsProgram(name)) << name;
    }
}

TEST(DownloadNames, FailuresAreToldInTurkishWithTheirReason) {
    // Each failure kind has its own fixed Turkish reason after a shared prefix.
    EXPECT_EQ(downloadFailureText(DownloadFailure::connection),
              "İndirme tamamlanamadı: sunucuyla bağlantı kesildi");
    EXPECT_EQ(downloadFailureText(DownloadFailure::disk),
              "İndirme tamamlanamadı: dosya kaydedilemedi");
}

}  // namespace
}  // namespace korvel
