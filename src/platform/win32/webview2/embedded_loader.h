// The loader library image that the build may embed (CMake option KORVEL_WEBVIEW2_LOADER).
#pragma once

#include <string_view>

namespace korvel::win32 {

// The embedded image; empty when the build embeds none.
std::string_view embeddedLoaderImage();

}  // namespace korvel::win32
