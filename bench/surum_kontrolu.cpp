// The version check each page makes every second (kvVeriSurumu) of a 100 000-product list that
// did not change: with the version cache (the file's stamp compared, nothing read) next to reading
// and fingerprinting the whole file (the baseline, what the check did before the cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "local/veri_deposu.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

struct Depo {
    fs::path kok;
    std::unique_ptr<korvel::System> s;

    Depo() {
        kok = fs::temp_directory_path() / ("korvel-surum-" + std::to_string(::getpid()));
        fs::create_directories(kok);
        ::setenv("XDG_DATA_HOME", kok.c_str(), 1);
        static char ad[] = "bench_surum_kontrolu";
        static char* argv[] = {ad, nullptr};
        s = korvel::makeSystem(1, argv);
        std::string liste = "[";
        for (int i = 0; i < 100000; ++i) {
            if (i) liste += ',';
            liste +=
                R"({"id":"u)" + std::to_string(i) + R"(","barkod":"869)" +
                std::to_string(1000000000 + i) + R"(","ad":"Ürün )" + std::to_string(i) +
                R"(","fiyat":12.5,"eski":0,"birim":"adet","miktar":0,"mensei":"Türkiye",)"
                R"("raf":"A3","kategori":"Gıda","adet":1,"eklendi":1,"fiyatTarih":1,"basildi":2})";
        }
        liste += ']';
        if (!korvel::veriYaz(*s, "urunler", liste)) std::abort();
        // changed a while ago, as a list between two saves is
        const std::string yol = *korvel::veriYolu(*s, "urunler");
        fs::last_write_time(yol, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }
    ~Depo() { fs::remove_all(kok); }
};

Depo& depo() {
    static Depo d;
    return d;
}

void BM_OkuyupParmakIzi(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(korvel::veriSurumluOku(*depo().s, "urunler"));
}
BENCHMARK(BM_OkuyupParmakIzi)->Unit(benchmark::kMicrosecond);

void BM_SurumOnbellegi(benchmark::State& state) {
    korvel::SurumOnbellegi onbellek;
    for (auto _ : state)
        benchmark::DoNotOptimize(korvel::veriSurumu(*depo().s, "urunler", onbellek));
}
BENCHMARK(BM_SurumOnbellegi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
