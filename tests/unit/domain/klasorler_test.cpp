/*
 * Checks where the program puts its install, data, start-menu, desktop and documents folders for a
 * simulated Windows or Linux user. It also checks how each path falls back when a variable or
 * folder is missing, and how the program decides that the running executable is the installed
 * copy. Each test builds its own SimSystem, so no setting carries over from one test to the next.
 */
#include "domain/klasorler.h"

#include <gtest/gtest.h>

#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

// A Windows-style user with a home folder and both application-data variables set. Tests remove
// parts of it to reach the fallbacks.
SimSystem windowsUser() {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = "C:\\Users\\u";
    s.env["LOCALAPPDATA"] = "C:\\Users\\u\\AppData\\Local";
    s.env["APPDATA"] = "C:\\Users\\u\\AppData\\Roaming";
    return s;
}

TEST(Klasorler, WindowsFolders) {
    SimSystem s = windowsUser();
    EXPECT_EQ(yerel(s), "C:\\Users\\u\\AppData\\Local");
    EXPECT_EQ(kurulumKlasoru(s), "C:\\Users\\u\\AppData\\Local\\Programs\\KORVEL");
    EXPECT_EQ(veriKlasoru(s), "C:\\Users\\u\\AppData\\Local\\KORVEL\\Veri");
    EXPECT_EQ(baslatKlasoru(s),
              "C:\\Users\\u\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\KORVEL");
    EXPECT_EQ(tekilKlasor(s, *bul("lms")), "C:\\Users\\u\\AppData\\Local\\Programs\\KORVEL-lms");
    EXPECT_EQ(belgelerKlasoru(s), "C:\\Users\\u\\Documents");
}

TEST(Klasorler, WindowsFallbacks) {
    SimSystem s = windowsUser();
    // An empty LOCALAPPDATA counts as unset, so the path is built from the home folder instead.
    s.env["LOCALAPPDATA"] = "";
    EXPECT_EQ(kurulumKlasoru(s), "C:\\Users\\u\\AppData\\Local\\Programs\\KORVEL");
    s.env.erase("APPDATA");
    // With APPDATA gone, the start-menu path is left relative.
    EXPECT_EQ(baslatKlasoru(s), "Microsoft\\Windows\\Start Menu\\Programs\\KORVEL");
    s.folders.clear();
    EXPECT_EQ(yerel(s), "AppData\\Local");
    s.env["LOCALAPPDATA"] = "D:\\Yerel\\";
    // A trailing backslash on the variable is not doubled when the rest is joined.
    EXPECT_EQ(veriKlasoru(s), "D:\\Yerel\\KORVEL\\Veri");
}

TEST(Klasorler, DesktopPrefersTheProfileFolderElseOneDrive) {
    SimSystem s = windowsUser();
    // With no Desktop folder in the profile, the OneDrive desktop is chosen even though it doesn't
    // exist either. A plain file with that name does not count as the folder.
    EXPECT_EQ(masaustu(s), "C:\\Users\\u\\OneDrive\\Desktop");  // neither exists
    s.addFile("C:\\Users\\u\\Desktop");                         // a file is not a folder
    EXPECT_EQ(masaustu(s), "C:\\Users\\u\\OneDrive\\Desktop");
    SimSystem t = windowsUser();
    t.addFolder("C:\\Users\\u\\Desktop");
    EXPECT_EQ(masaustu(t), "C:\\Users\\u\\Desktop");
}

TEST(Klasorler, WindowsDesktopAndStartMenuAsTheSystemNamesThem) {
    SimSystem s = windowsUser();
    s.addFolder("C:\\Users\\u\\Desktop");
    // A desktop folder that the system names wins over the profile's own Desktop, which exists
    // here.
    s.folders[UserFolder::desktop] = "D:\\Eşitlenen\\Masaüstü";
    s.folders[UserFolder::startMenuPrograms] = "\\\\sunucu\\profiller\\u\\Programlar";
    EXPECT_EQ(masaustu(s), "D:\\Eşitlenen\\Masaüstü");
    EXPECT_EQ(baslatKlasoru(s), "\\\\sunucu\\profiller\\u\\Programlar\\KORVEL");
}

