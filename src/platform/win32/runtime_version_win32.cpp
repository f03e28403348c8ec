// The installed WebView2 runtime, asked through its loader library (found as the adapter finds
// it: the ordinary library search, then the embedded image), with the version query's rules.
#include "platform/platform.h"
#include "platform/runtime_version.h"
#include "platform/win32/webview2/webview2_runtime.h"

namespace korvel {

Result<std::string> installedRuntimeVersion() {
    // The runtime check is the first thing a process does on its UI thread, so this also
    // sets the thread up as a single-threaded COM apartment.
    win32::WebView2Runtime runtime;
    return GetInstalledVersion(runtime);
}

}  // namespace korvel
