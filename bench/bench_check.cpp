// The design check: one check of the four-secondary design, the evaluation of a real core below
// the calculation's rule of thumb (which runs the calculation's steps on a copy first), the check
// that also looks for a standard core, a search in which every candidate fails, the same search
// with a rectifier load on each secondary (under 50 ms), the rating of the four-secondary design's
// core (under 20 ms), the check with a rectifier load on one secondary (the load's time: that
// check's less the check's alone, to be under 5 ms) and with one on each, solved together (under
// 20 ms), three pathological loads that none can reach (under 50 ms), both curves (under 100 ms,
// wall time: the derating's ratings run on threads), each against
// one full SnagaSek of the same design measured in turn with it, so that they meet the same load of
// the machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "check/DesignCheck.h"
#include "check/Evaluation.h"
#include "check/Rating.h"
#include "check/curves/Curves.h"
#include "design/DesignState.h"
#include "tests/support/WorkedDesigns.h"

namespace {

using design::Quantity;
using Q = Quantity;

design::TDesignState Entered(const std::vector<worked::TText>& entries) {
    design::TDesignState state;
    for (const worked::TText& entry : entries) state.Enter(entry.quantity, entry.text);
    return state;
}

// The worked four-secondary design, entered in its order, on the core A x B.
design::TDesignState FourSecondaries(std::string_view a, std::string_view b) {
    std::vector<worked::TText> entries = worked::FourSecondaries().entries;
    for (worked::TText& entry : entries) {
        if (entry.quantity == Q::A) entry.text = a;
        if (entry.quantity == Q::B) entry.text = b;
    }
    return Entered(entries);
}

// The four secondaries on 3.20 x 3.20 pass (fits "yes", 18.5 K), so the check looks for no other
// core: the check alone. On 2.80 x 3.20 they do not fit between the margins, and the suggestion is
// EI-96 3.20 x 3.20. 100 A needs a wire beyond the table on every core: all 70 candidates fail.
struct TCases {
    design::TDesignState previous = Entered(worked::OneSecondary().entries);
    design::TDesignState four = FourSecondaries("2.80", "3.20");
    check::TDesignTexts passes = check::TextsOf(FourSecondaries("3.20", "3.20"));
    check::TDesignTexts suggested = check::TextsOf(four);
    check::TDesignTexts hopeless =
        check::TextsOf(Entered({{Q::Us1, "12"}, {Q::Is1, "100"}, {Q::A, "6.00"}, {Q::B, "7.00"}}));
    // A real 10 VA core, 2.53 cm² where the rule asks for 3.54 cm², evaluated without suggestion.
    check::TDesignTexts belowRule = check::TextsOf(Entered(
        {{Q::Up, "230"}, {Q::Us1, "12.5"}, {Q::Is1, "0.8"}, {Q::A, "1.60"}, {Q::B, "1.58"}}));
    // 15 V DC at 1 A from secondary 1 (12 V 1.5 A) of the design that passes, behind 4700 µF.
    check::TLoads bridge = Load(rectifier::TKind::Bridge);
    check::TLoads centreTap = Load(rectifier::TKind::CentreTap);
    check::TLoads halfWave = Load(rectifier::TKind::HalfWave);
    // A load on each secondary, solved together: 15 V at 1 A from S1, ±15 V at 0.3 and 0.2 A from
    // S2 (24 V), 5 V at 1.5 A from S3 (6.3 V) centre-tapped, 5 V at 0.1 A from S4 half-wave.
    check::TLoads together = {{{1, rectifier::TKind::Bridge, 15, 1, 4700, 0.8},
                               {2, rectifier::TKind::DualRail, 15, 0.3, 2200, 0.8, 0.2},
                               {3, rectifier::TKind::CentreTap, 5, 1.5, 10000, 0.8},
                               {4, rectifier::TKind::HalfWave, 5, 0.1, 2200, 0.8}},
                              0.10};

