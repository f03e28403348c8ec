/*
 * Tests the launcher window, how it opens applications and how it installs the suite. The fixture
 * joins a simulated system, simulated windows and fake browser controls that are kept after their
 * window closes. cagir opens the launcher window and runs baslaticiHazirla in the window's opening
 * hook. It then makes the page's calls one after another, each once the one before has been
 * answered, and returns every script evaluated after setup: answers and install-progress scripts.
 * A few cases call uygulamaAc, kurulumYap or kur directly on a simulated system of their own.
 */
#include "launcher/baslatici.h"

#include <gtest/gtest.h>

#include "install/kurulum.h"
#include "kalici_tarayici.h"
#include "launcher/arayuz.h"
#include "launcher/baslatici_islevleri.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "sirali_cagrilar.h"
#include "webview/bridge.h"
#include "windows/kabuk_betigi.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Where the installed copy lies, under the data-home folder's "Programs/KORVEL".
constexpr const char* kKurulu = "/ev/.local/share/Programs/KORVEL/KORVEL.exe";
// Where the running program sits, as set by SetUp; it is not the install folder.
constexpr const char* kIndirilen = "/ev/İndirilenler/korvel";

struct Baslatici : ::testing::Test {
    SimSystem s{PathStyle::posix};
    SimWindowSystem pencereler;
    KaliciTarayicilar tarayici;
    // Declared after the three members it refers to, so they are built before it.
    PencereOrtami ortam{s, pencereler, tarayici};

    void SetUp() override {
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        s.folders[UserFolder::desktop] = "/ev/Masaüstü";
        s.exePath = std::string(kIndirilen);
    }
    // Opens the launcher's window with its opening hook, makes the page's calls ({method,
    // params} pairs) each once the one before has been answered, lets the window close after the
    // last answer and gives the answer scripts.
    std::vector<std::string> cagir(
        const std::vector<std::pair<std::string, std::string>>& cagrilar) {
        pencere(ortam, "baslatici", "", "KORVEL Masaüstü", 1080, 720, false,
                [&](WebView& w, WindowHandle) {
                    baslaticiHazirla(w, s, s.exePath.value_or(""));
                    FakeBrowser& b = *tarayici.last;
                    // Clears the evaluations made during setup, so only what the calls cause is
                    // returned.
                    b.evals.clear();
                    siraylaCagir(w, b, cagriMesajlari(cagrilar), [&w] { w.Destroy(); });
                });
        // The window closed through Destroy after the last answer, not because the wait limit ran
        // out.
        EXPECT_FALSE(pencereler.timedOut());
        return tarayici.last->evals;
    }
    static std::string cevap(int id, nlohmann::json deger = nullptr) {
        // An answer with a value and no error; the value defaults to JSON null.
        return answerScript(id, CallOutcome{std::move(deger), std::nullopt});
    }
    std::vector<std::vector<std::string>> baslatilanlar() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : s.callsOf("startProcess")) out.push_back(c.args);
        return out;
    }
};

TEST_F(Baslatici, WindowAndPage) {
    // No calls are made, so the window stays open until the 300 ms limit.
    pencereler.setWaitLimit(300ms);
    baslatici(ortam);
    EXPECT_TRUE(pencereler.timedOut());  // stood open until the test stopped waiting
    const FakeBrowser& b = *tarayici.last;
    EXPECT_EQ(b.navigations, std::vector<std::string>{"html:" + baslaticiSayfasi()});
    // The last four init scripts must be the shell script and then the three bindings, in this
    // order. The ASSERT_GE keeps end() - size within the vector.
    const std::vector<std::string> beklenen = {kabukBetigi(), bindingScript("kvUygulamaAc"),
                                               bindingScript("kvKur"), bindingScript("kvDurum")};
    ASSERT_GE(b.initScripts.size(), beklenen.size());
    EXPECT_TRUE(
        std::equal(beklenen.begin(), beklenen.end(), b.initScripts.end() - beklenen.size()));
    EXPECT_TRUE(pencereler.called("showWindow 5"));  // shown as it is, not maximized
    EXPECT_FALSE(pencereler.called("showWindow 3"));
}

