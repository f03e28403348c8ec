// How long the suite's installation holds its caller on the Win32 platform layer (under Wine,
// with the stand-in PowerShell in the prefix): the median of several `kur` runs into a fresh
// temporary user, next to the median of bare starts of the same PowerShell (the baseline: `kur`
// starts it twice) and of one copy of this executable, read and written as `kur` does.
// Prints one line per measurement.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "install/kurulum.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    const fs::path user =
        fs::temp_directory_path() / ("korvel-bench-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(user / "Desktop");
    SetEnvironmentVariableW(L"USERPROFILE", user.c_str());
    SetEnvironmentVariableW(L"LOCALAPPDATA", (user / "Local").c_str());
    SetEnvironmentVariableW(L"APPDATA", (user / "Roaming").c_str());
    SetEnvironmentVariableW(L"KORVEL_PS_RECORD", (user / "powershell-runs").c_str());
    std::unique_ptr<korvel::System> s = korvel::makeSystem(0, nullptr);

    const std::string powershell =
        (fs::path(s->systemFolder()) / "WindowsPowerShell" / "v1.0" / "powershell.exe").string();
    const std::string self = s->executablePath().value();
    const std::string copy = (user / "kopya.exe").string();
    const int runs = 7;
    bool failed = false;

    const double start = medianMs(runs, [&] {
        failed |= !s->runHidden(powershell, {"-NoProfile", "-NonInteractive", "-ExecutionPolicy",
                                             "Bypass", "-Command", "exit 0"});
    });
    const double copied = medianMs(runs, [&] {
        korvel::Result<std::string> bytes = s->readFile(self);
        failed |= !bytes || !s->writeFileWithMode(copy, *bytes, 0755);
    });
    const double installed = medianMs(runs, [&] {
        failed |= !korvel::kur(*s, {"dorun", "kesat"});
    });

    std::printf("bare PowerShell start: median %.1f ms of %d\n", start, runs);
    std::printf("copy of %llu bytes: median %.1f ms of %d\n",
                static_cast<unsigned long long>(fs::file_size(self)), copied, runs);
    std::printf("kur: median %.1f ms of %d\n", installed, runs);
    fs::remove_all(user);
    return failed ? 1 : 0;
}
