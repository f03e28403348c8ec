// Removing a folder tree on POSIX systems without ever following a link.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace korvel::posix {

// Removes the folder with everything in it. A symbolic link, inside the tree or the path itself,
// is removed as a link; what it points to is never touched. The walk goes on past an entry that
// cannot be removed and then reports the first such failure.
Result<void> removeTree(std::string_view path);

}  // namespace korvel::posix
