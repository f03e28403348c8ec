// Building a Windows command line from a program and its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel::win32 {

// One argument written so that the C runtime's command-line parser (and
// CommandLineToArgvW) reads it back unchanged: quoted when it is empty or holds white
// space or a quote, with quotes and the backslashes before them escaped.
std::wstring quoteArgument(std::wstring_view argument);

// The whole command line: the program followed by its arguments, each quoted as needed.
std::wstring commandLine(std::wstring_view program, const std::vector<std::wstring>& arguments);

}  // namespace korvel::win32
