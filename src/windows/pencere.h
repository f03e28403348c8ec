// The one function that opens a window of the system: web applications, the launcher and the
// local programs all get their window from `pencere`.
#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include "platform/browser.h"
#include "platform/system.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {

// What a window is made with: the OS services, the window system and the browser runtime.
struct PencereOrtami {
    System& sistem;
    WindowSystem& pencereler;
    BrowserRuntime& tarayici;
};

// Called once with the new window after its own functions and shell script are in place and
// before any navigation: binds more functions and sets the page. Must not run the message loop.
using AcilisKancasi = std::function<void(WebView& w, WindowHandle pencere)>;

// Work beside the window on a thread of its own, started with the placement watcher once the
// window is set up. `dur` is raised when the message loop has ended; the host lives until the
// task has returned, so it may queue work with Dispatch until then.
using ArkaPlanGorevi = std::function<void(WebView& w, WindowHandle pencere, std::stop_token dur)>;

// The host options of every window for a key, a title and a size.
HostOptions pencereSecenekleri(const PencereOrtami& o, const std::string& anahtar,
                               const std::string& baslik, int genislik, int yukseklik,
                               bool buyutulmus);

// Opens the window, navigates to `adres` unless it is empty, and runs the message loop until the
// window has closed. When the window cannot be made the user is told so. UI thread.
// `ayarla`, when given, changes the host options before the window is made.
void pencere(PencereOrtami o, const std::string& anahtar, const std::string& adres,
             const std::string& baslik, int genislik, int yukseklik, bool buyutulmus,
             const AcilisKancasi& kanca = {}, const ArkaPlanGorevi& arkaPlan = {},
             const std::function<void(HostOptions&)>& ayarla = {});

}  // namespace korvel
