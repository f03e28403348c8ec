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

// The command line of the command interpreter for "/C" and a command. The interpreter does not
// parse its line like the C runtime: after "/C" it drops a leading quote and the last quote and
// runs the rest as written, so the command is enclosed in one pair of quotes and left as it is.
std::wstring interpreterCommandLine(std::wstring_view interpreter, std::wstring_view command);

}  // namespace korvel::win32
