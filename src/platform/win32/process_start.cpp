#include "platform/win32/process_start.h"

#include <windows.h>

#include "platform/win32/command_line.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {

Result<unsigned long> startProcess(std::string_view program, const std::vector<std::string>& args,
                                   StartOptions options) {
    std::optional<std::wstring> wideProgram = utf16(program);
    if (!wideProgram) return fail("the program name holds a NUL character");
    std::vector<std::wstring> wideArgs;
    for (const std::string& arg : args) {
        std::optional<std::wstring> wide = utf16(arg);
        if (!wide) return fail("an argument holds a NUL character");
        wideArgs.push_back(std::move(*wide));
    }
    std::wstring line = commandLine(*wideProgram, wideArgs);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    DWORD flags = CREATE_UNICODE_ENVIRONMENT;
    if (options.hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        flags |= CREATE_NO_WINDOW;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &process)) {
        return fail(std::string(program) + ": " + systemMessage(GetLastError()));
    }
    CloseHandle(process.hThread);
    DWORD status = 0;
    if (options.wait) {
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &status)) {
            DWORD error = GetLastError();
            CloseHandle(process.hProcess);
            return fail(std::string(program) + ": " + systemMessage(error));
        }
    }
    CloseHandle(process.hProcess);
    return static_cast<unsigned long>(status);
}

}  // namespace korvel::win32
