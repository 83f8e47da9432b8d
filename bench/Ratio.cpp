#include "bench/Ratio.h"

#include <fcntl.h>
#include <spawn.h>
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
    for (const TSide& side : sides) series.push_back({side.key, side.description, {}});
    const std::size_t n = sides.size();
    for (int round = -1; round < rounds; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t side = (static_cast<std::size_t>(round + 1) + i) % n;
            const double ms = sides[side].measure();
            if (ms < 0) return std::nullopt;
            if (round >= 0) series[side].ms.push_back(ms);
        }
    }
    return series;
}

double RatioOfMedians(const TSeries& ours, const TSeries& baseline) {
    return SpreadOf(ours.ms).median / SpreadOf(baseline.ms).median;
}

TSpread PerRoundRatio(const TSeries& ours, const TSeries& baseline) {
    std::vector<double> perRound;
    for (std::size_t i = 0; i < std::min(ours.ms.size(), baseline.ms.size()); ++i)
        perRound.push_back(ours.ms[i] / baseline.ms[i]);
    return SpreadOf(perRound);
}

double ProcessMs(const std::string& program, const std::vector<std::string>& args) {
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
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void Report(benchmark::State& state, const std::string& title, const std::vector<TSeries>& series,
            const std::vector<TComparison>& comparisons) {
    const std::size_t rounds = series.empty() ? 0 : series.front().ms.size();
    std::printf("%s\n  %zu rounds, interleaved; medians with their quartiles:\n", title.c_str(),
                rounds);
    for (const TSeries& s : series) {
        const TSpread spread = SpreadOf(s.ms);
        std::printf("  %-44s %8.2f ms  (%.2f to %.2f)\n", s.description.c_str(), spread.median,
                    spread.q1, spread.q3);
        state.counters[s.key + "_ms"] = spread.median;
    }
    for (const TComparison& c : comparisons) {
        const TSeries& ours = series[c.ours];
        const TSeries& baseline = series[c.baseline];
        const double ratio = RatioOfMedians(ours, baseline);
        const TSpread perRound = PerRoundRatio(ours, baseline);
        std::printf("  %-44s %8.2f     (within a round: median %.2f, %.2f to %.2f)",
                    (ours.key + " / " + baseline.key).c_str(), ratio, perRound.median, perRound.q1,
                    perRound.q3);
        if (c.goal > 0)
            std::printf("  goal at most %.2f: %s", c.goal, ratio <= c.goal ? "met" : "NOT met");
        std::printf("\n");
        state.counters[ours.key + "/" + baseline.key] = ratio;
    }
    std::fflush(stdout);
}

}  // namespace bench
