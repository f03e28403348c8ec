// On Linux the browser runtime is the WebKitGTK library the executable is linked with.
#include <webkit2/webkit2.h>

#include "platform/platform.h"

namespace korvel {

Result<std::string> installedRuntimeVersion() {
    return std::to_string(webkit_get_major_version()) + "." +
           std::to_string(webkit_get_minor_version()) + "." +
           std::to_string(webkit_get_micro_version());
}

}  // namespace korvel
