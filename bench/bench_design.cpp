// One full SnagaSek (with the nested runs its writes start) and the text conversions.

#include <benchmark/benchmark.h>

#include "design/DesignState.h"
#include "tests/support/WorkedDesigns.h"

using namespace design;

namespace {

TDesignState Entered(const std::vector<worked::TText>& entries) {
    TDesignState state;
    for (const worked::TText& entry : entries) state.Enter(entry.quantity, entry.text);
    return state;
}

// The four-secondary example entered over the one-secondary design: all 36 texts are read and
// every result that changes starts its nested run.
void BM_SnagaSekFourSecondaries(benchmark::State& bench) {
    const TDesignState previous = Entered(worked::OneSecondary().entries);
    const TDesignState four = Entered(worked::FourSecondaries().entries);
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
