// The launcher's host functions: open an application in its own process, install the suite,
// report the installation state.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/system.h"
#include "webview/webview.h"

namespace korvel {

// The suite's installed executable: "KORVEL.exe" in the install folder.
std::string kuruluProgram(const System& s);

// The suite counts as installed when the running executable lies in the install folder or the
// installed executable exists as a file.
bool suitKurulu(const System& s);

// kvUygulamaAc: starts the program with "--uygulama" and the key of a web application of the
// catalogue (exact match) and does not wait for it. The program is the installed executable when
// the suite is installed, else `programYolu` (the launcher's own; empty: nothing to start).
// Unknown keys and failures to start do nothing.
void uygulamaAc(System& s, const std::string& programYolu, const std::string& anahtar);

// kvKur: installs the suite with desktop shortcuts for `anahtarlar`; {"ok": true, "mesaj":
// "Kuruldu: " + the installed executable}, or {"ok": false, "mesaj": the error's text}. Runs for as
// long as the installation does; bound to run off the UI thread.
nlohmann::json kurulumYap(System& s, const std::vector<std::string>& anahtarlar);

// kvDurum: {"kurulu": bool, "surum": text, "klasor": install folder}, computed at every call.
nlohmann::json kurulumDurumu(const System& s);

// Binds kvUygulamaAc, kvKur and kvDurum, in this order.
void baslaticiIslevleriniBagla(WebView& w, System& s, std::string programYolu);

}  // namespace korvel
