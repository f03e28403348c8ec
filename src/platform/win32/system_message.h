// The system's own text for an error code (FormatMessageW), for log lines and errors.
#pragma once

#include <string>

namespace korvel::win32 {

// The message text of a Win32 error code or an HRESULT, without the trailing line break;
// "error 0x........" when the system has no text for it.
std::string systemMessage(unsigned long code);

}  // namespace korvel::win32
