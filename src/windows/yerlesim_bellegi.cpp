#include "windows/yerlesim_bellegi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "domain/klasorler.h"

namespace korvel {
namespace {

constexpr std::int32_t kEnKucukGenislik = 500;
constexpr std::int32_t kEnKucukYukseklik = 350;
constexpr auto kAralik = std::chrono::seconds(3);
// How much of the title bar must lie in a work area for the user to grab it, in 1/96 inch: this
// width, and this height above the work area's bottom; its top may lie this much above the work
// area's top (the frame's edge, which Windows counts into the rectangle).
constexpr std::int32_t kTutmaGenisligi = 100;
constexpr std::int32_t kTutmaYuksekligi = 20;
constexpr std::int32_t kCerceveKenari = 8;

// b - a with the wrap-around of 32-bit arithmetic.
std::int32_t fark(std::int32_t b, std::int32_t a) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
}

// Whether the title bar at the top of the rectangle lies in the work area of its monitor enough
// to be grabbed: a window whose title bar is out of reach could not be moved back.
bool baslikTutulur(WindowSystem& pencereler, MonitorHandle ekran, std::int32_t sol,
                   std::int32_t ust, std::int32_t sag) {
    monitor bilgi;
    if (!pencereler.getMonitorInfo(ekran, bilgi)) return false;
    const unsigned dpi = pencereler.getDpiForMonitor(ekran);
    const std::int64_t genislik = std::int64_t{std::min(sag, bilgi.WR)} - std::max(sol, bilgi.WL);
    return std::int64_t{ust} >= std::int64_t{bilgi.WT} - toPixels(kCerceveKenari, dpi) &&
           std::int64_t{ust} + toPixels(kTutmaYuksekligi, dpi) <= bilgi.WB &&
           genislik >= toPixels(kTutmaGenisligi, dpi);
}

bool geriYukle(const System& s, WindowSystem& pencereler, const std::string& anahtar,
               WindowHandle pencere) {
    Result<std::string> metin = s.readFile(yerlesimDosyasi(s, anahtar));
    if (!metin) return false;
    const auto degerler = yerlesimCoz(*metin);
    if (!degerler) return false;
    const auto [durum, sol, ust, sag, alt] = *degerler;
    const MonitorHandle ekran =
        pencereler.monitorFromRect(Rect{sol, ust, sag, alt}, monitorflag::DefaultToNull);
    if (ekran == kNoMonitor) return false;
    // The smallest size is in 1/96 inch, the rectangle in pixels of the monitor it lies on.
    const unsigned dpi = pencereler.getDpiForMonitor(ekran);
    if (fark(sag, sol) < toPixels(kEnKucukGenislik, dpi) ||
        fark(alt, ust) < toPixels(kEnKucukYukseklik, dpi)) {
        return false;
    }
    if (!baslikTutulur(pencereler, ekran, sol, ust, sag)) return false;
    yerlesim y;
    y.ShowCmd = durum == sw::Maximize ? sw::Maximize : sw::ShowNormal;
    y.L = sol;
    y.T = ust;
    y.R = sag;
    y.B = alt;
    return pencereler.setWindowPlacement(pencere, y);
}

}  // namespace

std::string yerlesimDosyasi(const System& s, std::string_view anahtar) {
    return yolBirlestir(s, {veriKlasoru(s), "pencere-" + std::string(anahtar) + ".json"});
}

std::optional<std::array<std::int32_t, 5>> yerlesimCoz(std::string_view metin) {
    const nlohmann::json dizi = nlohmann::json::parse(metin, nullptr, false);
    if (!dizi.is_array() || dizi.size() != 5) return std::nullopt;
    std::array<std::int32_t, 5> degerler{};
    for (std::size_t i = 0; i < 5; ++i) {
        const nlohmann::json& d = dizi[i];
        if (d.is_number_unsigned()) {
            const auto u = d.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return std::nullopt;
            }
            degerler[i] = static_cast<std::int32_t>(u);
        } else if (d.is_number_integer()) {
            const auto n = d.get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            degerler[i] = static_cast<std::int32_t>(n);
        } else {
            return std::nullopt;
        }
    }
    return degerler;
}

std::string yerlesimMetni(const yerlesim& y) {
    const int durum = y.ShowCmd == sw::Maximize ? sw::Maximize : sw::ShowNormal;
    std::string metin = "[";
    for (std::int64_t deger : {std::int64_t{durum}, std::int64_t{y.L}, std::int64_t{y.T},
                               std::int64_t{y.R}, std::int64_t{y.B}}) {
        if (metin.size() > 1) metin += ',';
        metin += std::to_string(deger);
    }
    return metin + "]";
}

std::function<bool(WindowHandle)> yerlesimYukle(const System& s, WindowSystem& pencereler,
                                                std::string anahtar) {
    return [&s, &pencereler, anahtar = std::move(anahtar)](WindowHandle pencere) {
        return geriYukle(s, pencereler, anahtar, pencere);
    };
}

YerlesimIzleyici::YerlesimIzleyici(System& s, WindowSystem& pencereler, std::string anahtar,
                                   WindowHandle pencere)
    : s_(s), pencereler_(pencereler), anahtar_(std::move(anahtar)), pencere_(pencere) {}

void YerlesimIzleyici::ornekle() {
    if (!pencereler_.isWindow(pencere_) || pencereler_.isFullscreen(pencere_)) return;
    yerlesim y;
    if (!pencereler_.getWindowPlacement(pencere_, y) || y.ShowCmd == sw::ShowMinimized) return;
    std::string metin = yerlesimMetni(y);
    if (metin == sonYazilan_) return;
    // Remembered even when the write fails: it is tried again only after the placement changes.
    sonYazilan_ = std::move(metin);
    (void)s_.createFolders(veriKlasoru(s_));
    (void)s_.writeFile(yerlesimDosyasi(s_, anahtar_), sonYazilan_);
}

void yerlesimIzle(System& s, WindowSystem& pencereler, const std::string& anahtar,
                  WindowHandle pencere, std::stop_token dur) {
    YerlesimIzleyici izleyici(s, pencereler, anahtar, pencere);
    std::mutex m;
    std::condition_variable_any uyandir;
    std::unique_lock kilit(m);
    auto sonraki = std::chrono::steady_clock::now() + kAralik;
    while (!uyandir.wait_until(kilit, dur, sonraki, [] { return false; })) {
        if (dur.stop_requested()) return;
        izleyici.ornekle();
        sonraki = std::chrono::steady_clock::now() + kAralik;
    }
}

}  // namespace korvel
