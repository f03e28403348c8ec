// Removing a folder tree on Windows without ever following a link.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace korvel::win32 {

// Removes the folder with everything in it. A reparse point (a junction, a symbolic link to a
// folder or a file, a mount point), inside the tree or the path itself, is removed as such; what
// it points to is never touched. Read-only files are removed too. The walk goes on past an
// entry that cannot be removed and then reports the first such failure, with the system's
// message. A path that is not there is notFound.
Result<void> removeTree(std::string_view path);

}  // namespace korvel::win32
