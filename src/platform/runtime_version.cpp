/*
 * Asks the browser runtime for its version text and compares its leading number with 99.
 */
#include "platform/runtime_version.h"

#include "platform/host_log.h"

namespace korvel {

Result<std::string> GetInstalledVersion(BrowserRuntime& runtime) {
    auto answer = runtime.availableBrowserVersion();
    if (!answer) return answer.error();
    if (answer->status == 0) return answer->text;
    // A status whose low 16 bits equal 2 gives an empty version and no error; any other nonzero
    // status is an unavailable error carrying the status in hexadecimal.
    if ((answer->status & 0xFFFFu) == 2) return std::string();
    return fail(ErrorKind::unavailable,
                "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x" +
                    hexUpper(answer->status));
}

bool majorVersionAbove99(std::string_view version) {
    unsigned major = 0;
    for (char c : version) {
        if (c < '0' || c > '9') break;
        major = major * 10 + static_cast<unsigned>(c - '0');
        // Returns as soon as the number passes 99, so long digit runs cannot overflow: "120.0" is
        // true at its third digit, "99.1" is false.
        if (major > 99) return true;
    }
    return false;
}

bool calismaZamaniYeniMi(BrowserRuntime& runtime) {
    auto version = GetInstalledVersion(runtime);
    return version && majorVersionAbove99(*version);
}

}  // namespace korvel
