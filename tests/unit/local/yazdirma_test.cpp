#include "local/yazdirma.h"

#include <gtest/gtest.h>

#include "kalici_tarayici.h"
#include "local/yerel.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

TEST(Yazdirma, RequestFromThePage) {
    struct Durum {
        const char* istek;
        std::string yazici;
        PrinterSettings ayarlar;
        std::optional<std::pair<double, double>> kagit;
        bool diyalog;
    };
    const Durum durumlar[] = {
        // a remembered printer prints without a dialog, on paper of the page's size
        {R"({"yazici":"ETIKET","ayarlar":{"resolution":"203"},"en":58,"boy":40,"sec":false})",
         "ETIKET",
         {{"resolution", "203"}},
         std::pair{58.0, 40.0},
         false},
        // none remembered yet, or asked to choose: the dialog
        {R"({"yazici":"","en":210,"boy":297})", "", {}, std::pair{210.0, 297.0}, true},
        {R"({"yazici":"ETIKET","sec":true,"en":50.5,"boy":30})",
         "ETIKET",
         {},
         std::pair{50.5, 30.0},
         true},
        // a size that is not two positive numbers: the printer's own paper
        {R"({"yazici":"A","en":0,"boy":40})", "A", {}, std::nullopt, false},
        {R"({"yazici":"A","en":"58","boy":40})", "A", {}, std::nullopt, false},
        // what is not a text is left out
        {R"({"yazici":7,"ayarlar":{"a":"1","b":2,"c":null}})",
         "",
         {{"a", "1"}},
         std::nullopt,
         true},
        {R"({"yazici":"A","ayarlar":["x"],"sec":"evet"})", "A", {}, std::nullopt, false},
    };
    for (const Durum& d : durumlar) {
        Result<PrintRequest> r = yazdirmaIstegi(nlohmann::json::parse(d.istek));
        ASSERT_TRUE(r) << d.istek;
        EXPECT_EQ(r->printer, d.yazici) << d.istek;
        EXPECT_EQ(r->settings, d.ayarlar) << d.istek;
        EXPECT_EQ(r->dialog, d.diyalog) << d.istek;
        ASSERT_EQ(r->paper.has_value(), d.kagit.has_value()) << d.istek;
        if (d.kagit) {
            EXPECT_EQ(r->paper->width, d.kagit->first) << d.istek;
            EXPECT_EQ(r->paper->height, d.kagit->second) << d.istek;
        }
    }
    for (const char* bozuk : {"null", "\"ETIKET\"", "[1]"}) {
        EXPECT_FALSE(yazdirmaIstegi(nlohmann::json::parse(bozuk))) << bozuk;
    }
}

TEST(Yazdirma, AnswerToThePage) {
    PrintRequest istek;
    istek.printer = "Termal-1";
    struct Durum {
        PrintOutcome sonuc;
        nlohmann::json cevap;
    };
    const Durum durumlar[] = {
        {{PrintStatus::printed, "ETIKET", {{"resolution", "203"}}, ""},
         {{"ok", true},
          {"durum", "basildi"},
          {"yazici", "ETIKET"},
          {"ayarlar", {{"resolution", "203"}}},
          {"mesaj", ""}}},
        {{PrintStatus::cancelled, "", {}, ""},
         {{"ok", false},
          {"durum", "iptal"},
          {"yazici", ""},
          {"ayarlar", nlohmann::json::object()},
          {"mesaj", ""}}},
        {{PrintStatus::printerMissing, "Termal-1", {}, "not found"},
         {{"ok", false},
          {"durum", "yaziciYok"},
          {"yazici", "Termal-1"},
          {"ayarlar", nlohmann::json::object()},
          {"mesaj", "Yazıcı bulunamadı: Termal-1. Bu şablonun yazıcısını yeniden seçin."}}},
        {{PrintStatus::failed, "Termal-1", {}, "the printer is stopped"},
         {{"ok", false},
          {"durum", "hata"},
          {"yazici", "Termal-1"},
          {"ayarlar", nlohmann::json::object()},
          {"mesaj", "Yazdırılamadı: the printer is stopped"}}},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(yazdirmaCevabi(d.sonuc, istek), d.cevap);
}

struct YazdirmaPenceresi : ::testing::Test {
    SimSystem s{PathStyle::posix};
    SimWindowSystem pencereler;
    KaliciTarayicilar tarayici;
    PencereOrtami ortam{s, pencereler, tarayici};

    void SetUp() override { s.folders[UserFolder::dataHome] = "/ev/.local/share"; }
    static void cagir(FakeBrowser& b, int id, const std::string& ad, const std::string& params) {
        b.postMessage("{\"id\":" + std::to_string(id) + ",\"method\":\"" + ad +
                      "\",\"params\":" + params + "}");
    }
};

// The call settles when the print has ended, not when it was asked for; the window is the label
// program's only.
TEST_F(YazdirmaPenceresi, SettlesWhenThePrintHasEnded) {
    std::vector<std::string> once;
    pencere(ortam, "pelta", "", "PELTA", 1366, 860, true, [&](WebView& w, WindowHandle) {
        yazdirmaIsleviniBagla(w);
        w.SetHtml("<p>etiket</p>");
        FakeBrowser& b = *tarayici.last;
        cagir(b, 1, "kvYazdir", R"([{"yazici":"ETIKET","en":58,"boy":40}])");
        cagir(b, 2, "kvYazdir", R"(["ETIKET"])");
        cagir(b, 3, "kvYazdir", "[]");
        w.Dispatch([&w, &b, &once] {
            once = b.evals;
            b.endPrint({PrintStatus::printed, "ETIKET", {}, ""});
            w.Dispatch([&w] { w.Terminate(); });
        });
    });
    const FakeBrowser& b = *tarayici.last;
    ASSERT_EQ(b.prints.size(), 1u);
    EXPECT_EQ(b.prints[0].printer, "ETIKET");
    EXPECT_FALSE(b.prints[0].dialog);
    const std::string basildi = answerScript(
        1, CallOutcome{yazdirmaCevabi({PrintStatus::printed, "ETIKET", {}, ""}, b.prints[0]),
                       std::nullopt});
    EXPECT_EQ(once, (std::vector<std::string>{
                        answerScript(2, {nullptr, "the print request is not an object"}),
                        answerScript(3, {nullptr, "function arguments mismatch"})}));
    EXPECT_EQ(b.evals.back(), basildi);
}

TEST_F(YazdirmaPenceresi, BoundForTheLabelProgramOnly) {
    const auto bagli = [](const FakeBrowser& b) {
        for (const std::string& betik : b.initScripts) {
            if (betik.find("\"kvYazdir\"") != std::string::npos) return true;
        }
        return false;
    };
    pencereler.setWaitLimit(std::chrono::milliseconds(300));
    yerelPencere(ortam, *yerelBul("pelta"), "PELTA");
    EXPECT_TRUE(bagli(*tarayici.last));
    yerelPencere(ortam, *yerelBul("olvin"), "OLVIN");
    EXPECT_FALSE(bagli(*tarayici.last));
}

}  // namespace
}  // namespace korvel
