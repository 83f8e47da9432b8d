// One full SnagaSek (with the nested runs its writes start) and the text conversions.

#include <benchmark/benchmark.h>

#include "design/DesignState.h"

using namespace design;

namespace {

TDesignState Entered(std::initializer_list<std::pair<Quantity, const char*>> entries) {
    TDesignState state;
    for (const auto& [q, text] : entries) state.Enter(q, text);
    return state;
}

// The four-secondary example entered over the one-secondary design: all 36 texts are read and
// every result that changes starts its nested run.
void BM_SnagaSekFourSecondaries(benchmark::State& bench) {
    using Q = Quantity;
    const TDesignState previous =
        Entered({{Q::Us1, "12"}, {Q::Is1, "2.0"}, {Q::A, "2.50"}, {Q::B, "2.50"}});
    const TDesignState four = Entered({{Q::Up, "230"},
                                       {Q::Us1, "12"},
                                       {Q::Is1, "1.5"},
                                       {Q::Us2, "24"},
                                       {Q::Is2, "0.5"},
                                       {Q::Us3, "6.3"},
                                       {Q::Is3, "3.0"},
                                       {Q::Us4, "5"},
                                       {Q::Is4, "0.2"},
                                       {Q::A, "2.80"},
                                       {Q::B, "3.20"}});
    for (auto _ : bench) {
        TDesignState state(four.Inputs(), previous.Results());
        state.Recalculate();
        benchmark::DoNotOptimize(state.Results().Ls4);
        if (state.Results().Ls4 != four.Results().Ls4 || !state.Faults().empty()) {
            bench.SkipWithError("the run did not reach the four-secondary design");
            break;
        }
    }
}
BENCHMARK(BM_SnagaSekFourSecondaries);

void BM_TextOfValue(benchmark::State& bench) {
    const TNumberFormat format;
    long double value = 62.375L;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(TextOfValue(value, 2, format));
    }
}
BENCHMARK(BM_TextOfValue);

void BM_ValueOfText(benchmark::State& bench) {
    const TNumberFormat format;
    const std::string text = "1586.2";
    for (auto _ : bench) benchmark::DoNotOptimize(ValueOfText(text, format));
}
BENCHMARK(BM_ValueOfText);

}  // namespace

BENCHMARK_MAIN();
