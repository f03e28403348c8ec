// The label page in a real host window on GTK and WebKitGTK reads an import text with the worker it
// makes from the shared library's own text (a Blob script on a page given as text), and the rows come
// back as the page itself reads them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/browser.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using nlohmann::json;

// Run after the page's own scripts: every text goes to the worker; the preview of a pasted text and
// the number of workers made are reported, with what the page reads at once from the same text.
constexpr const char* kScenario = R"(<script>
(async () => {
  while (document.body.dataset.hazir !== '1') await new Promise((r) => setTimeout(r, 20));
  iceIsciSiniri = 0;
  let workers = 0;
  const make = KV.isci;
  KV.isci = (f) => { const w = make(f); if (w) workers++; return w; };
  const text = 'Barkod;Ürün adı;Fiyat\n8690000000001;"Ayçiçek; yağı";89,90\n\n7,25E+12;Çay;1.234,5\n';
  document.getElementById('btnIceAktar').click();
  const field = document.getElementById('iMetin');
  field.value = text;
  field.dispatchEvent(new Event('input'));
  const progress = document.getElementById('iIlerlemeMetni').textContent;
  while (!document.getElementById('iIlerleme').hidden) await new Promise((r) => setTimeout(r, 20));
  await report(JSON.stringify({
    workers, progress, preview: document.getElementById('iOnizleme').textContent,
    rows: JSON.stringify(iceSatirlar), atOnce: JSON.stringify(KV.urunleriCoz(text)),
  }));
})();
</script>)";

std::string assembledPage() {
    const char* build = std::getenv("KORVEL_BUILD");
    std::ifstream in(std::filesystem::path(build ? build : "build/linux") / "sayfalar/pages/pelta.html");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ImportWorkerE2E, TheLabelPageReadsAnImportTextWithItsWorker) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    std::string page = assembledPage();
    const std::size_t end = page.rfind("</body>");
    ASSERT_NE(end, std::string::npos);
    page.insert(end, kScenario);

    const auto data =
        std::filesystem::temp_directory_path() / ("korvel-isci-e2e-" + std::to_string(::getpid()));
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "KORVEL import worker e2e";
    options.DataPath = data.string();
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    ASSERT_TRUE(host);
    json result;
    ASSERT_TRUE(host->Bind("report", [&](std::string text) {
                        result = json::parse(text);
                        host->Terminate();
                    }).ok());
    host->SetHtml(page);
    host->Run();
    host.reset();
    std::filesystem::remove_all(data);

    ASSERT_FALSE(result.is_null());
    EXPECT_EQ(result["workers"], 1);
    EXPECT_EQ(result["progress"], "Okunuyor…");
    EXPECT_EQ(result["preview"],
              "2 satır okundu · 2 yeni ürün · 0 güncelleme. İlk satır: Ayçiçek; yağı · ₺89,90");
    EXPECT_EQ(result["rows"], result["atOnce"]);
}

}  // namespace
}  // namespace korvel
