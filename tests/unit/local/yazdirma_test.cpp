/*
 * Checks the print call that the label program's page makes. First, the JSON request from the page
 * becomes a PrintRequest. Next, each PrintOutcome becomes both the answer object for the page and
 * a line for the host's log. Last, the bound kvYazdir call is run inside a simulated window. The
 * window test ends the print from a dispatched task, so the answer can be seen arriving only after
 * the print has ended.
 */
#include "local/yazdirma.h"

#include <gtest/gtest.h>

#include "kalici_tarayici.h"
#include "local/yerel.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

// Each row pairs a request text with the printer, settings, paper size and dialog flag it must
// yield. A field of the wrong JSON type is dropped, not treated as an error for the whole request.
TEST(Yazdirma, RequestFromThePage) {
    struct Durum {
        const char* istek;
        std::string yazici;
        PrinterSettings ayarlar;
        // Width then height, or nullopt when the request's size must not be used.
        std::optional<std::pair<double, double>> kagit;
        bool diyalog;
    };
    // A named printer with sec false gives no dialog. An empty or non-text printer gives a dialog
    // even without sec. sec true forces a dialog. A non-boolean sec such as "evet" is ignored. en
    // 0, or en given as the text "58", drops the paper size.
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
        // nlohmann::json::parse throws on malformed text. Every row is valid JSON, so only
        // yazdirmaIstegi's own checks are tested here.
        Result<PrintRequest> r = yazdirmaIstegi(nlohmann::json::parse(d.istek));
        ASSERT_TRUE(r) << d.istek;
        EXPECT_EQ(r->printer, d.yazici) << d.istek;
        EXPECT_EQ(r->settings, d.ayarlar) << d.istek;
        EXPECT_EQ(r->dialog, d.diyalog) << d.istek;
        // An assert, not an expect, so the paper dereferences below run only when both sides hold
        // a size.
        ASSERT_EQ(r->paper.has_value(), d.kagit.has_value()) << d.istek;
        if (d.kagit) {
            EXPECT_EQ(r->paper->width, d.kagit->first) << d.istek;
            EXPECT_EQ(r->paper->height, d.kagit->second) << d.istek;
        }
    }
    // Valid JSON that is not an object (null, a bare string or an array) must give an error
    // Result, not an empty request.
    for (const char* bozuk : {"null", "\"ETIKET\"", "[1]"}) {
        EXPECT_FALSE(yazdirmaIstegi(nlohmann::json::parse(bozuk))) << bozuk;
    }
}

// Every end of a print reaches the page as a Turkish text; the print system's own words go to the
// host's log only.
TEST(Yazdirma, AnswerToThePageAndTheLogLine) {
    // The request's printer shows in the log in parentheses whenever it is not empty. This holds
    // even when the outcome names none, as in the busy row.
    PrintRequest istek;
    istek.printer = "Termal-1";
    PrintRequest varsayilana;  // the system's default printer, which has no name here
    struct Durum {
        PrintOutcome sonuc;
        // A reference, so each row must name a request that outlives the table. The two locals
        // above do.
        const PrintRequest& istek;
        const char* durum;
        const char* mesaj;
        const char* gunluk;
    };
    // The page's mesaj is fixed Turkish text per status. The request's printer name is spliced
    // into the printerMissing text only when it has one. The system's own detail, such as the
    // error-quark text, appears only in the log line. A printed outcome gives an empty message and
    // no log line.
    const Durum durumlar[] = {
        {{PrintStatus::printed, "ETIKET", {{"resolution", "203"}}, ""}, istek, "basildi", "", ""},
        {{PrintStatus::cancelled, "", {}, ""}, istek, "iptal", "Yazdırma iptal edildi.", ""},
        {{PrintStatus::printerMissing, "Termal-1", {}, "webkit-print-error-quark 500: not found"},
         istek,
         "yaziciYok",
         "Yazıcı bulunamadı ya da hazır değil: Termal-1. Bu şablonun yazıcısını yeniden seçin.",
         "kvYazdir: yaziciYok (Termal-1): webkit-print-error-quark 500: not found"},
        {{PrintStatus::printerMissing, "", {}, "print status 1, HRESULT 0x00000000"},
         varsayilana,
         "yaziciYok",
         "Yazıcı bulunamadı ya da hazır değil. Bu şablonun yazıcısını yeniden seçin.",
         "kvYazdir: yaziciYok: print status 1, HRESULT 0x00000000"},
        {{PrintStatus::invalidSettings, "Termal-1", {}, "Invalid page range"},
         istek,
         "ayarGecersiz",
         "Yazdırılamadı: yazıcı bu şablonun yazdırma ayarlarını kabul etmedi. “Yazıcı seç…” ile "
         "yazıcıyı ve ayarlarını yeniden seçin.",
         "kvYazdir: ayarGecersiz (Termal-1): Invalid page range"},
        {{PrintStatus::busy, "", {}, "another print of this window is under way"},
         istek,
         "mesgul",
         "Yazdırılamadı: bu pencerede başka bir yazdırma sürüyor. O bitince yeniden deneyin.",
         "kvYazdir: mesgul (Termal-1): another print of this window is under way"},
        {{PrintStatus::failed, "Termal-1", {}, "the printer is stopped"},
         istek,
         "hata",
         "Yazdırılamadı: yazdırma sistemi işi tamamlayamadı. Yazıcının açık ve hazır olduğunu "
         "denetleyip yeniden deneyin.",
         "kvYazdir: hata (Termal-1): the printer is stopped"},
    };
    for (const Durum& d : durumlar) {
        const nlohmann::json cevap = yazdirmaCevabi(d.sonuc, d.istek);
        // ok is true only for printed. yazici and ayarlar are taken from the outcome, not from the
        // request.
        EXPECT_EQ(cevap["ok"], d.sonuc.status == PrintStatus::printed) << d.durum;
        EXPECT_EQ(cevap["durum"], d.durum);
        EXPECT_EQ(cevap["mesaj"], d.mesaj) << d.durum;
        EXPECT_EQ(cevap["yazici"], d.sonuc.printer) << d.durum;
        EXPECT_EQ(cevap["ayarlar"], nlohmann::json(d.sonuc.settings)) << d.durum;
        EXPECT_EQ(yazdirmaGunlugu(d.sonuc, d.istek), d.gunluk) << d.durum;
    }
}

