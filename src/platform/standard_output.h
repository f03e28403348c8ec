// One line for whoever started the program from a command line.
#pragma once

#include <string_view>

namespace korvel {

// Writes the UTF-8 text and a line break to the standard output (on Windows, where a window
// program has none of its own, to the console of the program that started it when there is one).
void printLine(std::string_view text);

}  // namespace korvel
