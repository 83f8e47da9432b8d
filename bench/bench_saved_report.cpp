// Save and Restore of the one-page calculation report (a two-secondary design): the file written
// by Save (writer, temporary file, rename) and read back by Restore (read, check, parse, replace
// the document's pages). The file's size is given as the counter "bytes".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "design/DesignState.h"
#include "engine/SavedReportFile.h"
#include "engine/TQRPrinter.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"

using Q = design::Quantity;

namespace {

std::vector<engine::TPage> OnePageReport() {
    design::TDesignState state;
    for (const auto& [q, text] : {std::pair{Q::Us1, "12"},
                                  {Q::Is1, "2"},
                                  {Q::Us2, "6"},
                                  {Q::Is2, "0.5"},
                                  {Q::A, "2.5"},
                                  {Q::B, "2.5"}})
        state.Enter(q, text);
    TIzvFrm form({}, [] { return QDateTime(QDate(2026, 12, 21), QTime(12, 0)); });
    FillReport(form, state);
    return form.QR1.ProducePages();
}

void BM_SaveOnePageReport(benchmark::State& state) {
    const std::vector<engine::TPage> pages = OnePageReport();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.qrp"));
    for (auto _ : state) {
        if (engine::SaveReportFile(name, pages)) {
            state.SkipWithError("the report could not be saved");
            return;
        }
    }
    state.counters["bytes"] = double(QFile(name).size());
}
BENCHMARK(BM_SaveOnePageReport)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_RestoreOnePageReport(benchmark::State& state) {
    const std::vector<engine::TPage> pages = OnePageReport();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.qrp"));
    if (engine::SaveReportFile(name, pages)) {
        state.SkipWithError("the report could not be saved");
        return;
    }
    engine::TQRPrinter document;
    for (auto _ : state) {
        std::vector<engine::TPage> read;
        if (engine::LoadReportFile(name, read)) {
            state.SkipWithError("the report could not be restored");
            return;
        }
        document.ReplacePages(std::move(read));
    }
    if (document.Pages() != pages) state.SkipWithError("the restored pages differ");
    state.counters["bytes"] = double(QFile(name).size());
}
BENCHMARK(BM_RestoreOnePageReport)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
