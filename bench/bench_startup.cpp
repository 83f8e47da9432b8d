// Start-up to the main window shown and painted, against a bare Qt Widgets program that shows one
// empty window of the same size. Both are started in turn as fresh processes, so the libraries'
// loading counts as it does for a user; prints the medians and their ratio.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall time of one run in milliseconds, or a negative value when it failed.
double RunOnce(const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string bare = (dir / "startup" / "startup_bare").string();
    const std::string trafo = (dir / "startup" / "startup_trafo").string();

    // One warm-up each, so that both find the libraries in the page cache.
    if (RunOnce(bare) < 0 || RunOnce(trafo) < 0) {
        std::fprintf(stderr, "a start-up program failed (is QT_QPA_PLATFORM set?)\n");
        return 1;
    }
    std::vector<double> bareTimes, trafoTimes;
    for (int i = 0; i < runs; ++i) {
        const double b = RunOnce(bare);
        const double t = RunOnce(trafo);
        if (b < 0 || t < 0) {
            std::fprintf(stderr, "a start-up program failed\n");
            return 1;
        }
        bareTimes.push_back(b);
        trafoTimes.push_back(t);
    }
    const double bareMedian = Median(bareTimes);
    const double trafoMedian = Median(trafoTimes);
    std::printf("start-up to the window shown and painted, median of %d runs each:\n", runs);
    std::printf("  bare Qt Widgets window  %8.2f ms\n", bareMedian);
    std::printf("  trafo main window       %8.2f ms\n", trafoMedian);
    std::printf("  ratio                   %8.2f (target: at most 1.30)\n",
                trafoMedian / bareMedian);
    return 0;
}
