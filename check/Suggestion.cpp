#include "check/Suggestion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "check/Core.h"
#include "check/Evaluation.h"
#include "check/Physics.h"
#include "check/Regulation.h"
#include "check/Sound.h"
#include "check/Verdicts.h"
#include "check/WindowFit.h"
#include "check/thermal/HeatBalance.h"
#include "design/DesignState.h"

namespace check {

namespace {

using design::Quantity;

// The stacks tried, as multiples of the tongue.
constexpr std::array<double, 5> kStackRatios = {1, 1.25, 1.5, 1.75, 2};
// Copper per metre and mm² of section: 1 m·mm² is 10⁻³ dm³.
constexpr double kCopperKgPerMMm2 = kCopperDensityKgPerDm3 / 1000;

struct TCandidate {
    std::string A, B;
    double steelKey;  // t²·b: the steel mass up to a factor every candidate shares
};

std::vector<TCandidate> Candidates(const design::TNumberFormat& format) {
    std::vector<TCandidate> candidates;
    for (const int lamination : StandardLaminations()) {
        const double tongueCm = lamination / 30.0;
        for (const double ratio : kStackRatios) {
            TCandidate c{design::TextOfValue(tongueCm, 2, format),
                         design::TextOfValue(tongueCm * ratio, 2, format), 0};
            const double t = static_cast<double>(design::ValueOfText(c.A, format));
            const double b = static_cast<double>(design::ValueOfText(c.B, format));
            c.steelKey = t * t * b;
            candidates.push_back(std::move(c));
        }
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const TCandidate& x, const TCandidate& y) { return x.steelKey < y.steelKey; });
    return candidates;
}

// What keeps the heaviest candidate from being sound, as the end of the sentence that says none
// is: from its colon to its full stop.
std::string WhyNotSound(const TCheck& c, const TAssumptions& a, const design::TNumberFormat& f) {
    if (!c.possible) return ". Na najvećem: " + ReasonText(c);
    std::vector<std::string> why;
    if (c.fits != TFit::Yes)
        why.push_back("namotaji zauzimaju " + FixedText(c.fill * 100, 0, f) +
                      " % širine prozora (staju do " + FixedText(kFillYes * 100, 0, f) + " %)");
    if (!WithinRiseLimit(c, a))
        why.push_back("zagrevanje pri 1,06 × Up je " + FixedText(c.safety.heatingTestRiseK, 0, f) +
                      " K (dozvoljeno " + FixedText(RiseLimitK(a), 0, f) + " K)");
    if (c.core.fluxMainsPlus10T > kFluxHighT)
        why.push_back("indukcija pri mreži +10 % je " + FixedText(c.core.fluxMainsPlus10T, 2, f) +
                      " T");
    if (!SecondariesAtTheirVoltage(c)) why.push_back("sekundar ne daje svoj napon");
    if (const std::optional<double> ratio = LargestNoLoadVoltageRatio(c);
        ratio && !NoLoadRatiosWithin(c, a))
        why.push_back("napon praznog hoda je " + FixedText(*ratio, 2, f) +
                      " puta napon pod opterećenjem (dozvoljeno " +
                      FixedText(NoLoadRatioLimit(RatedOutputVA(c), a), 2, f) + ")");
    if (why.empty()) return ".";
    std::string text = ": na najvećem, " + c.core.lamination + ", ";
    for (std::size_t i = 0; i < why.size(); ++i) text += (i > 0 ? ", " : "") + why[i];
    if (a.steel == kUnknownSteel)
        text += "; gubici nepoznatog lima računati su kao za " + std::string(LossGrade(a).name) +
                ", najlošiji lim iz tabele";
    return text + '.';
}

}  // namespace

double MassKg(const TCheck& check) {
    double copper = 0;
    for (const TWindingCheck& w : check.windings)
        copper += w.lengthM * std::numbers::pi / 4 * w.wire * w.wire * kCopperKgPerMMm2;
    return check.core.massKg + copper;
}

