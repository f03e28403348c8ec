// An edition that starts when the user logs on, with the option that keeps it running (see
// startup/surekli.h). Windows: a value "KORVEL-" + key under HKCU's Run key, set and deleted by
// PowerShell's registry provider. Linux: an XDG autostart entry named like the edition.
#pragma once

#include <string>

#include "domain/katalog.h"
#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// "HKCU:\Software\Microsoft\Windows\CurrentVersion\Run", and the value's name there.
std::string acilisAnahtari();
std::string acilisDegeriAdi(const uygulama& u);

// Linux: the autostart entry of the edition (XDG config home, else ~/.config, "autostart").
std::string acilisGirdisi(const System& s, const uygulama& u);

// Sets the edition to start at log-on as `program` with the option --surekli.
Result<void> acilistaBaslat(System& s, const uygulama& u, const std::string& program);

// Unsets it; one that is not set is no error.
Result<void> acilistaBaslatma(System& s, const uygulama& u);

// Whether it is set.
bool acilistaBasliyor(System& s, const uygulama& u);

}  // namespace korvel
