#include "check/safety/Isolation.h"

#include <algorithm>

#include "check/WindowFit.h"

namespace check {

namespace {

constexpr TCreepageRow kCreepageRows[] = {
#include "creepage.inc"
};

constexpr bool CreepageInOrder() {
    for (std::size_t i = 1; i < std::size(kCreepageRows); ++i)
        if (!(kCreepageRows[i - 1].workingV < kCreepageRows[i].workingV)) return false;
    return true;
}
static_assert(CreepageInOrder(), "creepage.csv: working voltages ascending, each once");

// A sum of decimal figures (8 × 0.05 mm) meets a limit it equals in decimal.
constexpr double kToleranceMm = 1e-9;

int GroupColumn(TMaterialGroup group) {
    switch (group) {
        case TMaterialGroup::I:
            return 0;
        case TMaterialGroup::II:
            return 1;
        case TMaterialGroup::IIIa:
        case TMaterialGroup::IIIb:
            break;
    }
    return 2;
}

// The first row at or above `workingV`; none above the last.
const TCreepageRow* RowFor(double workingV) {
    const auto row = std::find_if(std::begin(kCreepageRows), std::end(kCreepageRows),
                                  [&](const TCreepageRow& r) { return r.workingV >= workingV; });
    return row == std::end(kCreepageRows) ? nullptr : &*row;
}

// Why the insulation as laid falls short, each a clause of the verdict; none when it does not.
std::vector<std::string> Shortfalls(const TSafetyCheck& s, const TAssumptions& a,
                                    const TCreepageRow& row, const design::TNumberFormat& f) {
    std::vector<std::string> why;
    const double needed = *s.creepageNeededMm;
    if (s.creepageMm + kToleranceMm < needed)
        why.push_back(
            "put struje puzanja od " + FixedText(s.creepageMm, 2, f) + " mm je kraći od " +
            FixedText(needed, 2, f) + " mm, koliko IEC 60664-1 traži za pojačanu izolaciju do " +
            FixedText(row.workingV, 0, f) + " V (grupa materijala " + s.materialGroup + ")");
    const bool concentric = a.bobbin == TBobbin::Concentric;
    if (!concentric && s.partitionMm + kToleranceMm < kSolidInsulationLeastMm)
        why.push_back("pregrada kalema od " + FixedText(s.partitionMm, 2, f) + " mm je tanja od " +
                      FixedText(kSolidInsulationLeastMm, 1, f) + " mm čvrste izolacije");
    const double barrier = BarrierMm(a);
    if (concentric && s.barrierLayers < kThinLayersLeast &&
        barrier + kToleranceMm < kSolidInsulationLeastMm)
        why.push_back("barijera od " + std::to_string(s.barrierLayers) + " sloja trake (" +
                      FixedText(barrier, 2, f) + " mm) ima manje od " +
                      std::to_string(kThinLayersLeast) + " sloja i tanja je od " +
                      FixedText(kSolidInsulationLeastMm, 1, f) + " mm");
    return why;
}

void AddSelv(TCheck& check, const design::TNumberFormat& f) {
    TSafetyCheck& s = check.safety;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const double noLoad = w.noLoadV.value_or(0);
        s.selv.push_back({w.winding, noLoad, noLoad <= kSelvMostV && s.isolationSound == true});
        if (!s.isolationSound || noLoad <= kSelvMostV) continue;
        const std::string k = std::to_string(w.secondary);
        check.verdicts.push_back(
            {"not_selv_" + k,
             "Sekundar " + k + " u praznom hodu pri nazivnom naponu mreže daje " +
                 FixedText(noLoad, 1, f) + " V, više od " + FixedText(kSelvMostV, 0, f) +
                 " V: to nije bezbedan mali napon (SELV), pa njegov izlaz traži zaštitu kao "
                 "strujno kolo mreže (izolovani priključci, zaštita od dodira).",
             TSeverity::Warning});
    }
}

}  // namespace

std::span<const TCreepageRow> CreepageRows() {
    return kCreepageRows;
}

std::optional<double> ReinforcedCreepageMm(double workingV, TMaterialGroup group) {
    const TCreepageRow* row = RowFor(workingV);
    if (!row) return std::nullopt;
    return 2 * row->basicMm[GroupColumn(group)];
}

void JudgeSafety(TCheck& check, double up, const TAssumptions& a, const design::TNumberFormat& f) {
    TSafetyCheck& s = check.safety;
    const bool concentric = a.bobbin == TBobbin::Concentric;
    s.bobbin = BobbinCode(a.bobbin);
    s.creepageMm = a.creepageMm;
    s.marginMm = MarginMm(a);
    s.partitionMm = concentric ? 0 : a.partitionMm;
    s.barrierLayers = concentric ? static_cast<int>(a.barrierLayers) : 0;
    s.tapeMm = a.tapeMm;
    s.materialGroup = MaterialGroupCode(a.materialGroup);
    s.primaryLeadsSleeved = concentric;
    s.creepageNeededMm = ReinforcedCreepageMm(up, a.materialGroup);
    if (a.rewind.keptPrimary) {
        check.verdicts.push_back(
            {"isolation_unknown",
             "Primar ostaje na kalemu, a njegova izolacija nije poznata: izolacija između primara "
             "i sekundara ne može se oceniti, pa ni to da li su sekundari bezbedan mali napon "
             "(SELV).",
             TSeverity::Warning});
    } else if (!s.creepageNeededMm) {
        const double lastV = CreepageRows().back().workingV;
        check.verdicts.push_back(
            {"isolation_not_judged",
             "Za napon primara od " + FixedText(up, 0, f) + " V javni redovi IEC 60664-1 (do " +
                 FixedText(lastV, 0, f) +
                 " V) ne daju put struje puzanja: izolacija između primara i sekundara ne može se "
                 "oceniti, pa ni SELV.",
             TSeverity::Warning});
    } else {
        const std::vector<std::string> why = Shortfalls(s, a, *RowFor(up), f);
        s.isolationSound = why.empty();
        if (!why.empty()) {
            std::string text = "Izolacija između primara i sekundara ne zadovoljava javne brojke: ";
            for (std::size_t i = 0; i < why.size(); ++i) text += (i == 0 ? "" : "; ") + why[i];
            text += concentric ? ". Povećajte put struje puzanja (margine na krajevima namotaja) "
                                 "ili broj slojeva trake između primara i sekundara."
                               : ". Uzmite kalem sa dužim putem struje puzanja preko pregrade ili "
                                 "debljom pregradom.";
            check.verdicts.push_back({"isolation_unsound", text, TSeverity::Bad});
        }
    }
    AddSelv(check, f);
}

}  // namespace check