bool WantsSuggestion(const TDesignTexts& d, const TCheck& check, const TAssumptions& a) {
    using Q = Quantity;
    // No core mends a fault of the calculation.
    if (Sound(check, a) || check.reason == TReason::CalculationFault ||
        !(DesignValue(d, Q::Pp) > 0))
        return false;
    for (int i = 0; i < 4; ++i)
        if (DesignValue(d, Nth(Q::Us1, i)) * DesignValue(d, Nth(Q::Is1, i)) > 0) return true;
    return false;
}

// Candidates in order of steel: once a candidate's steel alone outweighs the lightest sound one
// found, so do the steel and copper of every later one. With rectifier loads a candidate is judged
// first without them, as the calculation sizes it for its Us·Is, and only one sound so, and lighter
// so than the lightest found, again with them: solving the loads takes milliseconds a core, and
// seconds on one too small for them.
void Suggest(const TDesignTexts& d, const TAssumptions& a, const TLoads& loads, TCheck& check) {
    double best = std::numeric_limits<double>::infinity();
    double steelPerKey = 0;  // kg of steel per unit of t²·b, from the first candidate evaluated
    int evaluated = 0, fluxHigh = 0;
    double lowestFluxT = std::numeric_limits<double>::infinity();
    std::optional<TCheck> heaviest;  // the last candidate evaluated
    const auto entered = [&](const std::string& text, Quantity q) {
        return design::ValueOfText(text, d.format) ==
               design::ValueOfText(design::TextIn(d.inputs, d.results, q), d.format);
    };
    for (const TCandidate& c : Candidates(d.format)) {
        if (steelPerKey > 0 && steelPerKey * c.steelKey >= best) break;
        // The core entered is not sound as entered: offering it again would say nothing.
        if (entered(c.A, Quantity::A) && entered(c.B, Quantity::B)) continue;
        design::TDesignInputs inputs = d.inputs;
        inputs.A = c.A;
        inputs.B = c.B;
        design::TDesignState state(inputs, d.results, d.format);
        state.Recalculate();
        if (!state.Faults().empty()) continue;
        const TDesignTexts texts{state.Inputs(), state.Results(), d.format};
        TCheck candidate = Evaluate(texts, a, {}, TDepth::Judged);
        if (!candidate.possible) {
            heaviest = candidate;
            continue;
        }
        steelPerKey = candidate.core.massKg / c.steelKey;
        ++evaluated;
        lowestFluxT = std::min(lowestFluxT, candidate.core.fluxMainsPlus10T);
        if (candidate.core.fluxMainsPlus10T > kFluxHighT) ++fluxHigh;
        if (Sound(candidate, a) && !loads.settings.empty() && MassKg(candidate) < best)
            candidate = Evaluate(texts, a, loads, TDepth::Judged);
        if (!Sound(candidate, a)) {
            heaviest = candidate;
            continue;
        }
        const double mass = MassKg(candidate);
        if (mass < best) {
            best = mass;
            check.suggestion = TSuggestion{candidate.core.lamination, c.A, c.B, mass};
        }
    }
    if (check.suggestion) return;
    const std::string bmax = design::TextIn(d.inputs, d.results, Quantity::Bmax);
    if (evaluated > 0 && fluxHigh == evaluated) {
        check.noSuggestion = "Nijedno standardno jezgro ne prolazi sa unetim Bmax = " + bmax +
                             " T: na svakom je indukcija pri mrežnom naponu većem za 10 % "
                             "najmanje " +
                             FixedText(lowestFluxT, 3, d.format) + " T, više od " +
                             FixedText(kFluxHighT, 1, d.format) +
                             " T. Smanjite Bmax, pa će se predlog ponovo tražiti.";
        return;
    }
    check.noSuggestion =
        "Nijedno standardno jezgro, do najvećeg sa paketom od dva srednja stuba, ne prolazi "
        "proveru za ovu snagu" +
        (heaviest ? WhyNotSound(*heaviest, a, d.format) : std::string("."));
}

}  // namespace check