    static check::TLoads Load(rectifier::TKind kind) {
        return {{{1, kind, 15, 1, 4700, 0.8}}, 0.10};
    }
};

// Every load solved, the turns wound for its no-load voltage: the DC wanted at nominal mains, or
// up to the few per cent that rounding the turns up adds. A tenth of a per cent below it too: the
// search scales a winding's resistance with its turns, and the turns wound, laid again, may take a
// little more (the dual rail on S2 of the four loads gives 14.998 V of its 15).
bool Solved(const check::TDesignTexts& design, const check::TLoads& loads) {
    const check::TCheck c = check::CheckDesign(design, {}, loads);
    if (c.loads.size() != loads.settings.size()) return false;
    return std::all_of(c.loads.begin(), c.loads.end(), [](const check::TLoadCheck& l) {
        const double dc = l.solution.nominal.dcV, wanted = l.setting.dcV;
        return dc > wanted * (1 - 1e-3) && dc < wanted * 1.05;
    });
}

// The suggestion searched with the four loads on the four secondaries' core that they do not fit:
// a standard core found, sound with them on it.
bool SuggestedWithLoads(const TCases& c) {
    const check::TCheck withLoads = check::CheckDesign(c.suggested, {}, c.together);
    return withLoads.suggestion && withLoads.loads.size() == c.together.settings.size();
}

bool Expected(const TCases& c) {
    const check::TCheck alone = check::CheckDesign(c.passes, {});
    const check::TCheck suggested = check::CheckDesign(c.suggested, {});
    const check::TCheck hopeless = check::CheckDesign(c.hopeless, {});
    const check::TCheck belowRule = check::Evaluate(c.belowRule, {});
    return belowRule.possible && belowRule.verdicts.front().code == "below_rule_of_thumb" &&
           alone.possible && alone.fits == check::TFit::Yes && !alone.suggestion &&
           suggested.suggestion && suggested.suggestion->A == "3.20" &&
           suggested.suggestion->B == "3.20" && !hopeless.possible && !hopeless.suggestion &&
           Solved(c.passes, c.bridge) && Solved(c.passes, c.centreTap) &&
           Solved(c.passes, c.halfWave) && Solved(c.passes, c.together) && SuggestedWithLoads(c);
}

// The baseline, as bench_design runs it: the four-secondary design entered over the
// one-secondary one, with all the nested runs its writes start.
void SnagaSek(const TCases& c) {
    design::TDesignState state(c.four.Inputs(), c.previous.Results());
    state.Recalculate();
    benchmark::DoNotOptimize(state.Results().Ls4);
}

void BM_Check(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::CheckDesign(cases.passes, {}));
}
BENCHMARK(BM_Check);

// The same at a fixed winding temperature: one lay, no heat balance.
void BM_CheckFixedTemperature(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    check::TAssumptions fixed;
    fixed.windingTemperatureC = 75;
    for (auto _ : bench) benchmark::DoNotOptimize(check::CheckDesign(cases.passes, fixed));
}
BENCHMARK(BM_CheckFixedTemperature);

void BM_EvaluateBelowRuleOfThumb(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::Evaluate(cases.belowRule, {}));
}
BENCHMARK(BM_EvaluateBelowRuleOfThumb);

void BM_CheckWithSuggestion(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::CheckDesign(cases.suggested, {}));
}
BENCHMARK(BM_CheckWithSuggestion)->Unit(benchmark::kMicrosecond);

void BM_CheckWithNoSuggestionFound(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::CheckDesign(cases.hopeless, {}));
}
BENCHMARK(BM_CheckWithNoSuggestionFound)->Unit(benchmark::kMicrosecond);

// The check that looks for a standard core with the four loads (the search's own part, this less
// the evaluation of the design entered with them, under 50 ms).
void BM_CheckWithSuggestionAndLoads(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench)
        benchmark::DoNotOptimize(check::CheckDesign(cases.suggested, {}, cases.together));
}
BENCHMARK(BM_CheckWithSuggestionAndLoads)->Unit(benchmark::kMillisecond);

void BM_CheckWithLoad(benchmark::State& bench, check::TLoads TCases::*load) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench)
        benchmark::DoNotOptimize(check::CheckDesign(cases.passes, {}, cases.*load));
}
BENCHMARK_CAPTURE(BM_CheckWithLoad, bridge, &TCases::bridge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckWithLoad, centre_tap, &TCases::centreTap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckWithLoad, half_wave, &TCases::halfWave)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckWithLoad, four_together, &TCases::together)
    ->Unit(benchmark::kMillisecond);

