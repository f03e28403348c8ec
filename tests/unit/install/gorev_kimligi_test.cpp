// What each kind of process tells the taskbar opens its application again: the installed
// program and the icon file the shortcuts name once they are there, before that the running
// program with its own icon.
#include "install/gorev_kimligi.h"

#include <gtest/gtest.h>

#include <functional>

#include "install/kurulum.h"
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

// Install folder prefix for this user; the expected identities for the suite and for the edition
// are built on it.
const std::string programlar = "C:\\Users\\Ayşe\\AppData\\Local\\Programs\\";
const std::string indirilen = "C:\\Users\\Ayşe\\Downloads\\korvel.exe";

// A Windows-style user whose running program is the downloaded file. With nothing installed, each
// identity expects that path and an empty icon.
SimSystem kullanici() {
    SimSystem s(PathStyle::windows);
    s.folders[UserFolder::home] = "C:\\Users\\Ayşe";
    s.env["LOCALAPPDATA"] = "C:\\Users\\Ayşe\\AppData\\Local";
    s.env["APPDATA"] = "C:\\Users\\Ayşe\\AppData\\Roaming";
    s.addFolder("C:\\Users\\Ayşe\\Desktop");
    s.exePath = indirilen;
    s.addFile(indirilen, "program");
    return s;
}

// E and simge are where a suite install puts the program and its icons. F is the edition's own
// folder, and only the installed-edition row uses it.
TEST(GorevKimligi, InstalledOrRunningProgramAndIcon) {
    const std::string E = programlar + "KORVEL\\KORVEL.exe";
    const std::string simge = programlar + "KORVEL\\simge\\";
    const std::string F = programlar + "KORVEL-kesat\\";
    using Kimlik = std::function<TaskbarIdentity(const SimSystem&)>;
    const Kimlik baslatici = [](const SimSystem& s) { return baslaticiGorevKimligi(s); };
    const Kimlik uygulama = [](const SimSystem& s) {
        // bul must find "kesat" here, because its result is dereferenced without a check. The same
        // holds for tekil below.
        return uygulamaGorevKimligi(s, *bul("kesat"));
    };
    const Kimlik tekil = [](const SimSystem& s) { return tekilGorevKimligi(s, *bul("kesat")); };
    struct Durum {
        const char* ne;
        std::function<void(SimSystem&)> hazirla;
        Kimlik kimlik;
        TaskbarIdentity beklenen;
    };
    // hic leaves the fresh user untouched, so the program counts as not installed.
    auto hic = [](SimSystem&) {};
    // ASSERT_TRUE inside a void lambda only ends the lambda, so a failed install still lets the
    // row run against a half-prepared user.
    auto suitKurulu = [](SimSystem& s) { ASSERT_TRUE(kur(s, {})); };
    auto tekilKurulu = [](SimSystem& s) { ASSERT_TRUE(tekilKur(s, *bul("kesat"))); };
    // Makes the running program's path an error. The edition's identity then carries an empty
    // program path and no icon, while its id and display name stay the same.
    auto yolBilinmez = [](SimSystem& s) { s.exePath = fail(ErrorKind::io, "yok"); };
    // Row five shows that installing only the edition does not change what the suite's application
    // reports: it still points at the downloaded program with no icon. Only the edition's own
    // identity switches to F.
    const Durum durumlar[] = {
        {"launcher, not installed",
         hic,
         baslatici,
         {"KORVEL.Masaustu", indirilen, {}, "KORVEL Masaüstü", ""}},
        {"launcher, installed",
         suitKurulu,
         baslatici,
         {"KORVEL.Masaustu", E, {}, "KORVEL Masaüstü", simge + "korvel.ico"}},
        {"application, not installed",
         hic,
         uygulama,
         {"KORVEL.Masaustu.kesat", indirilen, {"--uygulama", "kesat"}, "KESAT", ""}},
        {"application, installed",
         suitKurulu,
         uygulama,
         {"KORVEL.Masaustu.kesat", E, {"--uygulama", "kesat"}, "KESAT", simge + "kesat.ico"}},
        {"application, the edition installed instead",
         tekilKurulu,
         uygulama,
         {"KORVEL.Masaustu.kesat", indirilen, {"--uygulama", "kesat"}, "KESAT", ""}},
        {"edition, not installed", hic, tekil, {"KORVEL.kesat", indirilen, {}, "KESAT Kasa", ""}},
        {"edition, installed",
         tekilKurulu,
         tekil,
         {"KORVEL.kesat", F + "KESAT.exe", {}, "KESAT Kasa", F + "kesat.ico"}},
        {"running program unknown", yolBilinmez, tekil, {"KORVEL.kesat", "", {}, "KESAT Kasa", ""}},
    };
    // Each row gets a fresh user, so an install from one row never reaches the next. SCOPED_TRACE
    // labels any failure with the row's name.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        SimSystem s = kullanici();
        d.hazirla(s);
        EXPECT_EQ(d.kimlik(s), d.beklenen);
    }
}

}  // namespace
}  // namespace korvel
