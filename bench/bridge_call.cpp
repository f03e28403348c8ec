// C++ cost of one host-function call: decoding the call message, calling the bound function and
// building the answer script, next to a bare JSON parse of the same message as the baseline.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "webview/binding.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

constexpr const char* kMessage =
    R"({"id":4711,"method":"kvBaslik","params":["Ders 3: Olasılık — Çalışma kâğıdı"]})";

void BaselineJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(kMessage);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BaselineJsonParse);

void DecodeCallEncode(benchmark::State& state) {
    auto bound = makeBoundFunction([](std::string title) { return title.size() > 3; });
    BoundFunction function = *bound;
    for (auto _ : state) {
        auto message = decodeRpcMessage(kMessage);
        CallOutcome outcome = function(message->Params);
        std::string script = answerScript(message->ID, outcome);
        benchmark::DoNotOptimize(script);
    }
}
BENCHMARK(DecodeCallEncode);

}  // namespace
}  // namespace korvel

BENCHMARK_MAIN();
