/*
 * Runs a program either to its end or to collect its standard output. runForOutput gives the child
 * the write end of an anonymous pipe. It then polls: it drains the pipe and waits up to 20 ms for
 * the process, over and over, until the process ends or the time runs out.
 */
#include <windows.h>

#include "platform/program_run.h"
#include "platform/win32/command_line.h"
#include "platform/win32/process_start.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel {
namespace {

// Reads what the pipe holds now, without waiting for more.
void drain(HANDLE pipe, std::string& output) {
    DWORD available = 0;
    // PeekNamedPipe reports the bytes waiting, and ReadFile is asked for no more than that, so the
    // read does not block.
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char buffer[4096];
        DWORD read = 0;
        if (!ReadFile(pipe, buffer, std::min<DWORD>(available, sizeof buffer), &read, nullptr) ||
            read == 0) {
            return;
        }
        output.append(buffer, read);
    }
}

}  // namespace

Result<ProcessEnd> runToEnd(std::string_view program, const std::vector<std::string>& args) {
    Result<unsigned long> status =
        win32::startProcess(program, args, win32::StartOptions{.hidden = false, .wait = true});
    if (!status) return status.error();
    return ProcessEnd{*status, 0};
}

Result<std::string> runForOutput(std::string_view program, const std::vector<std::string>& args,
                                 int timeoutMs) {
    const std::optional<std::wstring> wideProgram = win32::utf16(program);
    std::vector<std::wstring> wideArgs;
    for (const std::string& arg : args) wideArgs.push_back(win32::utf16OrEmpty(arg));
    if (!wideProgram) return fail(ErrorKind::invalid, "the program name holds a NUL character");
    std::wstring line = win32::commandLine(*wideProgram, wideArgs);

    // Both pipe ends are made inheritable here, and then the read end's flag is cleared, so only
    // the write end reaches the child.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        return fail(ErrorKind::io,
                    std::string(program) + ": " + win32::systemMessage(GetLastError()));
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = writeEnd;
    // Standard error and input are passed through from this process; only standard output is
    // captured.
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    // TRUE lets the pipe's write end reach the child. The program is given as the application
    // name, so CreateProcessW does no search for it.
    const BOOL started = CreateProcessW(wideProgram->c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr,
                                        nullptr, &startup, &process);
    // Saved at once, since the CloseHandle below may change the last error.
    const DWORD startError = GetLastError();
    // This process's copy of the write end is closed so that only the child holds it.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return fail(ErrorKind::io, std::string(program) + ": " + win32::systemMessage(startError));
    }
    CloseHandle(process.hThread);

    std::string output;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    DWORD waited = WAIT_TIMEOUT;
    // Draining while waiting keeps a child that writes more than the pipe holds from blocking
    // forever on a full pipe.
    while (waited == WAIT_TIMEOUT && GetTickCount64() < deadline) {
        drain(readEnd, output);
        waited = WaitForSingleObject(process.hProcess, 20);
    }
    // One last drain after the end picks up what was written just before exit.
    drain(readEnd, output);
    CloseHandle(readEnd);
    DWORD status = 1;
    // On timeout the child is ended and waited for, and its output is dropped.
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        return fail(ErrorKind::io, std::string(program) + " " + std::to_string(timeoutMs / 1000) +
                                       " saniyede bitmedi");
    }
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    // A nonzero exit status is a failure even when output was collected.
    if (status != 0) return fail(ErrorKind::io, std::string(program) + " başarısız bitti");
    return output;
}

}  // namespace korvel
