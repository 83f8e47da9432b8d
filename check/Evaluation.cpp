// The check's pipeline, Evaluate's steps in order, each from its file:
//  1. the design's texts read and the reasons a check is not possible tested (here), the turns
//     below the rule of thumb from the calculation run on a copy (CoreAreaPassed.*);
//  2. the windings planned, a kept primary's turns from the test winding (rewind/KeptPrimary.*);
//  3. each winding's wire and style (WindowFit.*: LeastWire, ChooseWire, StyleOf);
//  4. the core and its shape (Core.*: CoreOf, over CoreGeometry.* and the data in Tables.*);
//  5. the windings laid from the bobbin out with their turns to wind, each where the bobbin puts
//     it along the tongue (TurnsToWind.*: WindTurns, over WindowFit.*, Losses.* for the
//     resistances and Voltages.* for the voltages under load);
//  6. the flux, the core loss and the no-load current (Core.*, Magnetising.*);
//  7. the rectifier loads solved, their secondaries' turns rewritten and the windings laid again
//     (Loads.*, over rectifier/);
//  8. the fill and its fit (WindowFit.*: FitOf), the output, the no-load current again under the
//     loads' primary current, the efficiency and the temperature rise (Losses.*), each
//     secondary's no-load voltage ratio (Regulation.*); each secondary shorted
//     (safety/ShortCircuit.*) and the electric-strength tests (safety/TestVoltages.*);
//  9. the verdicts: below the rule of thumb and the core's, windings' and voltages' (Verdicts.*),
//     the loads' (Loads.*), the no-load ratios' (Regulation.*), the rewind's
//     (rewind/RewindFindings.*), the insulation between primary and secondaries and each
//     secondary's SELV (safety/Isolation.*), the shorts' fuses (safety/ShortCircuit.*).
// CheckDesign (DesignCheck.cpp) then adds, to a check that is not possible, the rewind's
// implausible measurements (rewind/RewindFindings.*), and the suggestion of a standard core when
// the design wants one and the core is not one at hand (Suggestion.*: Evaluate on each candidate,
// judged by Sound.*). The rating (Rating.*: RateCore) is apart from CheckDesign: it runs Evaluate
// on the designs the calculation gives on the core entered and keeps the largest sound one
// (Sound.*).

#include "check/Evaluation.h"

#include <cmath>

#include "check/Core.h"
#include "check/CoreAreaPassed.h"
#include "check/Loads.h"
#include "check/Losses.h"
#include "check/Regulation.h"
#include "check/TurnsToWind.h"
#include "check/Verdicts.h"
#include "check/WindowFit.h"
#include "check/rewind/KeptPrimary.h"
#include "check/rewind/RewindFindings.h"
#include "check/safety/Isolation.h"
#include "check/safety/ShortCircuit.h"
#include "check/safety/TestVoltages.h"
#include "check/thermal/HeatBalance.h"
#include "check/thermal/HeatingTest.h"
#include "design/Conversions.h"

namespace check {

namespace {

using design::Quantity;

struct TWindingPlan {
    TWindingCheck check;
    double turns = 0;    // the shown turns rounded up
    double density = 0;  // A/mm²
};

TWindingPlan Plan(std::string winding, std::string label, int secondary, double turns,
                  double current, double density) {
    TWindingPlan plan;
    plan.check.winding = std::move(winding);
    plan.check.label = std::move(label);
    plan.check.secondary = secondary;
    plan.check.current = current;
    plan.turns = std::ceil(turns);
    plan.density = density;
    return plan;
}

// The output the secondaries are to deliver, when each AC one gives a voltage under load (a
// rectified one's is its load's, which the loads' verdicts judge).
void SetOutput(TCheck& check) {
    double output = 0;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        if (!w.loadV && !LoadOn(check, w.secondary)) return;
        output += *w.wantedV * w.current;
    }
    check.outputW = output;
}

TCheck NotPossible(TReason reason) {
    TCheck check;
    check.reason = reason;
    return check;
}

}  // namespace

double DesignValue(const TDesignTexts& d, Quantity q) {
    return static_cast<double>(
        design::ValueOfText(design::TextIn(d.inputs, d.results, q), d.format));
}

double PrimaryCurrent(const TDesignTexts& d) {
    return DesignValue(d, Quantity::Pp) / DesignValue(d, Quantity::Up);
}

Quantity Nth(Quantity first, int i) {
    return static_cast<Quantity>(static_cast<int>(first) + i);
}

