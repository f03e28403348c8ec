// Shortcut files and the taskbar identity they carry, through the shell's own link object.
#pragma once

#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel::win32 {

// Writes the shortcut file at `path` (replacing one that is there) with IShellLinkW, its
// application id in the link's property store, and IPersistFile. Every text is Unicode
// throughout. A failure names its step and gives the system's message.
Result<void> writeShellLink(std::string_view path, const ShellLink& link);

}  // namespace korvel::win32
