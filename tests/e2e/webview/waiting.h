// What the display tests share besides the server: a command's output and waiting for a condition.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace korvel::e2e {

// Everything the command wrote to its standard output, as it stands.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// True once the condition holds, asked every 50 ms; false when `limit` passed first.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

}  // namespace korvel::e2e
