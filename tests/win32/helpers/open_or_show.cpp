// Test helper: does what the product does on an outside link (`open <address>`) or after an
// export (`show <file>`), through the platform's own System, then ends: 0 when the system says it
// started the program for it, 1 when not, 2 when asked for something else.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/win32/utf16.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::string what = korvel::win32::utf8(argv[1]);
    const std::string target = korvel::win32::utf8(argv[2]);
    std::unique_ptr<korvel::System> system = korvel::makeSystem(0, nullptr);
    if (what == "open") return system->openAddress(target) ? 0 : 1;
    if (what == "show") return system->showFile(target) ? 0 : 1;
    return 2;
}
