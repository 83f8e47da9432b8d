#include "cli/Companion.h"

#include <optional>
#include <sstream>

#include "cli/CheckOutput.h"
#include "cli/CurvesOutput.h"
#include "cli/Json.h"
#include "cli/LoadOutput.h"
#include "cli/RewindOptions.h"
#include "cli/SpiceOutput.h"
#include "cli/Version.h"
#include "design/DesignState.h"
#include "design/ReportValues.h"

namespace cli {

namespace {

using namespace design;

void Enter(TDesignState& state, const TAssignment& a) {
    const QuantityInfo& info = Info(a.input);
    const std::string name(info.name);
    long double value;
    try {
        value = ValueOfText(a.text, state.Format());
    } catch (const TCalcFault& fault) {
        // The text as a usage error shows an argument (cut short, control bytes escaped).
        throw TUsageError(name + ": " + ErrorBoxText(NotAFloatMessage(ShownArgument(a.text))));
    }
    if (HasRange(info)) {
        // Judged on the value as the field shows it, as the window does when the field is left.
        const std::string shown = TextOfValue(value, info.decimals, state.Format());
        const long double v = ValueOfText(shown, state.Format());
        if (v < info.minValue || v > info.maxValue)
            throw TUsageError(name + ": " + shown + " is outside its range " +
                              TextOfValue(info.minValue, info.decimals, state.Format()) + " to " +
                              TextOfValue(info.maxValue, info.decimals, state.Format()));
    }
    state.Enter(a.input, a.text);
}

void PrintText(const TDesignState& state, std::ostream& out, std::ostream& err) {
    std::ostringstream text;
    for (const QuantityInfo& info : kQuantities)
        text << info.name << '\t' << state.Text(info.quantity) << '\n';
    text << "CoreTooSmall\t" << (state.Results().CoreTooSmall ? "true" : "false") << '\n';
    out << text.str();
    for (const std::string& fault : state.Faults()) err << fault << '\n';
}

// `checkMember` is empty or the member `, "check": {...}`.
void PrintJson(const TDesignState& state, const std::optional<TReportValues>& report,
               const std::string& reportFault, const std::string& checkMember, std::ostream& out) {
    std::ostringstream json;
    const auto members = [&](bool inputs) {
        const char* separator = "";
        for (const QuantityInfo& info : kQuantities) {
            if (IsInput(info.quantity) != inputs) continue;
            json << separator << Json(info.name) << ": " << Json(state.Text(info.quantity));
            separator = ", ";
        }
    };
    json << "{\"inputs\": {";
    members(true);
    json << "}, \"results\": {";
    members(false);
    json << "}, \"CoreTooSmall\": " << (state.Results().CoreTooSmall ? "true" : "false");
    json << ", \"faults\": [";
    const char* separator = "";
    for (const std::string& fault : state.Faults()) {
        json << separator << Json(fault);
        separator = ", ";
    }
    json << "], \"report\": {";
    if (report) {
        json << "\"LIp\": " << Json(report->LIp) << ", \"LPs1\": " << Json(report->LPs1)
             << ", \"LPs2\": " << Json(report->LPs2) << ", \"LPs3\": " << Json(report->LPs3)
             << ", \"LPS4\": " << Json(report->LPS4);
    } else {
        json << "\"fault\": " << Json(reportFault);
    }
    json << "}" << checkMember << "}\n";
    out << json.str();
}

}  // namespace

int RunCompanion(const TOptions& options, const TNumberFormat& format, std::ostream& out,
                 std::ostream& err, const TReportModule* reports, const TReportRequest& request) {
    if (options.help) {
        out << Usage();
        return 0;
    }
    if (options.version) {
        out << "trafo-calc " << kVersion << '\n';
        return 0;
    }
    if (options.open) return reports->savedReportToPdf(*request.open, *request.pdf, err);

    const std::optional<check::TAssumptions> assumptions = CheckAssumptions(options, format);
    const check::TLoads loads = CheckLoads(options, format);
    TDesignState state(format);
    for (const TAssignment& assignment : options.assignments) Enter(state, assignment);
    // On the final design, before anything is written.
    if (assumptions) {
        RequireUsableLoads(state, loads);
        CheckRewindInputs(options, *assumptions, state);
        RequireUsableBobbin(*assumptions, state);
    }
    bool faulted = !state.Faults().empty();
    if ((request.pdf || request.qrp) && !reports->writeReports(state, request, err)) faulted = true;
    if (request.checkPdf &&
        !reports->writeCheckSheet(state, assumptions.value_or(check::TAssumptions{}), loads,
                                  request, err))
        faulted = true;
    const std::pair<const std::optional<std::string>&, TSpiceFile> spiceFiles[] = {
        {options.spice, TSpiceFile::Model}, {options.spiceDeck, TSpiceFile::Deck}};
    for (const auto& [path, file] : spiceFiles)
        if (path && !WriteSpiceFile(file, state, assumptions.value_or(check::TAssumptions{}), loads,
                                    *path, err))
            faulted = true;
    if (options.curvesCsv && !WriteCurvesCsv(state, assumptions.value_or(check::TAssumptions{}),
                                             loads, *options.curvesCsv, err))
        faulted = true;

    if (!options.json) {
        const std::string table =
            assumptions ? CheckTable(state, *assumptions, loads, options.rate, options.curves) : "";
        PrintText(state, out, err);
        out << table;
        return faulted ? 1 : 0;
    }
    std::optional<TReportValues> report;
    std::string reportFault;
    try {
        report = ReportValues(state);
    } catch (const TCalcFault& fault) {
        reportFault = ErrorBoxText(fault.Message());
        faulted = true;
    }
    const std::string checkMember =
        assumptions
            ? ", \"check\": " + CheckJson(state, *assumptions, loads, options.rate, options.curves)
            : "";
    PrintJson(state, report, reportFault, checkMember, out);
    return faulted ? 1 : 0;
}

}  // namespace cli
