// How long the suite's installation and removal hold their caller on the Win32 platform layer
// under Wine, with the prefix's own shell and registry: the median of several `kur` and `kaldir`
// runs for a fresh temporary user, next to the same work done as it was before shortcuts and
// entries were written directly (the same file work, with the shortcuts and the entry left to
// the stand-in PowerShell in the prefix: two runs for an installation, one for a removal), and
// next to one bare copy of this executable, read and written as `kur` does (the baseline).
// Prints one line per measurement. The stand-in ends at once; a real PowerShell start costs
// far more, so the figures before are the least they were.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "domain/ayarlar.h"
#include "domain/katalog.h"
#include "domain/klasorler.h"
#include "install/kurulum.h"
#include "install/kurulum_adimlari.h"
#include "install/powershell.h"
#include "kutusuz_sistem.h"
#include "platform/varlik.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using korvel::System;

double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// ---- the work as it was done through PowerShell

std::string shortcutStatements(System& s, const std::string& link, const std::string& target,
                               const std::string& arguments, const std::string& icon,
                               const std::string& description) {
    using korvel::psDize;
    return "$k=$w.CreateShortcut(" + psDize(link) + ");$k.TargetPath=" + psDize(target) +
           ";$k.Arguments=" + psDize(arguments) + ";$k.IconLocation=" + psDize(icon + ",0") +
           ";$k.Description=" + psDize(description) +
           ";$k.WorkingDirectory=" + psDize(korvel::parentFolder(s.pathStyle(), target)) +
           ";$k.Save();";
}

const std::string entryKey = "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

bool installBefore(System& s, const std::vector<std::string>& keys) {
    using namespace korvel;
    const std::string folder = kurulumKlasoru(s), icons = yolBirlestir(s, {folder, "simge"});
    const std::string exe = yolBirlestir(s, {folder, "KORVEL.exe"}), start = baslatKlasoru(s);
    if (!s.createFolders(icons) || !programiKopyala(s, exe)) return false;
    for (std::string_view name : varlikAdlari()) {
        if (name.starts_with("simge/") && name.ends_with(".ico")) {
            simgeyiYaz(s, icons, name.substr(6));
        }
    }
    (void)s.createFolders(start);
    const std::string suiteIcon = yolBirlestir(s, {icons, "korvel.ico"});
    std::string command = "$w=New-Object -ComObject WScript.Shell;";
    for (const std::string& place : {start, masaustu(s)}) {
        command += shortcutStatements(s, yolBirlestir(s, {place, "KORVEL Masaüstü.lnk"}), exe, "",
                                      suiteIcon, "KORVEL ekosistem uygulamaları");
    }
    auto app = [&](const std::string& place, const uygulama& u) {
        command += shortcutStatements(s, yolBirlestir(s, {place, u.ad + ".lnk"}), exe,
                                      "--uygulama " + u.anahtar,
                                      yolBirlestir(s, {icons, u.anahtar + ".ico"}), u.aciklama);
    };
    for (const uygulama& u : uygulamalar) app(start, u);
    for (const std::string& key : keys) {
        if (const uygulama* u = bul(key)) app(masaustu(s), *u);
    }
    if (!ps(s, command)) return false;
    return ps(s, "$p='" + entryKey +
                     "KORVEL-Masaustu';New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p "
                     "DisplayName 'KORVEL Masaüstü';Set-ItemProperty $p DisplayVersion " +
                     psDize(std::string(surum)) +
                     ";Set-ItemProperty $p Publisher 'KORVEL';Set-ItemProperty $p DisplayIcon " +
                     psDize(suiteIcon) + ";Set-ItemProperty $p UninstallString " +
                     psDize("\"" + exe + "\" --kaldir") +
                     ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 "
                     "-Type DWord;")
        .ok();
}

bool removeBefore(System& s) {
    using namespace korvel;
    (void)s.removeFolderTree(baslatKlasoru(s));
    for (const uygulama& u : uygulamalar) {
        (void)s.removeFile(yolBirlestir(s, {masaustu(s), u.ad + ".lnk"}));
    }
    (void)s.removeFile(yolBirlestir(s, {masaustu(s), "KORVEL Masaüstü.lnk"}));
    const bool ran = ps(s, "Remove-Item '" + entryKey +
                               "KORVEL-Masaustu' -Recurse -Force -ErrorAction SilentlyContinue")
                         .ok();
    klasoruSonraSil(s, kurulumKlasoru(s));
    s.message("KORVEL Masaüstü", "KORVEL Masaüstü kaldırıldı.");
    return ran;
}

}  // namespace

int main() {
    const fs::path user =
        fs::temp_directory_path() / ("korvel-bench-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(user / "Desktop");
    SetEnvironmentVariableW(L"USERPROFILE", user.c_str());
    SetEnvironmentVariableW(L"LOCALAPPDATA", (user / "Local").c_str());
    SetEnvironmentVariableW(L"APPDATA", (user / "Roaming").c_str());
    SetEnvironmentVariableW(L"KORVEL_PS_RECORD", (user / "powershell-runs").c_str());
    korvel::test::KutusuzSistem s;

    const std::string self = s.executablePath().value();
    const std::string copy = (user / "kopya.exe").string();
    const std::vector<std::string> keys{"dorun", "kesat"};
    const int runs = 7;
    bool failed = false;
    auto nothing = [] {};
    auto fresh = [&] { fs::remove_all(user / "Local" / "Programs"); };

    const double copied = medianMs(runs, nothing, [&] {
        korvel::Result<std::string> bytes = s.readFile(self);
        failed |= !bytes || !s.writeFileWithMode(copy, *bytes, 0755);
    });
    const double installedBefore =
        medianMs(runs, fresh, [&] { failed |= !installBefore(s, keys); });
    const double installed = medianMs(runs, fresh, [&] { failed |= !korvel::kur(s, keys); });
    auto installFirst = [&] { failed |= !korvel::kur(s, keys); };
    const double removedBefore = medianMs(runs, installFirst, [&] { failed |= !removeBefore(s); });
    const double removed = medianMs(runs, installFirst, [&] { korvel::kaldir(s); });

    std::printf("copy of the executable (%llu bytes): median %.1f ms of %d\n",
                static_cast<unsigned long long>(fs::file_size(self)), copied, runs);
    std::printf("install before (PowerShell stand-in): median %.1f ms of %d\n", installedBefore,
                runs);
    std::printf("install (kur): median %.1f ms of %d\n", installed, runs);
    std::printf("removal before (PowerShell stand-in): median %.1f ms of %d\n", removedBefore,
                runs);
    std::printf("removal (kaldir): median %.1f ms of %d\n", removed, runs);
    fs::remove_all(user);
    return failed ? 1 : 0;
}
