// Removing a folder after this process has ended, on Windows: Windows does not delete a program
// while it runs, and the folder may be the one this program runs from.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace korvel::win32 {

// Starts a remover: a copy of this program in a folder of its own under the user's temporary
// folder, hidden, handed a handle to this process. It waits for this process to end, then
// removes the folder with everything in it (links removed, never followed), trying again for a
// minute while a file in it is held by another program, and finally has its own temporary
// folder removed. Refuses a path that is not absolute or names a root.
//
// Every program that holds this function serves as such a remover when started as one: the role
// is taken while the program's static objects are made, before main, so none of the copy's own
// start-up (the product's, a test runner's) runs.
Result<void> removeFolderAfterExit(std::string_view folder);

}  // namespace korvel::win32
