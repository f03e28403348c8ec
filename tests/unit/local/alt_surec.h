// A child process of a test: started with its arguments, waited for, or killed outright.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// posix_spawn is given this environment, so the child gets the test's environment variables.
extern char** environ;
#endif

namespace korvel {

// Owns one child process and cannot be copied. A child that was started but never waited for is
// killed and reaped by the destructor.
class AltSurec {
public:
    AltSurec(const std::string& program, const std::vector<std::string>& args) {
#ifdef _WIN32
        // The program and each argument are wrapped in double quotes and turned into UTF-16 for
        // CreateProcessW.
        std::wstring satir = L"\"" + genis(program) + L"\"";
        for (const std::string& a : args) satir += L" \"" + genis(a) + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &si, &bilgi_)) {
            // Only the process handle is kept; the thread handle is not needed.
            CloseHandle(bilgi_.hThread);
            basladi_ = true;
        }
#else
        // argv points into the caller's strings and ends with a null pointer, as posix_spawn
        // requires.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // posix_spawn takes the program as a path and does not search PATH.
        basladi_ = posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
#endif
    }
    AltSurec(const AltSurec&) = delete;
    AltSurec& operator=(const AltSurec&) = delete;
    ~AltSurec() {
        if (basladi_ && !bitti_) {
            oldur();
            (void)bekle();
        }
    }

    bool basladi() const { return basladi_; }

    // The exit status; -1 when the process did not end by itself.
    int bekle() {
        // Set first, so the destructor will not wait a second time.
        bitti_ = true;
#ifdef _WIN32
        WaitForSingleObject(bilgi_.hProcess, INFINITE);
        DWORD kod = 0;
        GetExitCodeProcess(bilgi_.hProcess, &kod);
        CloseHandle(bilgi_.hProcess);
        // On Windows the exit code becomes -1 only when oldur's termination succeeded.
        return olduruldu_ ? -1 : static_cast<int>(kod);
#else
        int durum = 0;
        // Retried until waitpid succeeds, for example after a signal interrupts it.
        while (waitpid(pid_, &durum, 0) < 0) {
        }
        // A child ended by a signal, SIGKILL included, gives -1.
        return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
#endif
    }

    // Ends the process at once, wherever it is (SIGKILL on Linux).
    void oldur() {
#ifdef _WIN32
        olduruldu_ = TerminateProcess(bilgi_.hProcess, 9) != 0;
#else
        kill(pid_, SIGKILL);
#endif
    }

private:
#ifdef _WIN32
    static std::wstring genis(const std::string& metin) {
        // The first call only measures the UTF-16 length, and the second fills a buffer of that
        // size; empty input gives an empty string.
        const int n = MultiByteToWideChar(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()),
                                          nullptr, 0);
        std::wstring sonuc(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), sonuc.data(),
                            n);
        return sonuc;
    }
    PROCESS_INFORMATION bilgi_{};
    bool olduruldu_ = false;
#else
    pid_t pid_ = -1;
#endif
    bool basladi_ = false;
    bool bitti_ = false;
};

}  // namespace korvel