namespace {

// What the evaluation reads from the design before any winding is laid: the same at every
// winding temperature.
struct TPrepared {
    std::optional<TCheck> notPossible;  // set when the check is not possible
    std::vector<TWindingPlan> plans;
    double A = 0, B = 0, up = 0, freq = 0, susv = 0;
    bool passed = false;  // below the rule of thumb: the turns as if it passed
};

TPrepared Prepare(const TDesignTexts& d, const TAssumptions& a) {
    using Q = Quantity;
    TPrepared p;
    const auto value = [&d](Q q) { return DesignValue(d, q); };
    const auto stop = [&p](TCheck check) {
        p.notPossible = std::move(check);
        return std::move(p);
    };
    p.A = value(Q::A), p.B = value(Q::B);
    if (!(p.A > 0 && p.B > 0)) return stop(NotPossible(TReason::NoCore));
    p.up = value(Q::Up);
    if (!(p.up > 0)) return stop(NotPossible(TReason::NoPrimaryVoltage));
    p.freq = value(Q::Freq);
    if (!(p.freq > 0)) return stop(NotPossible(TReason::NoFrequency));
    p.susv = value(Q::Susv);
    if (!(p.susv > 0)) return stop(NotPossible(TReason::CoreTooSmall));
    // A fault of the calculation leaves an earlier run's results. Below the rule of thumb the
    // turns are those the calculation gives when its test passes.
    const TCopyRun run = AsIfCoreAreaPassed(d);
    if (!run.texts) {
        TCheck check = NotPossible(TReason::CalculationFault);
        check.calculationFault = run.fault;
        return stop(std::move(check));
    }
    p.passed = d.results.CoreTooSmall;
    const TDesignTexts& turnsFrom = p.passed ? *run.texts : d;
    const auto turnsValue = [&turnsFrom](Q q) { return DesignValue(turnsFrom, q); };
    if (!(turnsValue(Q::NpoV) > 0) || !(turnsValue(Q::BrNP) > 0))
        return stop(NotPossible(TReason::CoreTooSmall));

    // The windings in winding order. A kept primary has the turns the test winding gives.
    const double primaryTurns = KeptPrimaryTurns(a, p.up).value_or(turnsValue(Q::BrNP));
    p.plans.push_back(Plan("primary", "P", 0, primaryTurns, PrimaryCurrent(d), value(Q::Gp)));
    for (int i = 0; i < 4; ++i) {
        const double turns = turnsValue(Nth(Q::BrNS1, i));
        const double current = value(Nth(Q::Is1, i));
        if (!(turns > 0 && current > 0)) continue;
        const std::string k = std::to_string(i + 1);
        p.plans.push_back(Plan("secondary " + k, "S" + k, i + 1, turns, current, value(Q::Gs)));
        p.plans.back().check.wantedV = value(Nth(Q::Us1, i));
    }
    if (p.plans.size() == 1) return stop(NotPossible(TReason::NoSecondary));

    for (TWindingPlan& plan : p.plans) {
        TWindingCheck& w = plan.check;
        w.wireMin = LeastWire(w.current, plan.density);
        if (!ChooseWire(w, a)) return stop(NotPossible(TReason::WireTooThick));
        w.style = StyleOf(w.wire, a.windingStyle);
    }
    for (const TWindingPlan& plan : p.plans)
        if (plan.turns > kMostTurns) return stop(NotPossible(TReason::BobbinTooShort));
    return p;
}

// The windings laid at the assumptions' temperature (LaidTemperatureC), their losses and rise.
TCheck LayAt(const TDesignTexts& d, const TPrepared& p, const TAssumptions& a, const TLoads& loads,
             bool balanced, TLoadsStart* start = nullptr) {
    const double up = p.up, freq = p.freq;
    TCheck check;
    check.possible = true;
    check.windingTemperatureC = LaidTemperatureC(a);
    check.windingTemperatureAuto = balanced;
    check.core = CoreOf(p.A, p.B, a);
    TCoreCheck& core = check.core;
    for (const TWindingPlan& plan : p.plans) {
        check.windings.push_back(plan.check);
        check.windings.back().turns = static_cast<long>(plan.turns);
    }
    const std::optional<double> build = WindTurns(check.windings, core, up, a);
    if (!build) return NotPossible(TReason::BobbinTooShort);
    check.build = *build;
    // The core first: the loads' network draws its magnetising and loss currents too.
    const double turnsP = double(check.windings.front().turnsToWind);
    SetFluxAndLoss(core, up, freq, turnsP, a);
    SetNoLoad(core, up, check.windings.front().current, turnsP, a);
    // A rectified secondary: its turns for the DC wanted, its heat from its RMS current.
    if (const std::optional<TReason> fault =
            SolveLoads(check, loads, up, freq, p.plans.front().density, a, d.format, start))
        return NotPossible(*fault);
    for (const TWindingCheck& w : check.windings) check.copperLossW += w.lossW;
    check.fill = check.build / core.windowWidth;
    check.fits = FitOf(check.fill);
    SetOutput(check);

    // The no-load current's share of the primary's current as the loads have it.
    SetNoLoad(core, up, check.windings.front().current, turnsP, a);
    check.coreLossW = core.lossW;
    if (check.outputW)
        check.efficiency = *check.outputW / (*check.outputW + check.copperLossW + check.coreLossW);
    SetTemperatureRise(check, a);
    SetNoLoadVoltageRatios(check, up);
    return check;
}

// The heating test and, to the full depth, the short circuits, the test voltages and the verdicts
// of a lay that stands.
void Finish(TCheck& check, const TDesignTexts& d, const TPrepared& p, const TAssumptions& a,
            TDepth depth) {
    using Q = Quantity;
    const auto value = [&d](Q q) { return DesignValue(d, q); };
    SetHeatingTest(check, p.up, p.freq, check.windingTemperatureAuto, a);
    if (depth == TDepth::Judged) return;
    SetShortCircuits(check, p.up, p.freq);
    SetTestVoltages(check.safety, a.protectionClass);
    // First: the verdicts below it are of the real core.
    if (p.passed) AddBelowRuleOfThumb(check, p.susv, value(Q::Smin), d.format);
    AddVerdicts(check, value(Q::Koef), a.steel, LeewayOf(a), d.format);
    AddLoadVerdicts(check, d.format);
    AddNoLoadRatioVerdicts(check, a, d.format);
    AddRewindFindings(check, d, a);
    JudgeSafety(check, p.up, a, d.format);
    AddShortCircuitVerdicts(check, d.format);
}

// With the winding temperature auto, each round lays the windings at a temperature and solves the
// heat balance of that lay, its copper loss carried to each temperature by copper's resistance:
// cheap, and exact while the turns and currents stay. Only when the balance lies
// kTemperatureSettledK or more from the lay's temperature are the windings laid again at it (the
// turns to wind and a rectifier's solution move with the resistances). Runaway is held at the
// class's limit plus kRunawayMarginK. Returns the round that stands, none when `first` fails.
TCheck Rounds(const TDesignTexts& d, const TPrepared& p, const TAssumptions& a, const TLoads& loads,
              double first, TDepth depth) {
    TAssumptions at = a;
    const double most = ClassLimitC(a) + kRunawayMarginK;
    double laid = first;
    TLoadsStart start;  // each round's rectifier search from the one before
    for (int round = 1;; ++round) {
        at.windingTemperatureC = laid;
        TCheck check = LayAt(d, p, at, loads, true, &start);
        if (!check.possible) return check;
        const double balanced = BalancedTemperatureC(
            {check.copperLossW, check.coreLossW, check.surfaceCm2, laid}, at, most);
        if (std::fabs(balanced - laid) < kTemperatureSettledK || round == kMostTemperatureRounds) {
            Finish(check, d, p, at, depth);
            return check;
        }
        laid = balanced;
    }
}

}  // namespace

// The rounds start at the class's limit, the hottest a sound design's windings may run; with
// rectifier loads, whose solve is the costly part of a round, at the temperature the rounds find
// without them, a few kelvin from the loads' own.
TCheck Evaluate(const TDesignTexts& d, const TAssumptions& a, const TLoads& loads, TDepth depth) {
    const TPrepared p = Prepare(d, a);
    if (p.notPossible) return *p.notPossible;
    if (a.windingTemperatureC) {
        TCheck check = LayAt(d, p, a, loads, false);
        if (check.possible) Finish(check, d, p, a, depth);
        return check;
    }
    double first = ClassLimitC(a);
    if (!loads.settings.empty()) {
        const TCheck alone = Rounds(d, p, a, {}, first, TDepth::Judged);
        if (alone.possible) first = alone.windingTemperatureC;
    }
    return Rounds(d, p, a, loads, first, depth);
}

}  // namespace check
