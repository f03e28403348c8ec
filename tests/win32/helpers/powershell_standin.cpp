// Test helper put where Windows keeps PowerShell. Each run appends one record to the file named
// by KORVEL_PS_RECORD: "hidden=<0|1> console=<0|1>\n" (whether it was started with its window
// hidden, and whether it got a console window), then each argument as UTF-8 followed by a NUL,
// then "\x1e". It ends with the exit status at the run's place in the comma-separated list
// KORVEL_PS_EXIT (0 when the list is shorter): a caller that reports it has waited for the end.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

static std::string utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return narrow;  // keeps the closing NUL as the separator
}

static int runsSoFar(const wchar_t* path) {
    int runs = 0;
    if (FILE* file = _wfopen(path, L"rb")) {
        for (int c; (c = std::fgetc(file)) != EOF;) runs += c == 0x1e;
        std::fclose(file);
    }
    return runs;
}

static int exitStatus(int run) {
    const wchar_t* list = _wgetenv(L"KORVEL_PS_EXIT");
    for (int i = 0; list != nullptr && *list != L'\0'; ++i) {
        wchar_t* end = nullptr;
        long status = std::wcstol(list, &end, 10);
        if (i == run) return static_cast<int>(status);
        list = *end == L',' ? end + 1 : end;
    }
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const bool hidden =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 && startup.wShowWindow == SW_HIDE;
    const bool console = GetConsoleWindow() != nullptr;

    const wchar_t* path = _wgetenv(L"KORVEL_PS_RECORD");
    if (path == nullptr) return 2;
    const int run = runsSoFar(path);
    if (FILE* file = _wfopen(path, L"ab")) {
        std::fprintf(file, "hidden=%d console=%d\n", hidden ? 1 : 0, console ? 1 : 0);
        for (int i = 1; i < argc; ++i) {
            std::string arg = utf8(argv[i]);
            std::fwrite(arg.data(), 1, arg.size(), file);
        }
        std::fputc(0x1e, file);
        std::fclose(file);
    }
    return exitStatus(run);
}
