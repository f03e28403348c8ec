/*
 * Builds the process's platform in a fixed order, the browser runtime last because it is made from
 * the window system.
 */
#include "platform/platform.h"

namespace korvel {

Platform makePlatform(int argc, char** argv, std::string_view iconName) {
    Platform platform;
    platform.system = makeSystem(argc, argv);
    platform.windows = makeWindowSystem(iconName);
    platform.browsers = makeBrowserRuntime(*platform.windows);
    return platform;
}

}  // namespace korvel
