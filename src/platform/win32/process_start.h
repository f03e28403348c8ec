// Starting programs on Windows with CreateProcessW.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace korvel::win32 {

struct StartOptions {
    bool hidden = false;          // no window, no console (SW_HIDE and CREATE_NO_WINDOW)
    bool wait = false;            // wait for the program to end and give its exit status
    bool inheritHandles = false;  // the program gets this process's inheritable handles
    // The program may take the foreground from this process, so that its first window comes in
    // front (this process passes on its right before the program runs).
    bool inFront = false;
};

// Starts a program with its arguments; each argument reaches the program's C runtime
// exactly as given (see command_line.h). A program named without a folder is found by
// the system's ordinary search. An empty working folder keeps this process's own. Gives the exit
// status when waiting, else 0.
Result<unsigned long> startProcess(std::string_view program, const std::vector<std::string>& args,
                                   const StartOptions& options = {},
                                   std::string_view workingFolder = {});

// Starts the command interpreter (its full path) with "/C" and a command that the interpreter
// reads exactly as given (see interpreterCommandLine), in the given working folder.
Result<unsigned long> startCommand(std::string_view interpreter, std::string_view command,
                                   const StartOptions& options, std::string_view workingFolder);

}  // namespace korvel::win32
