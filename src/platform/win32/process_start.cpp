/*
 * Builds a Windows command line from UTF-8 parts and starts the process through one shared start
 * function. startProcess quotes a program and its arguments, and startCommand builds an
 * interpreter line. Both hand the line to start, which applies the window, foreground and wait
 * options and turns failures into errors. Every handle CreateProcessW returns is closed on every
 * path before start returns.
 */
#include "platform/win32/process_start.h"

#include <windows.h>

#include "platform/win32/command_line.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

// The one place that starts a process.
// An empty working folder keeps this process's own.
Result<unsigned long> start(std::string_view program, std::wstring line,
                            const StartOptions& options, std::string_view workingFolder = {}) {
    std::optional<std::wstring> folder;
    if (!workingFolder.empty()) {
        folder = utf16(workingFolder);
        if (!folder) return fail(ErrorKind::invalid, "the working folder holds a NUL character");
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With a null environment pointer the child inherits this process's environment.
    DWORD flags = CREATE_UNICODE_ENVIRONMENT;
    if (options.hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        // CREATE_NO_WINDOW keeps a console program from getting a console; SW_HIDE hides the first
        // window of a GUI program.
        flags |= CREATE_NO_WINDOW;
    }
    // The process is created suspended so that the foreground right is granted before the program
    // runs.
    if (options.inFront) flags |= CREATE_SUSPENDED;
    PROCESS_INFORMATION process{};
    // A null application name makes CreateProcessW take the program from the line's first token
    // and search for it. The line buffer must be writable, which the std::wstring passed by value
    // gives.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, options.inheritHandles, flags,
                        nullptr, folder ? folder->c_str() : nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        const ErrorKind kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                                   ? ErrorKind::notFound
                                   : ErrorKind::io;
        return fail(kind, std::string(program) + ": " + systemMessage(error));
    }
    if (options.inFront) {
        // Refused when this process has no right to pass on; the program then starts as any.
        AllowSetForegroundWindow(process.dwProcessId);
        // On failure ResumeThread returns -1 as a DWORD. The suspended process would never run, so
        // it is ended rather than left behind.
        if (ResumeThread(process.hThread) == static_cast<DWORD>(-1)) {
            const DWORD error = GetLastError();
            TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            return fail(ErrorKind::io, std::string(program) + ": " + systemMessage(error));
        }
    }
    // The thread handle is not needed past this point.
    CloseHandle(process.hThread);
    DWORD status = 0;
    if (options.wait) {
        // Waits with no time limit.
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &status)) {
            DWORD error = GetLastError();
            CloseHandle(process.hProcess);
            return fail(ErrorKind::io, std::string(program) + ": " + systemMessage(error));
        }
    }
    CloseHandle(process.hProcess);
    // Without waiting, status keeps its initial 0.
    return static_cast<unsigned long>(status);
}

}  // namespace

Result<unsigned long> startProcess(std::string_view program, const std::vector<std::string>& args,
                                   const StartOptions& options, std::string_view workingFolder) {
    std::optional<std::wstring> wideProgram = utf16(program);
    if (!wideProgram) return fail(ErrorKind::invalid, "the program name holds a NUL character");
    std::vector<std::wstring> wideArgs;
    for (const std::string& arg : args) {
        std::optional<std::wstring> wide = utf16(arg);
        if (!wide) return fail(ErrorKind::invalid, "an argument holds a NUL character");
        wideArgs.push_back(std::move(*wide));
    }
    return start(program, commandLine(*wideProgram, wideArgs), options, workingFolder);
}

Result<unsigned long> startCommand(std::string_view interpreter, std::string_view command,
                                   const StartOptions& options, std::string_view workingFolder) {
    std::optional<std::wstring> wideInterpreter = utf16(interpreter);
    std::optional<std::wstring> wideCommand = utf16(command);
    if (!wideInterpreter || !wideCommand)
        return fail(ErrorKind::invalid, "the command holds a NUL character");
    return start(interpreter, interpreterCommandLine(*wideInterpreter, *wideCommand), options,
                 workingFolder);
}

}  // namespace korvel::win32
