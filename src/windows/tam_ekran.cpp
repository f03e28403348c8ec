#include "windows/tam_ekran.h"

namespace korvel {

std::atomic<bool> tamEkranda{false};

namespace {

// What the window had before it went fullscreen. Touched only by the UI thread.
std::intptr_t eskiStil = 0;
yerlesim eskiYerlesim;
// An empty placement would hide the window on the way back; without one the window keeps the
// monitor's rectangle and only gets its frame back.
bool yerlesimSaklandi = false;

constexpr std::intptr_t kCerceveBitleri = ws::Caption | ws::SysMenu | ws::ThickFrame |
                                          ws::MinimizeBox | ws::MaximizeBox;  // 0x00CF0000
constexpr std::uint32_t kGirisBayraklari =
    swp::NoZOrder | swp::FrameChanged | swp::NoOwnerZOrder;  // 0x0224
constexpr std::uint32_t kCikisBayraklari = kGirisBayraklari | swp::NoSize | swp::NoMove;  // 0x0227

bool gir(WindowSystem& pencereler, WindowHandle pencere) {
    eskiStil = pencereler.getWindowStyle(pencere);
    eskiYerlesim = yerlesim{};
    yerlesimSaklandi = pencereler.getWindowPlacement(pencere, eskiYerlesim);
    const MonitorHandle ekran = pencereler.monitorFromWindow(pencere, monitorflag::DefaultToNearest);
    monitor bilgi;
    if (!pencereler.getMonitorInfo(ekran, bilgi)) return false;
    pencereler.setWindowStyle(pencere, eskiStil & ~kCerceveBitleri);
    pencereler.setWindowPos(pencere, kNoWindow, bilgi.ML, bilgi.MT, bilgi.MR - bilgi.ML,
                            bilgi.MB - bilgi.MT, kGirisBayraklari);
    tamEkranda = true;
    return true;
}

bool cik(WindowSystem& pencereler, WindowHandle pencere) {
    pencereler.setWindowStyle(pencere, eskiStil);
    if (yerlesimSaklandi) pencereler.setWindowPlacement(pencere, eskiYerlesim);
    pencereler.setWindowPos(pencere, kNoWindow, 0, 0, 0, 0, kCikisBayraklari);
    tamEkranda = false;
    return false;
}

}  // namespace

bool tamEkranDegistir(WindowSystem& pencereler, WindowHandle pencere) {
    return tamEkranda ? cik(pencereler, pencere) : gir(pencereler, pencere);
}

}  // namespace korvel
