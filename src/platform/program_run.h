// Running a program of this session to its end: its windows shown, its standard streams this
// process's, and how it ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace korvel {

// How a program that was waited for ended: its exit status, or the signal that ended it (POSIX;
// 0 when it exited by itself).
struct ProcessEnd {
    unsigned long status = 0;
    int signal = 0;
    bool operator==(const ProcessEnd&) const = default;
};

// Starts the program (by full path) with its arguments, each reaching it as it stands, and waits
// for it to end.
Result<ProcessEnd> runToEnd(std::string_view program, const std::vector<std::string>& args);

// Runs the program (by full path) with its arguments, its window hidden and its standard output
// collected, and gives that output once the program has exited with status 0. An error when it
// cannot start, exits otherwise, or has not ended within `timeoutMs` (it is then ended).
Result<std::string> runForOutput(std::string_view program, const std::vector<std::string>& args,
                                 int timeoutMs);

}  // namespace korvel