TEST_F(Baslatici, ProgramThatOpensAnApplication) {
    const struct {
        const char* durum;
        Result<std::string> calisan;
        // Set up as missing, a file or a folder at kKurulu.
        PathKind kurulu;  // what lies at the installed executable's path
        const char* baslayan;
        bool kuruluMu;
    } durumlar[] = {
        {"running from the install folder", std::string(kKurulu), PathKind::missing, kKurulu, true},
        {"install folder, other letter case and name",
         std::string("/ev/.local/share/programs/korvel/korvel"), PathKind::missing, kKurulu, true},
        {"elsewhere with an installed copy", std::string(kIndirilen), PathKind::file, kKurulu,
         true},
        {"elsewhere without one", std::string(kIndirilen), PathKind::missing, kIndirilen, false},
        {"a folder where the copy would be", std::string(kIndirilen), PathKind::folder, kIndirilen,
         false},
        {"own path unknown", fail(ErrorKind::io, "yok"), PathKind::missing, nullptr, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        // This local system hides the fixture's s, so each case starts empty.
        SimSystem s{PathStyle::posix};
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        s.exePath = d.calisan;
        if (d.kurulu == PathKind::file) s.addFile(kKurulu, "ELF");
        if (d.kurulu == PathKind::folder) s.addFolder(kKurulu);

        uygulamaAc(s, d.calisan.value_or(""), "yelsu");
        std::vector<SimSystem::Call> beklenen;
        if (d.baslayan) beklenen.push_back({"startProcess", {d.baslayan, "--uygulama", "yelsu"}});
        EXPECT_EQ(s.callsOf("startProcess"), beklenen);
        EXPECT_EQ(kurulumDurumu(s),
                  (nlohmann::json{{"kurulu", d.kuruluMu},
                                  {"surum", "1.1.0"},
                                  {"klasor", "/ev/.local/share/Programs/KORVEL"}}));
    }
}

TEST_F(Baslatici, OnlyWebApplicationKeysAsWrittenOpen) {
    // Starting fails, yet every start is still recorded. Only "korvel" and "dorun" are started;
    // the wrong case, a trailing space, an empty key and "pelta" start nothing.
    s.failing.insert("startProcess");
    const auto cevaplar = cagir({{"kvUygulamaAc", "[\"DORUN\"]"},
                                 {"kvUygulamaAc", "[\"pelta\"]"},
                                 {"kvUygulamaAc", "[\"dorun \"]"},
                                 {"kvUygulamaAc", "[\"\"]"},
                                 {"kvUygulamaAc", "[\"korvel\"]"},
                                 {"kvUygulamaAc", "[\"dorun\"]"}});
    EXPECT_EQ(baslatilanlar(),
              (std::vector<std::vector<std::string>>{{kIndirilen, "--uygulama", "korvel"},
                                                     {kIndirilen, "--uygulama", "dorun"}}));
    // the page's promise resolves with null every time, a failed start included
    EXPECT_EQ(cevaplar, (std::vector<std::string>{cevap(1), cevap(2), cevap(3), cevap(4), cevap(5),
                                                  cevap(6)}));
}

TEST_F(Baslatici, InstallationWithoutDesktopShortcuts) {
    s.addFile(kIndirilen, "ELF");
    s.addFolder("/ev/Masaüstü");
    // "[[]]" passes an empty list of applications, so kvKur installs the suite with no application
    // shortcuts.
    const auto cevaplar = cagir(
        {{"kvDurum", "[]"}, {"kvKur", "[[]]"}, {"kvDurum", "[]"}, {"kvUygulamaAc", "[\"lms\"]"}});
    const nlohmann::json durum = {{"surum", "1.1.0"},
                                  {"klasor", "/ev/.local/share/Programs/KORVEL"}};
    auto kurulu = [&](bool evet) {
        nlohmann::json d = durum;
        d["kurulu"] = evet;
        return d;
    };
    // every step reaches the page while the call works, before its answer
    std::vector<std::string> beklenen = {cevap(1, kurulu(false))};
    // The five progress scripts carry steps 1 to 5 of 5, with the texts from kurulumAdimlari[sira
    // - 1].
    for (int sira = 1; sira <= 5; ++sira) {
        beklenen.push_back(ilerlemeBetigi({sira, 5, kurulumAdimlari[sira - 1]}));
    }
    beklenen.push_back(cevap(2, {{"ok", true}, {"mesaj", std::string("Kuruldu: ") + kKurulu}}));
    beklenen.push_back(cevap(3, kurulu(true)));
    beklenen.push_back(cevap(4));
    EXPECT_EQ(cevaplar, beklenen);
    // The typeof test means the script does nothing on a page that has no kurulumIlerlemesi
    // function.
    EXPECT_EQ(ilerlemeBetigi({3, 5, "Simgeler yazılıyor"}),
              "typeof kurulumIlerlemesi==='function'&&"
              "kurulumIlerlemesi(3,5,\"Simgeler yazılıyor\")");
    // The installed copy holds the same bytes as the running file.
    EXPECT_EQ(s.fileBytes(kKurulu), "ELF");
    // The desktop gets only the suite's own shortcut.
    EXPECT_EQ(s.listFolder("/ev/Masaüstü").value(),
              std::vector<std::string>{"KORVEL Masaüstü.desktop"});
    // the suite is installed now: the installed copy opens the application
    EXPECT_EQ(baslatilanlar(),
              (std::vector<std::vector<std::string>>{{kKurulu, "--uygulama", "lms"}}));
}

// Without a desktop folder the suite is installed all the same, and the message says what was
// left out.
TEST_F(Baslatici, InstalledMessageTellsOfADesktopLeftOut) {
    const std::pair<bool, std::string> durumlar[] = {
        {true, std::string("Kuruldu: ") + kKurulu},
        {false, std::string("Kuruldu: ") + kKurulu +
                    "; masaüstü klasörü bulunamadığı için masaüstüne kısayol eklenmedi."},
    };
    for (const auto& [masaustuVar, mesaj] : durumlar) {
        SimSystem s{PathStyle::posix};
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        s.folders[UserFolder::desktop] = "/ev/Masaüstü";
        s.exePath = std::string(kIndirilen);
        s.addFile(kIndirilen, "ELF");
        if (masaustuVar) s.addFolder("/ev/Masaüstü");
        // The desktop folder is named in folders but created only in the first case; the second
        // case gets the longer message.
        EXPECT_EQ(kurulumYap(s, {"dorun"}), (nlohmann::json{{"ok", true}, {"mesaj", mesaj}}));
    }
}

TEST_F(Baslatici, FailedInstallationGivesItsErrorText) {
    // Folder creation fails, so installation stops at its first step.
    s.failing.insert("createFolders");
    // kur runs on a copy so that the expected error text is found without changing s.
    SimSystem ayni = s;
    const KurulumSonucu beklenen = kur(ayni, {"dorun"});
    ASSERT_FALSE(beklenen);
    const auto cevaplar = cagir({{"kvKur", "[[\"dorun\"]]"}, {"kvDurum", "[]"}});
    // Only the first progress step reaches the page before the failure answer, and the status
    // afterwards is not installed.
    EXPECT_EQ(cevaplar, (std::vector<std::string>{
                            ilerlemeBetigi({1, 5, kurulumAdimlari[0]}),
                            cevap(1, {{"ok", false}, {"mesaj", beklenen.hata->message}}),
                            cevap(2, {{"kurulu", false},
                                      {"surum", "1.1.0"},
                                      {"klasor", "/ev/.local/share/Programs/KORVEL"}})}));
}

}  // namespace
}  // namespace korvel
