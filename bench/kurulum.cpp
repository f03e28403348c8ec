// How long the suite's installation holds its caller on Linux: `kur` into a fresh temporary user
// (a copy of this executable, every icon and picture, the desktop entries and the record), next
// to one copy of the same executable, read and written the same way (the baseline).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "install/kurulum.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A temporary user whose folders GLib reads from the environment on first use.
struct GeciciKullanici {
    fs::path kok = fs::temp_directory_path() / ("korvel-bench-" + std::to_string(::getpid()));
    std::unique_ptr<korvel::System> sistem;

    GeciciKullanici() {
        fs::create_directories(kok / "Desktop");
        ::setenv("HOME", kok.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (kok / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (kok / "config").c_str(), 1);
        static char ad[] = "bench_kurulum";
        static char* argv[] = {ad, nullptr};
        sistem = korvel::makeSystem(1, argv);
    }
    ~GeciciKullanici() { fs::remove_all(kok); }
};

GeciciKullanici& kullanici() {
    static GeciciKullanici k;
    return k;
}

void BM_ProgramKopyasi(benchmark::State& state) {
    korvel::System& s = *kullanici().sistem;
    const std::string program = s.executablePath().value();
    const std::string kopya = (kullanici().kok / "kopya").string();
    for (auto _ : state) {
        korvel::Result<std::string> bytes = s.readFile(program);
        if (!bytes || !s.writeFileWithMode(kopya, *bytes, 0755)) state.SkipWithError("copy");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(program));
}
BENCHMARK(BM_ProgramKopyasi)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_Kur(benchmark::State& state) {
    korvel::System& s = *kullanici().sistem;
    for (auto _ : state) {
        if (!korvel::kur(s, {"dorun", "kesat"})) state.SkipWithError("kur");
    }
}
BENCHMARK(BM_Kur)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
