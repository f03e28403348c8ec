// The full path of this process's executable.
#pragma once

#include <string>

namespace korvel::win32 {

// "" when the system cannot say.
std::wstring runningProgram();

}  // namespace korvel::win32