// The worst load found: 43 kA behind 64 mF, 22 A behind 0.23 µF and 2.8 kA behind 81 µF (a time
// constant of 0.7 µs) on a small core at ±30 % mains. None can be reached; the check must say so
// in a bounded time (under 50 ms).
void BM_CheckPathologicalLoads(benchmark::State& bench) {
    const check::TDesignTexts design = check::TextsOf(Entered({{Q::Up, "230"},
                                                               {Q::Us1, "2.14"},
                                                               {Q::Is1, "1.2"},
                                                               {Q::Us2, "8.53"},
                                                               {Q::Is2, "13.6"},
                                                               {Q::Us3, "125.96"},
                                                               {Q::Is3, "0.2"},
                                                               {Q::Us4, "8.26"},
                                                               {Q::Is4, "0.1"},
                                                               {Q::A, "2.2"},
                                                               {Q::B, "2.5"}}));
    const check::TLoads loads = {{{1, rectifier::TKind::CentreTap, 71.7, 4.31e4, 6.41e4, 0},
                                  {2, rectifier::TKind::Bridge, 16, 21.6, 0.23, 0.8},
                                  {4, rectifier::TKind::CentreTap, 24.2, 2.82e3, 80.9, 0}},
                                 0.30};
    if (check::CheckDesign(design, {}, loads).loads.size() != 0)
        bench.SkipWithError("the loads are not the unreachable ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::CheckDesign(design, {}, loads));
}
BENCHMARK(BM_CheckPathologicalLoads)->Unit(benchmark::kMillisecond);

// What the four secondaries' core, 2.80 x 3.20, can deliver: free, or as the main window's fields
// hold it.
void BM_Rating(benchmark::State& bench, check::TRatingKind kind) {
    const TCases cases;
    if (!Expected(cases) || !check::RateCore(cases.suggested, {}, kind))
        bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::RateCore(cases.suggested, {}, kind));
}
BENCHMARK_CAPTURE(BM_Rating, free, check::TRatingKind::Free)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rating, applicable, check::TRatingKind::Applicable)
    ->Unit(benchmark::kMillisecond);

