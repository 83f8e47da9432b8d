// Start-up to the main window shown and painted, against two bare Qt Widgets programs with a window
// of the same size: one with a single label (it pays for the font configuration and the first text
// drawing too) and one empty. All three are started in turn as fresh processes, so that loading the
// libraries counts as it does for a user. Under the platform in QT_QPA_PLATFORM (`make bench` runs
// it offscreen and on an X display).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/Ratio.h"

namespace {

constexpr int kRounds = 40;
// The highest ratio against the one-label window: on an X display, and offscreen, where the bare
// windows draw into memory only and so the share of our own work is larger.
constexpr double kGoalOnDisplay = 1.10;
constexpr double kGoalOffscreen = 1.25;

void BM_StartUp(benchmark::State& state) {
    // Where no session bus runs (xvfb-run, a bare shell), every Qt program on X starts dbus-launch
    // in search of one (for accessibility) and waits for it: about 10 ms here, varying widely, part
    // of neither side. The programs are told that there is none; a desktop's bus is measured.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup";
    const auto side = [&dir](const char* key, const char* description, const char* program) {
        const std::string path = (dir / program).string();
        return bench::TSide{key, description, [path] { return bench::RunProcess(path); }};
    };
    const char* env = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = env ? env : "default";
    for (auto _ : state) {
        const auto series = bench::Interleave(
            kRounds, {side("trafo", "trafo main window", "startup_trafo"),
                      side("label", "bare Qt window with one label", "startup_label"),
                      side("empty", "bare Qt window, empty", "startup_empty")});
        if (!series) {
            state.SkipWithError("a start-up program failed (is QT_QPA_PLATFORM set?)");
            return;
        }
        bench::Report(state, "Start-up to the painted main window, 862 x 601, platform " + platform,
                      *series,
                      {{0, 1, platform == "offscreen" ? kGoalOffscreen : kGoalOnDisplay}, {0, 2}});
    }
}

}  // namespace

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(1);