// A simulated POSIX system and window system. dataHome is set in SetUp, before any test opens a
// window.
struct YazdirmaPenceresi : ::testing::Test {
    SimSystem s{PathStyle::posix};
    SimWindowSystem pencereler;
    KaliciTarayicilar tarayici;
    PencereOrtami ortam{s, pencereler, tarayici};

    void SetUp() override { s.folders[UserFolder::dataHome] = "/ev/.local/share"; }
    // Builds a bridge call message by string concatenation. params must already be JSON text,
    // normally an array of arguments.
    static void cagir(FakeBrowser& b, int id, const std::string& ad, const std::string& params) {
        b.postMessage("{\"id\":" + std::to_string(id) + ",\"method\":\"" + ad +
                      "\",\"params\":" + params + "}");
    }
};

// The call settles when the print has ended, not when it was asked for; the window is the label
// program's only.
TEST_F(YazdirmaPenceresi, SettlesWhenThePrintHasEnded) {
    std::vector<std::string> once;
    // Each check after this call reads the browser's state once the window's loop has been ended
    // by Terminate.
    pencere(ortam, "pelta", "", "PELTA", 1366, 860, true, [&](WebView& w, WindowHandle) {
        yazdirmaIsleviniBagla(w);
        w.SetHtml("<p>etiket</p>");
        FakeBrowser& b = *tarayici.last;
        // A well-formed request starts a print and gets no answer until endPrint.
        cagir(b, 1, "kvYazdir", R"([{"yazici":"ETIKET","en":58,"boy":40}])");
        // A bare string where an object is expected, and then no argument at all, are both
        // answered straight away with errors.
        cagir(b, 2, "kvYazdir", R"(["ETIKET"])");
        cagir(b, 3, "kvYazdir", "[]");
        // This task is queued behind the three calls, so the two bad ones are already answered
        // when it runs. once captures the evals before the print ends and so must not hold call
        // 1's answer.
        w.Dispatch([&w, &b, &once] {
            once = b.evals;
            b.endPrint({PrintStatus::printed, "ETIKET", {}, ""});
            // Terminate goes in a further dispatch, so it runs after endPrint.
            w.Dispatch([&w] { w.Terminate(); });
        });
    });
    const FakeBrowser& b = *tarayici.last;
    // Only the well-formed call reached the browser as a print. It has no dialog because a printer
    // is named and sec is absent.
    ASSERT_EQ(b.prints.size(), 1u);
    EXPECT_EQ(b.prints[0].printer, "ETIKET");
    EXPECT_FALSE(b.prints[0].dialog);
    // The expected answer for call 1 is built from the request the browser recorded.
    const std::string basildi = answerScript(
        1, CallOutcome{yazdirmaCevabi({PrintStatus::printed, "ETIKET", {}, ""}, b.prints[0]),
                       std::nullopt});
    EXPECT_EQ(once, (std::vector<std::string>{
                        answerScript(2, {nullptr, "the print request is not an object"}),
                        answerScript(3, {nullptr, "function arguments mismatch"})}));
    EXPECT_EQ(b.evals.back(), basildi);
}

// The binding shows as an init script naming "kvYazdir". pelta must get it and olvin must not.
TEST_F(YazdirmaPenceresi, BoundForTheLabelProgramOnly) {
    const auto bagli = [](const FakeBrowser& b) {
        for (const std::string& betik : b.initScripts) {
            if (betik.find("\"kvYazdir\"") != std::string::npos) return true;
        }
        return false;
    };
    // The simulated loop gives up after 300 ms with nothing happening, so each yerelPencere call
    // returns by itself.
    pencereler.setWaitLimit(std::chrono::milliseconds(300));
    ASSERT_TRUE(yerelPencere(ortam, *yerelBul("pelta"), "PELTA"));
    EXPECT_TRUE(bagli(*tarayici.last));
    ASSERT_TRUE(yerelPencere(ortam, *yerelBul("olvin"), "OLVIN"));
    EXPECT_FALSE(bagli(*tarayici.last));
}

}  // namespace
}  // namespace korvel
