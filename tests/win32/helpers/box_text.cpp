// Test helper: waits (up to 30 s) for a message box with the given caption and writes its
// text, as UTF-8, to the given file. Exit status 0 when found, 1 when not.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    for (int attempt = 0; attempt < 300; ++attempt) {
        HWND box = FindWindowW(L"#32770", argv[1]);
        if (HWND text = box ? GetDlgItem(box, 0xFFFF) : nullptr) {
            wchar_t wide[4096];
            int length = GetWindowTextW(text, wide, 4096);
            int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
            std::string narrow(static_cast<size_t>(size), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide, length, narrow.data(), size, nullptr, nullptr);
            FILE* file = _wfopen(argv[2], L"wb");
            if (!file) return 1;
            std::fwrite(narrow.data(), 1, narrow.size(), file);
            std::fclose(file);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
