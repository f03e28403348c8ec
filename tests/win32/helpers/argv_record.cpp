// Test helper: writes the arguments it was started with, as its C runtime parsed them, to
// the file named by KORVEL_ARGV_RECORD (UTF-8, each argument followed by a NUL), and its own
// full path and a line end to the file named by KORVEL_ARGV_WHERE (copies of it stand in for
// several programs); then ends with the exit status given in KORVEL_ARGV_EXIT (0 when unset).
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

int wmain(int argc, wchar_t** argv) {
    if (const wchar_t* path = _wgetenv(L"KORVEL_ARGV_RECORD")) {
        if (FILE* file = _wfopen(path, L"wb")) {
            for (int i = 1; i < argc; ++i) {
                std::string arg = utf8(argv[i]);
                std::fwrite(arg.data(), 1, arg.size(), file);
            }
            std::fclose(file);
        }
    }
    if (const wchar_t* path = _wgetenv(L"KORVEL_ARGV_WHERE")) {
        wchar_t self[MAX_PATH];
        DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            if (FILE* file = _wfopen(path, L"wb")) {
                std::string where = utf8(self);
                where.back() = '\n';  // in place of the closing NUL
                std::fwrite(where.data(), 1, where.size(), file);
                std::fclose(file);
            }
        }
    }
    const wchar_t* status = _wgetenv(L"KORVEL_ARGV_EXIT");
    return status ? static_cast<int>(std::wcstol(status, nullptr, 10)) : 0;
}
