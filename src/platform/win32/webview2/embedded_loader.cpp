#include "platform/win32/webview2/embedded_loader.h"

#ifdef KORVEL_WEBVIEW2_LOADER_IMAGE
// The file named at build time, copied verbatim into the read-only data.
asm(".section .rdata,\"dr\"\n"
    ".balign 16\n"
    "korvel_webview2_loader_begin:\n"
    ".incbin \"" KORVEL_WEBVIEW2_LOADER_IMAGE
    "\"\n"
    "korvel_webview2_loader_end:\n"
    ".text\n");
extern "C" const char korvel_webview2_loader_begin[];
extern "C" const char korvel_webview2_loader_end[];
#endif

namespace korvel::win32 {

std::string_view embeddedLoaderImage() {
#ifdef KORVEL_WEBVIEW2_LOADER_IMAGE
    return std::string_view(
        korvel_webview2_loader_begin,
        static_cast<size_t>(korvel_webview2_loader_end - korvel_webview2_loader_begin));
#else
    return {};
#endif
}

}  // namespace korvel::win32
