// An application window whose address cannot be resolved, on the real GTK window and WebKitGTK:
// the window's own page in place of the engine's, its automatic retry and its "Yeniden dene"
// button once the name resolves. Runs in a mount namespace of its own (baglanti_test.sh) where
// /etc/hosts is the file KORVEL_HOSTS, which the test fills as the "network" comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/platform.h"
#include "webview/local_server.h"
#include "webview/waiting.h"
#include "windows/pencere.h"
#include "windows/yerlesim_bellegi.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// The application's page: once painted, it asks for /hazir followed by its own path.
constexpr const char* kSayfa = R"(<!doctype html><meta charset="utf-8"><title>Dersler</title>
<body style="background:#1e6b3a;color:#fff;font:40px sans-serif">Dersler</body>
<script>requestAnimationFrame(() => setTimeout(() => { new Image().src = '/hazir' + location.pathname; }));</script>)";

// The command's output without its last line break.
std::string shell(const std::string& command) {
    std::string out = e2e::commandOutput(command);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

using e2e::waitFor;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeHosts(const std::string& path, const std::string& names) {
    std::ofstream out(path, std::ios::trunc);  // in place: /etc/hosts is bound to this file
    out << "127.0.0.1 localhost\n";
    if (!names.empty()) out << "127.0.0.1 " << names << "\n";
}

// What the page in the window shows, asked of the page itself once it has painted a frame: its
// answer comes to the server as /durum/<n>?<text>. The text: "hata <heading>|<address>" for the
// window's own page, "sayfa" for any other, and "+" before it when the document is one not asked
// before.
class Yoklayici {
public:
    Yoklayici(WebView& w, const e2e::LocalServer& server) : w_(w), server_(server) {}

    std::string durum() {
        const std::string yol = "/durum/" + std::to_string(++n_) + "?";
        const std::string script =
            "requestAnimationFrame(()=>setTimeout(()=>{const d=document.getElementById('dene');"
            "const m=(d?'hata '+document.getElementById('baslik').textContent+'|'+"
            "document.getElementById('adres').textContent:'sayfa');"
            "new Image().src='" +
            server_.address(yol) +
            "'+(window.__sorulan?'':'+')+"
            "encodeURIComponent(m);window.__sorulan=1}))";
        w_.Dispatch([this, script] { w_.Eval(script); });
        std::string yanit;
        // the page may be between documents and never run it: then the next question tells
        waitFor([&] { return !(yanit = server_.pathStartingWith(yol)).empty(); }, 2s);
        return yanit.empty() ? "" : decode(yanit.substr(yol.size()));
    }

private:
    static std::string decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    WebView& w_;
    const e2e::LocalServer& server_;
    int n_ = 0;
};

TEST(BaglantiE2E, UnresolvableAddressShowsTheWindowsPageAndComesBackByItselfAndByTheButton) {
    const char* hosts = std::getenv("KORVEL_HOSTS");
    ASSERT_TRUE(hosts && *hosts) << "run by baglanti_test.sh";
    writeHosts(hosts, "");
    ASSERT_EQ(fileText("/etc/hosts"), fileText(hosts)) << "not in the test's mount namespace";

    const auto home = std::filesystem::temp_directory_path() /
                      ("korvel-baglanti-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    const std::string shots = std::getenv("KORVEL_SHOTS") ? std::getenv("KORVEL_SHOTS") : ".";

    e2e::LocalServer server(kSayfa);
    const std::string port = server.address("").substr(std::string("http://127.0.0.1:").size());
    const std::string adres = "http://lms.korvel.test:" + port + "/ders";
    const std::string ikinci = "http://odev.korvel.test:" + port + "/odev";

    char program[] = "korvel-lms";
    char* argv[] = {program, nullptr};
    std::unique_ptr<System> sistem = makeSystem(1, argv);
    std::unique_ptr<WindowSystem> pencereler = makeWindowSystem("lms");
    std::unique_ptr<BrowserRuntime> tarayici = makeBrowserRuntime(*pencereler);
    PencereOrtami ortam{*sistem, *pencereler, *tarayici};

    std::vector<std::string> olmayanlar;  // what the user did not see
    const auto gordu = [&](bool ok, const std::string& ne) {
        if (!ok) olmayanlar.push_back(ne);
        return ok;
    };
    std::string basliklar;
    auto kullanici = [&](WebView& w, WindowHandle, std::stop_token) {
        Yoklayici sayfa(w, server);
        const std::string hata = "hata İnternet bağlantısı yok|";
        const std::string pencereAdi = "xdotool search --onlyvisible --name '^LMS$' | head -1";
        std::string id;
        if (gordu(waitFor([&] { return sayfa.durum().ends_with(hata + adres); }),
                  "the page for " + adres) &&
            gordu(waitFor([&] { return !(id = shell(pencereAdi)).empty(); }), "window LMS")) {
            basliklar += shell("xdotool getwindowname " + id) + "\n";
            shell("import -window root " + shots + "/baglanti-1440x900.png");
            // a double click on the title bar gives the normal size back; then as small as it goes
            shell("xdotool mousemove 700 8 click --repeat 2 --delay 100 1");
            gordu(waitFor([&] {
                      return shell("xdotool getwindowgeometry " + id).find("1440x900") ==
                             std::string::npos;
                  }),
                  "the window back from maximized");
            shell("xdotool windowsize --sync " + id + " 400 300");
            gordu(waitFor([&] {
                      return shell("xdotool getwindowgeometry " + id).find("900x600") !=
                             std::string::npos;
                  }),
                  "the window at its minimum size");
            basliklar += shell("xdotool getwindowname " + id) + "\n";
            shell("import -window root " + shots + "/baglanti-enkucuk.png");
        }

        // The name resolves: the window's next try loads the page.
        writeHosts(hosts, "lms.korvel.test");
        gordu(waitFor([&] { return server.requested("/hazir/ders"); }, 40s), "the page by itself");
        gordu(waitFor([&] { return sayfa.durum().ends_with("sayfa"); }), "the page in the window");

        // The window goes to a page whose name does not resolve (sent there by the host: a page
        // of this site, which is not the suite's, could not take it there): it fails, and so do
        // the window's tries 2, 6 and 14 seconds later; after the fourth failure (or any later
        // one) the next try is at least 16 seconds away, and the failure was seen at most about
        // 2 seconds after it happened. The name resolves, and the page's "Yeniden dene" button
        // loads the page well before the next try.
        w.Dispatch([&w, ikinci] { w.Navigate(ikinci); });
        std::vector<std::chrono::steady_clock::time_point> yeniSayfalar;
        gordu(waitFor(
                  [&] {
                      if (sayfa.durum() == "+" + hata + ikinci) {
                          yeniSayfalar.push_back(std::chrono::steady_clock::now());
                      }
                      return yeniSayfalar.size() >= 4;
                  },
                  60s),
              "four failed loads of " + ikinci);
        writeHosts(hosts, "lms.korvel.test odev.korvel.test");
        const auto sonHata =
            yeniSayfalar.empty() ? std::chrono::steady_clock::now() : yeniSayfalar.back();
        w.Dispatch([&w] { w.Eval("document.getElementById('dene').click()"); });
        gordu(waitFor([&] { return server.requested("/hazir/odev"); }, 20s) &&
                  std::chrono::steady_clock::now() < sonHata + 10s,
              "the page loaded by the button");

        // the placement watcher has written the window's last placement
        gordu(waitFor([&] {
                  const auto d = yerlesimCoz(fileText(yerlesimDosyasi(*sistem, "lms")));
                  return d && (*d)[0] == 1 && (*d)[3] - (*d)[1] == 900 && (*d)[4] - (*d)[2] == 600;
              }),
              "the placement of the smallest normal window");
        w.Dispatch([&w] { w.Terminate(); });
    };
    pencere(ortam, "lms", adres, "LMS", 1440, 900, true, {}, kullanici);

    EXPECT_EQ(olmayanlar, std::vector<std::string>{});
    EXPECT_EQ(basliklar, "LMS\nLMS\n");
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace korvel
