// A page's calls to a host in the in-memory system, made as a page that awaits each call makes
// them: the next is posted once the one before has been answered, so that calls whose functions
// run off the UI thread are answered in the order they were made. Other scripts the host runs in
// the page meanwhile (a call telling of its progress) are no answers.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sim/browser_fake.h"
#include "webview/webview.h"

namespace korvel {

// Call messages {"id": 1, 2, ..., "method", "params"} from {method, params} pairs.
inline std::vector<std::string> cagriMesajlari(
    const std::vector<std::pair<std::string, std::string>>& cagrilar) {
    std::vector<std::string> mesajlar;
    for (const auto& [ad, params] : cagrilar) {
        mesajlar.push_back("{\"id\":" + std::to_string(mesajlar.size() + 1) + ",\"method\":\"" +
                           ad + "\",\"params\":" + params + "}");
    }
    return mesajlar;
}

namespace sirali_detail {

// The answers among the scripts run in the page so far.
inline std::size_t cevaplar(const FakeBrowser& b) {
    return static_cast<std::size_t>(
        std::count_if(b.evals.begin(), b.evals.end(),
                      [](const std::string& betik) { return betik.starts_with("window._rpc["); }));
}

struct Durum {
    std::vector<std::string> mesajlar;
    std::size_t gonderilen = 0;
    std::size_t ilkCevap = 0;  // answers the control had before the first call
    std::chrono::steady_clock::time_point sinir;
    std::function<void()> bitince;
};

inline void adim(WebView& w, FakeBrowser& b, std::shared_ptr<Durum> d) {
    const std::size_t cevaplanan = cevaplar(b) - d->ilkCevap;
    if (cevaplanan == d->gonderilen && d->gonderilen < d->mesajlar.size()) {
        b.postMessage(d->mesajlar[d->gonderilen++]);
    }
    if (cevaplanan == d->mesajlar.size() || std::chrono::steady_clock::now() > d->sinir) {
        if (d->bitince) d->bitince();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    w.Dispatch([&w, &b, d] { adim(w, b, d); });
}

}  // namespace sirali_detail

// Queues the posting of `mesajlar` on the window's UI thread, one after another as each is
// answered; `bitince` runs after the last answer, or once 10 s have passed without it.
inline void siraylaCagir(WebView& w, FakeBrowser& b, std::vector<std::string> mesajlar,
                         std::function<void()> bitince = {}) {
    auto d = std::make_shared<sirali_detail::Durum>(sirali_detail::Durum{
        std::move(mesajlar), 0, sirali_detail::cevaplar(b),
        std::chrono::steady_clock::now() + std::chrono::seconds(10), std::move(bitince)});
    w.Dispatch([&w, &b, d] { sirali_detail::adim(w, b, d); });
}

}  // namespace korvel
