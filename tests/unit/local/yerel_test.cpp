/*
 * Exercises the local programs. It checks the pages built into the assets and the refusal of keys
 * the table does not hold. It also covers the store and export functions bound into a window, and
 * how pelta and olvin behave once open. The store tests post messages through siraylaCagir, which
 * sends each one after the previous one is answered. They then compare every eval script the
 * FakeBrowser saw with answers built by answerScript. Documents sit under dataHome's KORVEL/Veri
 * folder and exports under the documents folder's KORVEL folder.
 */
#include "local/yerel.h"

#include <gtest/gtest.h>

#include <chrono>

#include "kalici_tarayici.h"
#include "local/veri_deposu.h"
#include "platform/sim/system_sim.h"
#include "platform/sim/window_system_sim.h"
#include "platform/varlik.h"
#include "sirali_cagrilar.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

struct Yerel : ::testing::Test {
    SimSystem s{PathStyle::posix};
    SimWindowSystem pencereler;
    KaliciTarayicilar tarayici;
    PencereOrtami ortam{s, pencereler, tarayici};

    void SetUp() override {
        s.folders[UserFolder::dataHome] = "/ev/.local/share";
        s.folders[UserFolder::documents] = "/ev/Belgeler";
    }
    // A call message; the page's calls are made each after the one before has been answered.
    static std::string mesaj(int id, const std::string& ad, const std::string& params) {
        return "{\"id\":" + std::to_string(id) + ",\"method\":\"" + ad + "\",\"params\":" + params +
               "}";
    }
    // The answer script for a successful call. deger defaults to JSON null, which is what kvKapat
    // answers.
    static std::string cevap(int id, nlohmann::json deger = nullptr) {
        return answerScript(id, CallOutcome{std::move(deger), std::nullopt});
    }
    // Opens the local program's window and lets it stand until nothing happens for `bos`.
    std::chrono::milliseconds ac(const char* anahtar, std::chrono::milliseconds bos) {
        pencereler.setWaitLimit(bos);
        const auto bas = std::chrono::steady_clock::now();
        EXPECT_TRUE(yerelPencere(ortam, *yerelBul(anahtar), anahtar));
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - bas);
    }
};

// yerelSayfa must return exactly the asset page. Each page carries the shared KV module and its
// own screen's code inline, with no script tag loading a file.
TEST_F(Yerel, PagesAsTheBuildAssembledThem) {
    const std::string kiosk = yerelSayfa(*yerelProgramBul("olvin"));
    EXPECT_EQ(kiosk, varlik("pages/olvin.html"));
    EXPECT_NE(kiosk.find("<title>OLVIN"), std::string::npos);
    EXPECT_NE(kiosk.find("var KV = (function"), std::string::npos);
    EXPECT_NE(kiosk.find("function sekmeSec("), std::string::npos);  // the administration screen
    const std::string pelta = yerelSayfa(*yerelProgramBul("pelta"));
    EXPECT_NE(pelta.find("<title>PELTA</title>"), std::string::npos);
    EXPECT_NE(pelta.find("var KV = (function"), std::string::npos);
    EXPECT_NE(pelta.find("const SABLON = {"), std::string::npos);  // the print screen
    for (const std::string& sayfa : {kiosk, pelta}) {
        EXPECT_EQ(sayfa.find("<script src="), std::string::npos);
    }
}

// A key the table does not hold is no local program: no window opens, least of all the label
// program's.
TEST_F(Yerel, UnknownKeyOpensNothing) {
    // These keys differ from olvin by case, by a trailing space, by being empty, or by being
    // unknown. Each must fail as invalid, with the key quoted in the message.
    for (const char* anahtar : {"OLVIN", "olvin ", "", "dorun"}) {
        const Result<void> acildi = yerelPencere(ortam, uygulama{anahtar, "X", "", "", ""}, "X");
        ASSERT_FALSE(acildi) << anahtar;
        EXPECT_EQ(acildi.error().kind, ErrorKind::invalid);
        EXPECT_EQ(acildi.error().message, "Yerel program bilinmiyor: " + std::string(anahtar));
    }
    // No browser was made and the window system saw no call at all.
    EXPECT_EQ(tarayici.last, nullptr);
    EXPECT_TRUE(pencereler.calls().empty());
}

