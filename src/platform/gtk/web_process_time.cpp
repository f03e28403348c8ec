#include "platform/gtk/web_process_time.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace korvel::gtk {
namespace {

// The name the kernel keeps of WebKitWebProcess (cut to 15 characters).
constexpr std::string_view kWebProcessName = "WebKitWebProces";

}  // namespace

std::optional<std::chrono::milliseconds> webProcessesProcessorTime() {
    DIR* proc = opendir("/proc");
    if (!proc) return std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const pid_t self = getpid();
    unsigned long long ticks = 0;
    while (const dirent* entry = readdir(proc)) {
        if (std::atoi(entry->d_name) <= 0) continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;  // gone meanwhile
        // "pid (name) state ppid ... utime stime ...": the name may hold spaces and brackets
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        if (std::string_view(line).substr(open + 1, close - open - 1) != kWebProcessName) continue;
        std::istringstream fields(line.substr(close + 2));
        std::string state;
        long parent = 0;
        std::string skipped;
        unsigned long long user = 0;
        unsigned long long system = 0;
        fields >> state >> parent;
        // pgrp session tty_nr tpgid flags minflt cminflt majflt cmajflt, then utime stime
        for (int i = 0; i < 9; ++i) fields >> skipped;
        if (!(fields >> user >> system) || parent != self) continue;
        ticks += user + system;
    }
    closedir(proc);
    if (ticksPerSecond <= 0) return std::nullopt;
    return std::chrono::milliseconds(static_cast<long long>(ticks * 1000 / ticksPerSecond));
}

}  // namespace korvel::gtk
