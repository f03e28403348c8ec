// Comparing an executable's folder with the install folder ignoring letter case: Unicode simple
// case folding next to an ASCII-only comparison of the same texts (the baseline).
#include <benchmark/benchmark.h>

#include <string>

#include "domain/harf.h"

namespace {

const std::string kurulum = "C:\\Users\\Çağla Öztürk\\AppData\\Local\\Programs\\KORVEL";
const std::string calisan = "c:\\users\\ÇAĞLA ÖZTÜRK\\appdata\\local\\programs\\korvel";

bool asciiEsit(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

void BM_AsciiKarsilastirma(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(asciiEsit(kurulum, calisan));
}
BENCHMARK(BM_AsciiKarsilastirma);

void BM_BasitKatlama(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(korvel::esitHarfDuyarsiz(kurulum, calisan));
}
BENCHMARK(BM_BasitKatlama);

}  // namespace

BENCHMARK_MAIN();
