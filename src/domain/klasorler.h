// The per-user folders in which the system installs itself and keeps its data. Windows builds
// follow the Windows profile layout; Linux builds put the same structure under the XDG folders
// (data home, its applications folder, the user's desktop and documents folders).
#pragma once

#include <string>
#include <string_view>

#include "domain/katalog.h"
#include "platform/system.h"

namespace korvel {

// Windows: LOCALAPPDATA, else home\AppData\Local. Linux: the XDG data home.
std::string yerel(const System& s);
// yerel()\Programs\KORVEL: install folder of the full shell.
std::string kurulumKlasoru(const System& s);
// yerel()\KORVEL\Veri: data folder.
std::string veriKlasoru(const System& s);
// Windows: the Start menu's Programs folder as the system names it, joined with KORVEL; when
// the system cannot say, APPDATA\Microsoft\Windows\Start Menu\Programs\KORVEL. Linux: <data
// home>/applications/KORVEL.
std::string baslatKlasoru(const System& s);
// Windows: the desktop as the system names it; when the system cannot say, home\Desktop when
// it is a folder, else home\OneDrive\Desktop. Linux: the XDG desktop folder.
std::string masaustu(const System& s);
// The user's documents folder (exports go to its folder "KORVEL").
std::string belgelerKlasoru(const System& s);
// yerel()\Programs\KORVEL-<key>: install folder of a single-application edition.
std::string tekilKlasor(const System& s, const uygulama& u);
// The key without "-", upper-cased, with ".exe": program file name of an edition ("LMS.exe").
std::string tekilDosya(const uygulama& u);

// Joins with this platform's rules.
std::string yolBirlestir(const System& s, std::initializer_list<std::string_view> parcalar);

bool dirVar(const System& s, std::string_view yol);
bool fileVar(const System& s, std::string_view yol);

// The running executable's folder equals `klasor` ignoring letter case.
bool calisanKlasorMu(const System& s, std::string_view klasor);
// The running executable lies in kurulumKlasoru() (letter case ignored); false when its path
// cannot be found.
bool kuruluMu(const System& s);

}  // namespace korvel