TEST_F(Yerel, StoreFunctionsAndClosing) {
    // a document that is there and cannot be read
    s.addFolder("/ev/.local/share/KORVEL/Veri/kilitli.json");
    pencere(ortam, "pelta", "", "PELTA", 1366, 860, true, [&](WebView& w, WindowHandle) {
        yerelIslevleriBagla(w, s);
        w.SetHtml(yerelSayfa(*yerelProgramBul("pelta")));
        FakeBrowser& b = *tarayici.last;
        // 1 reads a missing document as empty text, 2 writes it, and 3 reads it back. 4 and 5 are
        // refused with false for the names Urunler and a.b. 6 exports under a trimmed name. 7, a
        // name with colons and separators, gives empty text. 10 reads Urunler as empty. 11 fails
        // with the folder's read error. kvKapat is sent last, after 10 and 11.
        siraylaCagir(
            w, b,
            {mesaj(1, "kvVeri", "[\"urunler\"]"),
             mesaj(2, "kvVeriYaz", "[\"urunler\", \"[{\\\"ad\\\":\\\"Çay\\\"}]\"]"),
             mesaj(3, "kvVeri", "[\"urunler\"]"), mesaj(4, "kvVeriYaz", "[\"Urunler\", \"[]\"]"),
             mesaj(5, "kvVeriYaz", "[\"a.b\", \"[]\"]"),
             mesaj(6, "kvDisaKaydet", "[\" liste.CSV \", \"a;b\"]"),
             mesaj(7, "kvDisaKaydet", "[\"a:b\\\\c:d\", \"x\"]"), mesaj(8, "kvSurum", "[]"),
             mesaj(10, "kvVeri", "[\"Urunler\"]"), mesaj(11, "kvVeri", "[\"kilitli\"]"),
             mesaj(9, "kvKapat", "[]")});
    });
    EXPECT_FALSE(pencereler.timedOut());  // kvKapat ended the loop
    // Answers arrive in sending order, not in id order.
    EXPECT_EQ(tarayici.last->evals,
              (std::vector<std::string>{cevap(1, ""), cevap(2, true),
                                        cevap(3, "[{\"ad\":\"Çay\"}]"), cevap(4, false),
                                        cevap(5, false), cevap(6, "/ev/Belgeler/KORVEL/liste.CSV"),
                                        cevap(7, ""), cevap(8, "1.1.0"), cevap(10, ""),
                                        answerScript(11, CallOutcome{nullptr,
                                                                     "Belge okunamadı: "
                                                                     "/ev/.local/share/KORVEL/"
                                                                     "Veri/kilitli.json (is a "
                                                                     "folder)"}),
                                        cevap(9)}));
    // The export begins with a UTF-8 byte order mark before the given text. The name keeps its
    // case but loses its surrounding spaces.
    EXPECT_EQ(s.fileBytes("/ev/Belgeler/KORVEL/liste.CSV"),
              "\xEF\xBB\xBF"
              "a;b");
}

// The versioned functions: a read gives the document with its version, a write names the version
// it was based on and is refused, with the document as it is, when that is no longer the one there.
TEST_F(Yerel, VersionedStoreFunctions) {
    // Versions come from the document text alone, so the expected ones can be made before the
    // window opens.
    const std::string v1 = belgeSurumu("[1]"), v2 = belgeSurumu("[1,2]");
    pencere(ortam, "pelta", "", "PELTA", 1366, 860, true, [&](WebView& w, WindowHandle) {
        yerelIslevleriBagla(w, s);
        w.SetHtml(yerelSayfa(*yerelProgramBul("pelta")));
        FakeBrowser& b = *tarayici.last;
        // 2 writes with an empty base version onto a missing document and succeeds, giving v1. 3
        // rewrites the document unconditionally, giving v2. 5 is based on v1 and is refused,
        // returning v2 and the current text. 6 is based on v2 and succeeds.
        siraylaCagir(w, b,
                     {mesaj(1, "kvVeriSurumlu", "[\"urunler\"]"),
                      mesaj(2, "kvVeriKosullu", "[\"urunler\", \"[1]\", \"\"]"),
                      mesaj(3, "kvVeriYaz", "[\"urunler\", \"[1,2]\"]"),
                      mesaj(4, "kvVeriSurumu", "[\"urunler\"]"),
                      mesaj(5, "kvVeriKosullu", "[\"urunler\", \"[1,3]\", \"" + v1 + "\"]"),
                      mesaj(6, "kvVeriKosullu", "[\"urunler\", \"[1,2,3]\", \"" + v2 + "\"]"),
                      mesaj(7, "kvVeriSurumlu", "[\"Urunler\"]"), mesaj(8, "kvKapat", "[]")});
    });
    // A missing document, or a name the store refuses, reads as empty text with an empty version.
    const nlohmann::json yok = {{"metin", ""}, {"surum", ""}};
    EXPECT_EQ(tarayici.last->evals,
              (std::vector<std::string>{
                  cevap(1, yok), cevap(2, {{"yazildi", true}, {"surum", v1}}), cevap(3, true),
                  cevap(4, v2), cevap(5, {{"yazildi", false}, {"surum", v2}, {"metin", "[1,2]"}}),
                  cevap(6, {{"yazildi", true}, {"surum", belgeSurumu("[1,2,3]")}}), cevap(7, yok),
                  cevap(8)}));
    // Only the last successful conditional write is on disk. The refused [1,3] never landed.
    EXPECT_EQ(s.fileBytes("/ev/.local/share/KORVEL/Veri/urunler.json"), "[1,2,3]");
}

// The label program neither goes fullscreen nor navigates anywhere but its own asset page.
TEST_F(Yerel, LabelProgramStaysAsItOpened) {
    ac("pelta", 1200ms);
    EXPECT_FALSE(pencereler.called("setFullscreen 1"));
    EXPECT_EQ(tarayici.last->navigations,
              std::vector<std::string>{"html:" + std::string(varlik("pages/pelta.html"))});
}

TEST_F(Yerel, KioskGoesFullscreenByItself) {
    const auto sure = ac("olvin", 1200ms);
    EXPECT_TRUE(pencereler.called("setFullscreen 1"));
    // The open must last at least 900 ms beyond the 1200 ms idle limit. So fullscreen is reached
    // only after the window has waited that long, not at once.
    EXPECT_GE(sure, 900ms + 1200ms);
}

}  // namespace
}  // namespace korvel
