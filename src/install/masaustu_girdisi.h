// A freedesktop desktop entry: the Linux form of a shortcut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "install/kisayollar.h"

namespace korvel {

// The text of the entry: Type, Name (the file's name without ".desktop"), Comment, Exec, Path,
// Icon (the ".png" beside the icon file), StartupWMClass and, when asked for, the action
// "Kaldır". A program whose path holds "%" is started through /usr/bin/env, as GLib otherwise
// refuses the entry.
std::string masaustuGirdisi(const Kisayol& k);

// The value of an Exec key: each element quoted as the Desktop Entry rules ask, then written as
// a string value, with "%" doubled so that nothing reads as a field code.
std::string execDegeri(const std::vector<std::string>& komut);

}  // namespace korvel
