// The launcher's host functions: open an application in its own process, install the suite,
// report the installation state.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "install/kurulum.h"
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
// long as the installation does; bound to run off the UI thread, telling `ilerleme` of each step.
nlohmann::json kurulumYap(System& s, const std::vector<std::string>& anahtarlar,
                          const KurulumIlerlemesi& ilerleme = {});

// The script that shows a step of the installation on the launcher's page: its function
// kurulumIlerlemesi(sira, toplam, ad), when the page has one.
std::string ilerlemeBetigi(const KurulumAdimi& adim);

// kvDurum: {"kurulu": bool, "surum": text, "klasor": install folder}, computed at every call.
nlohmann::json kurulumDurumu(const System& s);

// Binds kvUygulamaAc, kvKur and kvDurum, in this order. While kvKur works, each of its steps
// reaches the page through the window's task queue, before its answer.
void baslaticiIslevleriniBagla(WebView& w, System& s, std::string programYolu);

}  // namespace korvel
