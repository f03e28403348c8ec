// The taskbar identity of each kind of process: the id that its windows and its shortcuts share,
// and what opens the same application again from a window pinned while it runs. Once installed,
// that is the installed program and the icon file its shortcuts name; before, the running
// program with its own icon.
#pragma once

#include <string>

#include "domain/katalog.h"
#include "platform/system.h"

namespace korvel {

// The ids: the suite's launcher, a web application opened by the suite, an edition.
std::string suitKimligi();
std::string uygulamaKimligi(const uygulama& u);
std::string tekilKimligi(const uygulama& u);

TaskbarIdentity baslaticiGorevKimligi(const System& s);
// Opened by the suite: its program with "--uygulama" and the key, under the catalogue name.
TaskbarIdentity uygulamaGorevKimligi(const System& s, const uygulama& u);
// An edition: its own program under its display name.
TaskbarIdentity tekilGorevKimligi(const System& s, const uygulama& u);

}  // namespace korvel