// Both curves of the four secondaries' design (2.80 x 3.20): the load curve from the check, and
// the derating curve's twelve ratings, side by side on threads; with the four loads solved
// together on the core where they pass, whose load curve solves them at fifteen loads.
void BM_Curves(benchmark::State& bench, bool loaded) {
    const TCases cases;
    const check::TDesignTexts& design = loaded ? cases.passes : cases.suggested;
    const check::TCheck c =
        check::CheckDesign(design, {}, loaded ? cases.together : check::TLoads{});
    if (!Expected(cases) || !check::CurvesOf(design, c, {}).load ||
        !check::CurvesOf(design, c, {}).derating.rating)
        bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::CurvesOf(design, c, {}));
}
BENCHMARK_CAPTURE(BM_Curves, ac, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Curves, four_loads, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load curve alone, that of the four loads solved together.
void BM_LoadCurveFourLoads(benchmark::State& bench) {
    const TCases cases;
    const check::TCheck c = check::CheckDesign(cases.passes, {}, cases.together);
    if (!Expected(cases) || c.loads.size() != 4)
        bench.SkipWithError("the designs are not the ones described");
    for (auto _ : bench) benchmark::DoNotOptimize(check::LoadCurve(cases.passes, c, {}));
}
BENCHMARK(BM_LoadCurveFourLoads)->Unit(benchmark::kMillisecond);

// In turn, round after round: the medians in µs and their ratios to one SnagaSek; each load's
// time the check's with it less the check's alone, and its ratio to the 5 ms it may take (the
// four loads solved together: 20 ms); the suggestion with the four loads against its 50 ms and
// each rating against its 20 ms.
void BM_InTurnWithSnagaSek(benchmark::State& bench) {
    const TCases cases;
    if (!Expected(cases)) bench.SkipWithError("the designs are not the ones described");
    using TClock = std::chrono::steady_clock;
    const auto us = [](TClock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> snagaSek, alone, belowRule, suggested, hopeless, rating, applicable,
        suggestedWithLoads, evaluatedWithLoads;
    const std::pair<const char*, check::TLoads TCases::*> loads[] = {
        {"bridge", &TCases::bridge},
        {"centre_tap", &TCases::centreTap},
        {"half_wave", &TCases::halfWave},
        {"four_together", &TCases::together}};
    std::vector<double> withLoad[std::size(loads)];
    for (auto _ : bench) {
        for (int round = 0; round < 400; ++round) {
            auto start = TClock::now();
            SnagaSek(cases);
            snagaSek.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(check::CheckDesign(cases.passes, {}));
            alone.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(check::Evaluate(cases.belowRule, {}));
            belowRule.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(check::CheckDesign(cases.suggested, {}));
            suggested.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(check::CheckDesign(cases.hopeless, {}));
            hopeless.push_back(us(TClock::now() - start));
            if (round % 10 != 0) continue;  // a rating or a load takes some ms: every tenth round
            start = TClock::now();
            benchmark::DoNotOptimize(check::RateCore(cases.suggested, {}));
            rating.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(
                check::RateCore(cases.suggested, {}, check::TRatingKind::Applicable));
            applicable.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(check::CheckDesign(cases.suggested, {}, cases.together));
            suggestedWithLoads.push_back(us(TClock::now() - start));
            start = TClock::now();
            benchmark::DoNotOptimize(check::Evaluate(cases.suggested, {}, cases.together));
            evaluatedWithLoads.push_back(us(TClock::now() - start));
            for (std::size_t k = 0; k < std::size(loads); ++k) {
                start = TClock::now();
                benchmark::DoNotOptimize(
                    check::CheckDesign(cases.passes, {}, cases.*loads[k].second));
                withLoad[k].push_back(us(TClock::now() - start));
            }
        }
    }
    const double base = median(snagaSek);
    bench.counters["snagasek_us"] = base;
    bench.counters["check_us"] = median(alone);
    bench.counters["check_ratio"] = median(alone) / base;
    bench.counters["below_rule_us"] = median(belowRule);
    bench.counters["below_rule_ratio"] = median(belowRule) / base;
    bench.counters["suggestion_us"] = median(suggested);
    bench.counters["suggestion_ratio"] = median(suggested) / base;
    bench.counters["none_found_us"] = median(hopeless);
    bench.counters["none_found_ratio"] = median(hopeless) / base;
    const double checkAlone = median(alone);
    for (std::size_t k = 0; k < std::size(loads); ++k) {
        const double load = median(withLoad[k]) - checkAlone;
        bench.counters[std::string(loads[k].first) + "_load_us"] = load;
        bench.counters[std::string(loads[k].first) + "_load_ratio"] = load / base;
        // One load may take 5 ms, the four solved together 20 ms.
        const double budget = (cases.*loads[k].second).settings.size() == 1 ? 5000 : 20000;
        bench.counters[std::string(loads[k].first) + (budget == 5000 ? "_of_5ms" : "_of_20ms")] =
            load / budget;
    }
    // The suggestion's own time: the check with it less the evaluation of the design entered.
    const double suggestionWithLoads = median(suggestedWithLoads) - median(evaluatedWithLoads);
    bench.counters["check_four_loads_suggested_ms"] = median(suggestedWithLoads) / 1000;
    bench.counters["suggestion_four_loads_ms"] = suggestionWithLoads / 1000;
    bench.counters["suggestion_four_loads_ratio"] = suggestionWithLoads / base;
    bench.counters["suggestion_four_loads_of_50ms"] = suggestionWithLoads / 50000;
    bench.counters["rating_ms"] = median(rating) / 1000;
    bench.counters["rating_ratio"] = median(rating) / base;
    bench.counters["rating_of_20ms"] = median(rating) / 20000;
    bench.counters["applicable_ms"] = median(applicable) / 1000;
    bench.counters["applicable_ratio"] = median(applicable) / base;
    bench.counters["applicable_of_20ms"] = median(applicable) / 20000;
}
BENCHMARK(BM_InTurnWithSnagaSek)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
