/*
 * Writes each log line to standard error behind a local "YYYY/MM/DD HH:MM:SS " prefix, adding a
 * missing newline. It flushes every line, so fatal's immediate exit loses nothing. It also formats
 * hexadecimal strings.
 */
#include "platform/host_log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korvel {

namespace {

std::string localTimePrefix() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifdef _WIN32
    // Windows' localtime_s takes its arguments in the reverse order of POSIX localtime_r.
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S ", &parts);
    return text;
}

}  // namespace

void logLine(std::string_view text) {
    std::string line = localTimePrefix();
    line.append(text);
    if (line.empty() || line.back() != '\n') line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void fatal(std::string_view text) {
    logLine(text);
    // _Exit runs no atexit handlers and flushes no streams, so logLine's own flush is what keeps
    // the line.
    std::_Exit(1);
}

std::string hex08(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

std::string hexUpper(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace korvel
