// The real platform of this build (gtk/ on Linux, win32/ on Windows).
#pragma once

#include <memory>
#include <string>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// The operating-system services of this process. Called first thing in main with the process's
// own arguments (the Linux build initialises the toolkit here).
std::unique_ptr<System> makeSystem(int argc, char** argv);

// The version of the browser runtime available to this process: Linux, the WebKitGTK the
// executable is linked with; Windows, the installed WebView2 runtime. An error or an empty text
// means that none is available.
Result<std::string> installedRuntimeVersion();

}  // namespace korvel
