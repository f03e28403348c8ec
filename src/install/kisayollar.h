// Shortcuts as installation describes them, and how this platform makes them: Windows, ".lnk"
// files written by the shell's link object; Linux, freedesktop desktop entries.
#pragma once

#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

struct Kisayol {
    std::string dosya;  // the shortcut file, named with kisayolUzantisi()
    std::string hedef;  // the program it starts; its folder is the working folder
    std::vector<std::string> argumanlar;
    std::string simge;  // icon file (".ico"); Linux shows the ".png" written beside it
    std::string aciklama;
    std::string kimlik;  // taskbar identity of the started program (Windows application id,
                         // Linux window class)
    bool kaldirmaEylemi = false;  // Linux: an action "Kaldır" that runs the target with --kaldir
    bool masaustunde = false;     // Linux: a launcher on the desktop (executable, trusted)
};

// ".lnk" on Windows, ".desktop" on Linux.
std::string kisayolUzantisi(const System& s);

// Makes the shortcuts in order, one file each; the first that cannot be written ends the work
// with its error. Windows: the working folder is the target's folder, the icon is icon 0 of
// the icon file. Linux: without a desktop folder the desktop copies are left out. The shortcut
// files left out, in order.
Result<std::vector<std::string>> kisayollariYap(System& s, const std::vector<Kisayol>& kisayollar);

}  // namespace korvel
