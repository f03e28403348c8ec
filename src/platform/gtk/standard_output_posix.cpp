/*
 * Writes text and a newline to standard output, flushing at once.
 */
#include <cstdio>

#include "platform/standard_output.h"

namespace korvel {

void printLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace korvel
