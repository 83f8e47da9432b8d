#include "bench/Ratio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

extern char** environ;

namespace bench {
namespace {

// The value at fraction `q` of the sorted values, interpolated between neighbours.
double Quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace

TSpread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75)};
}

std::optional<std::vector<TSeries>> Interleave(int rounds, const std::vector<TSide>& sides) {
    std::vector<TSeries> series;
    for (const TSide& side : sides) series.push_back({side.key, side.description, {}, {}});
    const std::size_t n = sides.size();
    bool cpuKnown = true;
    for (int round = -1; round < rounds; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t side = (static_cast<std::size_t>(round + 1) + i) % n;
            const TSample sample = sides[side].measure();
            if (sample.ms < 0) return std::nullopt;
            if (round < 0) continue;
            series[side].ms.push_back(sample.ms);
            series[side].cpuMs.push_back(sample.cpuMs);
            cpuKnown = cpuKnown && sample.cpuMs >= 0;
        }
    }
    if (!cpuKnown)
        for (TSeries& s : series) s.cpuMs.clear();
    return series;
}

double RatioOfMedians(const std::vector<double>& ours, const std::vector<double>& baseline) {
    return SpreadOf(ours).median / SpreadOf(baseline).median;
}

TSpread PerRoundRatio(const std::vector<double>& ours, const std::vector<double>& baseline) {
    std::vector<double> perRound;
    for (std::size_t i = 0; i < std::min(ours.size(), baseline.size()); ++i)
        perRound.push_back(ours[i] / baseline[i]);
    return SpreadOf(perRound);
}

TSample RunProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto end = std::chrono::steady_clock::now();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

namespace {

// One block: every series' median and quartiles, then every comparison.
void PrintBlock(const std::vector<TSeries>& series, const std::vector<TComparison>& comparisons,
                const std::vector<double> TSeries::*values, bool withGoals) {
    for (const TSeries& s : series) {
        const TSpread spread = SpreadOf(s.*values);
        std::printf("  %-44s %8.2f ms  (%.2f to %.2f)\n", s.description.c_str(), spread.median,
                    spread.q1, spread.q3);
    }
    for (const TComparison& c : comparisons) {
        const TSeries& ours = series[c.ours];
        const TSeries& baseline = series[c.baseline];
        const double ratio = RatioOfMedians(ours.*values, baseline.*values);
        const TSpread perRound = PerRoundRatio(ours.*values, baseline.*values);
        std::printf("  %-44s %8.2f     (within a round: median %.2f, %.2f to %.2f)",
                    (ours.key + " / " + baseline.key).c_str(), ratio, perRound.median, perRound.q1,
                    perRound.q3);
        if (withGoals && c.goal > 0)
            std::printf("  goal at most %.2f: %s", c.goal, ratio <= c.goal ? "met" : "NOT met");
        std::printf("\n");
    }
}

}  // namespace

void Report(benchmark::State& state, const std::string& title, const std::vector<TSeries>& series,
            const std::vector<TComparison>& comparisons) {
    const std::size_t rounds = series.empty() ? 0 : series.front().ms.size();
    std::printf("%s\n  %zu rounds, interleaved; wall time, medians with their quartiles:\n",
                title.c_str(), rounds);
    PrintBlock(series, comparisons, &TSeries::ms, true);
    if (!series.empty() && !series.front().cpuMs.empty()) {
        std::printf("  CPU time (user and system) of the same runs:\n");
        PrintBlock(series, comparisons, &TSeries::cpuMs, false);
    }
    for (const TSeries& s : series) state.counters[s.key + "_ms"] = SpreadOf(s.ms).median;
    for (const TComparison& c : comparisons) {
        const TSeries& ours = series[c.ours];
        const TSeries& baseline = series[c.baseline];
        state.counters[ours.key + "/" + baseline.key] = RatioOfMedians(ours.ms, baseline.ms);
    }
    std::fflush(stdout);
}

}  // namespace bench
