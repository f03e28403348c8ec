/*
 * Quotes Windows command-line arguments so the runtime parser reads them back unchanged, and joins
 * them into whole command lines: one for a program with its arguments, and one for the command
 * interpreter with a command.
 */
#include "platform/win32/command_line.h"

namespace korvel::win32 {

std::wstring quoteArgument(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless they come before a quote.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // The closing quote must not be escaped by trailing backslashes.
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::wstring commandLine(std::wstring_view program, const std::vector<std::wstring>& arguments) {
    std::wstring line = quoteArgument(program);
    for (const std::wstring& argument : arguments) {
        line.push_back(L' ');
        line += quoteArgument(argument);
    }
    return line;
}

std::wstring interpreterCommandLine(std::wstring_view interpreter, std::wstring_view command) {
    return quoteArgument(interpreter) + L" /C \"" + std::wstring(command) + L"\"";
}

}  // namespace korvel::win32
