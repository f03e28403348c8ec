// The processor time of the web processes this program started.
#pragma once

#include <chrono>
#include <optional>

namespace korvel::gtk {

// User and system time of every WebKit web process whose parent is this process, added up; none
// when /proc cannot be read. The engine names no process of a view, and a window of this program
// has one view, so the sum is that view's.
std::optional<std::chrono::milliseconds> webProcessesProcessorTime();

}  // namespace korvel::gtk