TEST(Klasorler, LinuxFoldersFollowXdg) {
    SimSystem s(PathStyle::posix);
    s.folders[UserFolder::home] = "/home/u";
    s.folders[UserFolder::dataHome] = "/home/u/.local/share";
    s.folders[UserFolder::desktop] = "/home/u/Masaüstü";
    s.folders[UserFolder::documents] = "/home/u/Belgeler";
    // On a posix system LOCALAPPDATA is ignored, and the paths come from the data home.
    s.env["LOCALAPPDATA"] = "C:\\ignored";
    EXPECT_EQ(kurulumKlasoru(s), "/home/u/.local/share/Programs/KORVEL");
    EXPECT_EQ(veriKlasoru(s), "/home/u/.local/share/KORVEL/Veri");
    EXPECT_EQ(baslatKlasoru(s), "/home/u/.local/share/applications/KORVEL");
    EXPECT_EQ(masaustu(s), "/home/u/Masaüstü");
    EXPECT_EQ(belgelerKlasoru(s), "/home/u/Belgeler");
    EXPECT_EQ(tekilKlasor(s, *yerelBul("olvin")), "/home/u/.local/share/Programs/KORVEL-olvin");

    // Without a data home the path falls back to home/.local/share, and the desktop falls back to
    // home/Desktop.
    s.folders.erase(UserFolder::dataHome);
    s.folders.erase(UserFolder::desktop);
    EXPECT_EQ(yerel(s), "/home/u/.local/share");
    EXPECT_EQ(masaustu(s), "/home/u/Desktop");
}

TEST(Klasorler, PathTests) {
    SimSystem s = windowsUser();
    s.addFile("C:\\x\\a.txt");
    EXPECT_TRUE(fileVar(s, "C:\\x\\a.txt"));
    EXPECT_FALSE(dirVar(s, "C:\\x\\a.txt"));
    // Adding a file makes its parent folder exist too.
    EXPECT_TRUE(dirVar(s, "C:\\x"));
    EXPECT_FALSE(fileVar(s, "C:\\x"));
    EXPECT_FALSE(fileVar(s, "C:\\x\\b.txt"));
    EXPECT_FALSE(fileVar(s, ""));
}

TEST(Klasorler, InstalledIgnoresLetterCase) {
    struct Case {
        const char* exe;
        bool installed;
    };
    const Case cases[] = {
        {"C:\\Users\\u\\AppData\\Local\\Programs\\KORVEL\\KORVEL.exe", true},
        {"c:\\users\\U\\appdata\\local\\programs\\korvel\\korvel.exe", true},
        {"C:/Users/u/AppData/Local/Programs/KORVEL/x.exe", true},
        {"C:\\Users\\u\\AppData\\Local\\Programs\\KORVEL\\alt\\KORVEL.exe", false},
        {"C:\\Users\\u\\Downloads\\KORVEL.exe", false},
    };
    // Only the install folder itself counts. Forward slashes and any letter case match, but a
    // subfolder or another folder does not.
    for (const Case& c : cases) {
        SimSystem s = windowsUser();
        s.exePath = std::string(c.exe);
        EXPECT_EQ(kuruluMu(s), c.installed) << c.exe;
    }
    // With no executable path set, nothing is reported as installed.
    SimSystem unknown = windowsUser();
    EXPECT_FALSE(kuruluMu(unknown));

    SimSystem turkish = windowsUser();
    turkish.env["LOCALAPPDATA"] = "C:\\Users\\Çağla\\AppData\\Local";
    // The capitals Ç and Ğ match their lower-case forms, so the comparison folds letters beyond
    // ASCII.
    turkish.exePath = std::string("C:\\USERS\\ÇAĞLA\\APPDATA\\LOCAL\\PROGRAMS\\KORVEL\\k.exe");
    EXPECT_TRUE(kuruluMu(turkish));
}

}  // namespace
}  // namespace korvel
