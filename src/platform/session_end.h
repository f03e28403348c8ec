// The end of the session (log off, shut down) as the window system tells it to each window: it
// asks first (wm::QueryEndSession), then tells (wm::EndSession, wParam 1 when the session does
// end). The process may be ended as soon as the window has answered the second.
#pragma once

#include <cstdint>

namespace korvel::wm {
constexpr std::uint32_t QueryEndSession = 0x0011;
constexpr std::uint32_t EndSession = 0x0016;
}  // namespace korvel::wm
