// trafo-calc as whole processes against baselines started in turn with it (interleaved, fresh
// processes, so that loading the libraries counts as it does for a user):
//   - a text or JSON run against a Qt Core program that prints as many lines (companion_core);
//   - a --pdf run against a QPdfWriter program that draws the same page (companion_pdf).
// Each benchmark reports the medians of both and their ratio, with the spread of the pairwise
// ratios (25th to 75th percentile).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "design/DesignState.h"
#include "engine/TextMetrics.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"

extern char** environ;

namespace {

using Q = design::Quantity;

const std::filesystem::path kBin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
const std::vector<std::string> kDesign{"Us1=12", "Is1=2",   "Us2=6", "Is2=0.5",
                                       "Us3=24", "Is3=0.4", "A=3.2", "B=3.5"};

// Wall time of one run in seconds, standard output to /dev/null; negative when it failed.
double RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto low = std::size_t(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

// Runs baseline and ours in turn, once per iteration; the iteration's time is ours.
void Compare(benchmark::State& state, const std::vector<std::string>& baseline,
             const std::vector<std::string>& ours, double target) {
    if (RunOnce(baseline) < 0 || RunOnce(ours) < 0) {  // warm-up: both from the page cache
        state.SkipWithError("a program failed");
        return;
    }
    std::vector<double> baselineTimes, ourTimes, ratios;
    for (auto _ : state) {
        const double b = RunOnce(baseline);
        const double o = RunOnce(ours);
        if (b < 0 || o < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        baselineTimes.push_back(b);
        ourTimes.push_back(o);
        ratios.push_back(o / b);
        state.SetIterationTime(o);
    }
    const double baselineMedian = Percentile(baselineTimes, 0.5);
    const double ourMedian = Percentile(ourTimes, 0.5);
    state.counters["baseline_ms"] = baselineMedian * 1e3;
    state.counters["ours_ms"] = ourMedian * 1e3;
    state.counters["ratio"] = ourMedian / baselineMedian;
    state.counters["ratio_p25"] = Percentile(ratios, 0.25);
    state.counters["ratio_p75"] = Percentile(ratios, 0.75);
    state.counters["target"] = target;
}

std::vector<std::string> Companion(std::vector<std::string> options) {
    options.insert(options.begin(), (kBin / "trafo-calc").string());
    options.insert(options.end(), kDesign.begin(), kDesign.end());
    return options;
}

void BM_TextRunAgainstQtCoreProgram(benchmark::State& state) {
    Compare(state, {(kBin / "companion" / "companion_core").string()}, Companion({}), 1.5);
}
void BM_JsonRunAgainstQtCoreProgram(benchmark::State& state) {
    Compare(state, {(kBin / "companion" / "companion_core").string()}, Companion({"--json"}), 1.5);
}

// The report page of kDesign as companion_pdf reads it: one item a line, in drawing order.
QByteArray PageList(const engine::TPage& page) {
    const auto n = [](double value) { return QByteArray::number(value, 'g', 10); };
    QByteArray list = "P\t" + n(page.paperMm.width()) + '\t' + n(page.paperMm.height()) + '\n';
    for (const engine::TPageItem& item : page.items) {
        if (const auto* run = std::get_if<engine::TTextRun>(&item)) {
            // The family the page painter draws in (the substitute of the designed one).
            const QString family = QFontInfo(engine::FontInUnits(run->font)).family();
            list += "T\t" + n(run->originMm.x()) + '\t' + n(run->originMm.y()) + '\t' +
                    family.toUtf8() + '\t' + n(run->font.pointSize) + '\t' +
                    (run->font.bold ? "1" : "0") + '\t' + n(run->opaqueBoxMm.width()) + '\t' +
                    n(run->opaqueBoxMm.height()) + '\t' + run->text.toUtf8() + '\n';
        } else if (const auto* box = std::get_if<engine::TRectangle>(&item)) {
            const QRectF r = box->rectMm;
            list += "R\t" + n(r.x()) + '\t' + n(r.y()) + '\t' + n(r.width()) + '\t' +
                    n(r.height()) + '\t' + (box->whiteFill ? "1" : "0") + '\t' +
                    (box->frame ? "1" : "0") + '\t' + n(box->lineWidthMm) + '\n';
        } else if (const auto* line = std::get_if<engine::TLine>(&item)) {
            list += "L\t" + n(line->fromMm.x()) + '\t' + n(line->fromMm.y()) + '\t' +
                    n(line->toMm.x()) + '\t' + n(line->toMm.y()) + '\t' + n(line->widthMm) + '\n';
        }
    }
    return list;
}

void BM_PdfRunAgainstQPdfWriterProgram(benchmark::State& state) {
    design::TDesignState design;
    for (const std::string& assignment : kDesign) {
        const auto eq = assignment.find('=');
        design.Enter(*design::QuantityNamed(assignment.substr(0, eq)), assignment.substr(eq + 1));
    }
    TIzvFrm form({}, [] { return QDateTime::currentDateTime(); });
    FillReport(form, design);
    const std::vector<engine::TPage> pages = form.QR1.ProducePages();
    // Both write into the same folder: the system's temporary folder (on disk, where the
    // companion's flushes to the disk cost what they cost), or one in memory (/dev/shm).
    QTemporaryDir folder(state.range(0) == 0 ? QDir::tempPath() + QStringLiteral("/bench-XXXXXX")
                                             : QStringLiteral("/dev/shm/bench-XXXXXX"));
    QFile list(folder.filePath(QStringLiteral("page.txt")));
    if (pages.size() != 1 || !list.open(QIODevice::WriteOnly) ||
        list.write(PageList(pages.front())) < 0) {
        state.SkipWithError("the page list could not be written");
        return;
    }
    list.close();
    const std::string dir = folder.path().toStdString();
    Compare(state,
            {(kBin / "companion" / "companion_pdf").string(), list.fileName().toStdString(),
             dir + "/baseline.pdf"},
            Companion({"--pdf", dir + "/ours.pdf"}), 1.1);
}

}  // namespace

BENCHMARK(BM_TextRunAgainstQtCoreProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_JsonRunAgainstQtCoreProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_PdfRunAgainstQPdfWriterProgram)
    ->ArgName("in_memory")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
