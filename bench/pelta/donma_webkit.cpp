// The label page in the real WebKitGTK window, for bench/pelta/donma.mjs: the page read from the file
// given (an assembled pelta.html) in a host window of the program's size, with the local programs'
// host functions on a data folder of its own (removed at the end), runs the in-page scenario
// bench/pelta/donma-senaryosu.js once and prints its result as one line of JSON (with "hata" when it
// failed, or when the host ended the page as not answering). Needs a display:
//   tools/xekran build/linux/bench/bench_pelta_donma PAGE.html SCENARIO.js ice|baski COUNT
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "local/yerel.h"
#include "platform/browser.h"
#include "platform/platform.h"
#include "webview/webview.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel;
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PAGE.html SCENARIO.js ice|baski COUNT\n", argv[0]);
        return 2;
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    std::string page = fileText(argv[1]);
    const std::string scenario = fileText(argv[2]);
    const std::string kind = argv[3];
    const int count = std::atoi(argv[4]);
    const std::size_t end = page.rfind("</body>");
    if (page.empty() || scenario.empty() || end == std::string::npos || count < 1) return 2;
    page.insert(end, "<script>" + scenario + "\nbenchBasladi();\npeltaDonmaOlc('" + kind + "', " +
                         std::to_string(count) +
                         ").then((r) => benchRapor(JSON.stringify(r)),"
                         " (e) => benchRapor(JSON.stringify({ hata: String(e) })));</script>");

    const fs::path data = fs::temp_directory_path() / ("korvel-donma-" + std::to_string(::getpid()));
    fs::create_directories(data);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::unique_ptr<System> system = makeSystem(argc, argv);
    std::unique_ptr<WindowSystem> windows = makeWindowSystem("korvel");
    std::unique_ptr<BrowserRuntime> runtime = makeBrowserRuntime(*windows);
    HostOptions options;
    options.Title = "PELTA";
    options.Width = 1366;
    options.Height = 860;
    std::unique_ptr<WebView> host = NewWithOptions(*windows, *runtime, options);
    if (!host) return 1;
    yerelIslevleriBagla(*host, *system);
    int status = 1;
    // A page that stops answering long enough is ended and shown again by the host: its scenario
    // then starts a second time, and the run ends with that as its result.
    int starts = 0;
    (void)host->Bind("benchBasladi", [&] {
        if (++starts < 2) return;
        std::printf("{\"hata\":\"the host ended the page as not answering\"}\n");
        std::fflush(stdout);
        host->Dispatch([&] { host->Terminate(); });
    });
    (void)host->Bind("benchRapor", [&](std::string result) {
        std::printf("%s\n", result.c_str());
        std::fflush(stdout);
        status = result.find("\"hata\"") == std::string::npos ? 0 : 1;
        host->Dispatch([&] { host->Terminate(); });
    });
    host->SetHtml(page);
    host->Run();
    host.reset();
    fs::remove_all(data);
    return status;
}
