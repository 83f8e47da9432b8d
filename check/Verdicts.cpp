#include "check/Verdicts.h"

#include "check/Loads.h"

#include <algorithm>
#include <cmath>

#include "check/Core.h"

namespace check {

namespace {

// "zavojak", "zavojka" or "zavojaka", as the count before it asks.
std::string_view TurnsWord(double count) {
    const double lastTwo = std::fmod(count, 100), last = std::fmod(count, 10);
    if (lastTwo >= 11 && lastTwo <= 14) return "zavojaka";
    if (last == 1) return "zavojak";
    if (last >= 2 && last <= 4) return "zavojka";
    return "zavojaka";
}

std::string Turns(long count) {
    return std::to_string(count) + " " + std::string(TurnsWord(double(count)));
}

// After "sa": "sa 1 zavojkom", "sa 2 zavojka", "sa 5 zavojaka".
std::string WithTurns(long count) {
    const long lastTwo = count % 100;
    if (count % 10 == 1 && lastTwo != 11) return "sa " + std::to_string(count) + " zavojkom";
    return "sa " + Turns(count);
}

// The clause as a sentence's start: its first letter (ASCII) in capitals.
std::string Capitalised(std::string_view clause) {
    std::string text(clause);
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
    return text;
}

// A temperature that may lie below 0 °C, with the typographic minus.
std::string Celsius(double value, const design::TNumberFormat& f) {
    return value < 0 ? "−" + FixedText(-value, 0, f) : FixedText(value, 0, f);
}

void AddVerdict(TCheck& check, std::string code, std::string text, TSeverity severity) {
    check.verdicts.push_back({std::move(code), std::move(text), severity});
}

// The grade of most loss among those below `loss`, if any.
const TSteelGrade* NextLowerLoss(double loss) {
    const TSteelGrade* better = nullptr;
    for (const TSteelGrade& grade : SteelGrades())
        if (grade.lossWPerKg < loss && (!better || grade.lossWPerKg > better->lossWPerKg))
            better = &grade;
    return better;
}

// The grade of least loss of the table.
const TSteelGrade& LeastLoss() {
    const std::vector<TSteelGrade>& grades = SteelGrades();
    return *std::min_element(
        grades.begin(), grades.end(),
        [](const TSteelGrade& x, const TSteelGrade& y) { return x.lossWPerKg < y.lossWPerKg; });
}

// The steel to take instead, after "smanjite Bmax": for a known grade the next of lower loss (none
// for the best); for a steel not known, whose loss is taken as the worst grade's, a known grade of
// least loss, since any known grade has a loss one can count on.
std::string SteelAdvice(std::string_view steel) {
    if (const TSteelGrade* current = SteelNamed(steel)) {
        const TSteelGrade* better = NextLowerLoss(current->lossWPerKg);
        if (!better) return {};
        return " ili uzmite lim manjih gubitaka (na primer " + std::string(better->name) + ")";
    }
    return " ili uzmite lim poznatih malih gubitaka (na primer " + std::string(LeastLoss().name) +
           "): ovaj lim je nepoznat, pa su mu gubici računati kao najlošijem iz tabele";
}

// HeatAdvice on a core at hand, whose size and steel stay; with the primary kept its flux, and so
// the core loss, stay too.
std::string HeatAdviceAtHand(const TCheck& check, const TLeeway& leeway,
                             const design::TNumberFormat& f) {
    const std::string iron = FixedText(check.coreLossW, 2, f),
                      copper = FixedText(check.copperLossW, 2, f);
    if (check.coreLossW > check.copperLossW)
        return "Veći deo gubitaka je u gvožđu (" + iron + " W, u bakru " + copper + " W): " +
               (leeway.primaryKept ? "njih određuju jezgro i primar koji ostaje, a smanjuje ih "
                                     "samo novi primar sa više zavojaka."
                                   : "smanjite Bmax.");
    return "Veći deo gubitaka je u bakru (" + copper + " W, u gvožđu " + iron + " W): " +
           (leeway.primaryKept ? "uzmite manju gustinu struje sekundara ili smanjite struje "
                                 "sekundara."
                               : "uzmite manju gustinu struje primara i sekundara.");
}

// What makes the transformer cooler, from the larger part of its loss.
std::string HeatAdvice(const TCheck& check, std::string_view steel, const TLeeway& leeway,
                       const design::TNumberFormat& f) {
    if (leeway.coreAtHand) return HeatAdviceAtHand(check, leeway, f);
    if (check.coreLossW > check.copperLossW)
        return "Veći deo gubitaka je u gvožđu (" + FixedText(check.coreLossW, 2, f) +
               " W, u bakru " + FixedText(check.copperLossW, 2, f) + " W): smanjite Bmax" +
               SteelAdvice(steel) + ".";
    return "Veći deo gubitaka je u bakru (" + FixedText(check.copperLossW, 2, f) + " W, u gvožđu " +
           FixedText(check.coreLossW, 2, f) +
           " W): uzmite veće jezgro ili manju gustinu struje primara i sekundara.";
}

// What makes the windings fit a core at hand: thinner wire, or fewer turns where the primary is new
// and its flux leaves room for them.
std::string FitAdviceAtHand(const TCheck& check, const TLeeway& leeway) {
    if (leeway.primaryKept)
        return "uz primar koji ostaje uzmite veću gustinu struje sekundara (tanja žica) ili "
               "smanjite struje sekundara";
    return std::string("na ovom jezgru povećajte ") +
           (check.core.fluxMainsPlus10T < kFluxHighT ? "Bmax (manje zavojaka) ili " : "") +
           "gustinu struje primara i sekundara (tanja žica)";
}

void AddFitVerdict(TCheck& check, const TLeeway& leeway, const design::TNumberFormat& f) {
    const std::string fill = FixedText(check.fill * 100, 0, f);
    const std::string build = FixedText(check.build, 1, f);
    const std::string width = FixedText(check.core.windowWidth, 1, f);
    switch (check.fits) {
        case TFit::Yes:
            AddVerdict(check, "fits",
                       "Namotaji staju u prozor jezgra: zauzimaju " + fill + " % njegove širine (" +
                           build + " od " + width + " mm).",
                       TSeverity::Good);
            break;
        case TFit::Tight:
            AddVerdict(check, "tight",
                       "Namotaji jedva staju u prozor: zauzimaju " + fill + " % njegove širine (" +
                           build + " od " + width + " mm). Motajte vrlo uredno ili " +
                           (leeway.coreAtHand ? FitAdviceAtHand(check, leeway)
                                              : "uzmite deblji paket (veće B) ili veće jezgro") +
                           ".",
                       TSeverity::Warning);
            break;
        case TFit::No:
            AddVerdict(
                check, "does_not_fit",
                "Namotaji ne staju u prozor: treba im " + build + " mm, a prozor je širok " +
                    width + " mm. " +
                    (leeway.coreAtHand ? Capitalised(FitAdviceAtHand(check, leeway))
                                       : "Uzmite deblji paket (veće B) ili veće jezgro (veće A)") +
                    ".",
                TSeverity::Bad);
            break;
    }
}

void AddVoltageVerdicts(TCheck& check, const TWindingCheck& w, const TLeeway& leeway,
                        const design::TNumberFormat& f) {
    const double wanted = *w.wantedV;
    const std::string k = std::to_string(w.secondary);
    const std::string wantedText = FixedText(wanted, 2, f) + " V";
    if (!w.voltageReachable || !w.loadV) {
        AddVerdict(check, "voltage_unreachable_" + k,
                   "Sekundar " + k + " ni sa koliko god zavojaka ne daje " + wantedText +
                       " pod opterećenjem: pad napona na otporu namotaja veći je od napona po "
                       "zavojku. Uzmite manju gustinu struje sekundara" +
                       (leeway.coreAtHand ? "" : " ili veće jezgro") + ".",
                   TSeverity::Bad);
        return;
    }
    const double load = *w.loadV;
    const bool low = load<kVoltageLow * wanted, high = load> kVoltageHigh * wanted;
    if (low || high) {
        // The turns to wind are as close as whole turns come: one turn is worth over 10 % of Us.
        AddVerdict(
            check, "voltage_coarse_" + k,
            "Sekundar " + k + " ni " + WithTurns(w.turnsToWind) + " za namotavanje ne daje " +
                wantedText + ": pod opterećenjem daje " + FixedText(load, 2, f) +
                " V, jer jedan zavojak nosi " + FixedText(load / double(w.turnsToWind), 2, f) +
                " V. " +
                (leeway.primaryKept ? "Primar ostaje, pa je napon po zavojku dat: bliže se ne može."
                                    : "Smanjite Bmax, pa će zavojaka po voltu biti više."),
            TSeverity::Warning);
        return;
    }
    // What the calculation's turns would give, for the winder who reads them in the main window;
    // with the primary kept they are for another primary (see kept_primary_turns). Unset: those
    // turns would give no voltage under load at all.
    if (leeway.primaryKept) return;
    const std::optional<double> calculation = w.calculationLoadV;
    const bool calculationLow = !calculation || *calculation < kVoltageLow * wanted;
    if (!calculationLow && !(*calculation > kVoltageHigh * wanted)) return;
    AddVerdict(check, (calculationLow ? "voltage_low_" : "voltage_high_") + k,
               "Sekundar " + k + " bi " + WithTurns(w.turns) +
                   " iz proračuna pod opterećenjem davao " +
                   (calculationLow ? "premalo: " : "previše: ") +
                   (calculation ? FixedText(*calculation, 2, f) : std::string("–")) + " V umesto " +
                   wantedText + ". Za " + wantedText + " namotajte " + Turns(w.turnsToWind) +
                   " (za namotavanje).",
               TSeverity::Warning);
}

}  // namespace

void AddVerdicts(TCheck& check, double koef, std::string_view steel, const TLeeway& leeway,
                 const design::TNumberFormat& f) {
    const TCoreCheck& core = check.core;
    AddFitVerdict(check, leeway, f);

    const TSafetyCheck& s = check.safety;
    const std::string hot =
        "pri ispitivanju zagrevanja (ulazni napon 1,06 × Up) namotaji dostižu "
        "oko " +
        FixedText(s.windingC, 0, f) + " °C (okolina " + Celsius(s.ambientC, f) + " °C, porast " +
        FixedText(s.heatingTestRiseK, 0, f) + " K)";
    const std::string limit =
        "klasa izolacije " + s.insulationClass + " dozvoljava " + FixedText(s.limitC, 0, f) + " °C";
    if (s.windingC > s.limitC)
        AddVerdict(check, "too_hot",
                   "Transformator će se pregrejati: " + hot + ", a " + limit + ". " +
                       HeatAdvice(check, steel, leeway, f),
                   TSeverity::Bad);
    else if (s.windingC > s.limitC - kWarmBelowLimitK)
        AddVerdict(check, "warm",
                   "Transformator će biti topao: " + hot + ", manje od " +
                       FixedText(kWarmBelowLimitK, 0, f) + " K ispod granice: " + limit + ". " +
                       HeatAdvice(check, steel, leeway, f),
                   TSeverity::Warning);

    if (core.lossExtrapolated)
        AddVerdict(check, "core_loss_extrapolated",
                   "Gubici u gvožđu na " + FixedText(core.frequencyHz, 0, f) +
                       " Hz su procena: lim je dat gubicima na 50 Hz, a za višu frekvencu nema "
                       "javnog podatka o tome koliki su deo histerezisni, a koliki vrtložni "
                       "gubici; vrtložni rastu sa kvadratom frekvence, pa stvarni gubici mogu biti "
                       "veći od " +
                       FixedText(check.coreLossW, 2, f) +
                       " W. Proverite ih podacima proizvođača lima za tu frekvencu.",
                   TSeverity::Warning);

    if (!leeway.fluxMeasured && core.fluxMainsPlus10T > kFluxHighT)
        AddVerdict(check, "flux_high",
                   "Indukcija je previsoka: pri mrežnom naponu većem za 10 % iznosi " +
                       FixedText(core.fluxMainsPlus10T, 2, f) + " T, više od " +
                       FixedText(kFluxHighT, 1, f) +
                       " T, i jezgro ulazi u zasićenje. Smanjite Bmax tako da indukcija i tada "
                       "ostane ispod " +
                       FixedText(kFluxHighT, 1, f) + " T.",
                   TSeverity::Bad);

    for (const TWindingCheck& w : check.windings)
        // A rectified secondary's turns are for its DC: its verdicts are the load's.
        if (w.secondary != 0 && !LoadOn(check, w.secondary))
            AddVoltageVerdicts(check, w, leeway, f);

    // Koef sizes the primary: a kept one it does not change.
    if (!leeway.primaryKept && check.efficiency && *check.efficiency < koef - kEfficiencyMargin)
        AddVerdict(check, "efficiency_optimistic",
                   "Uneti Koef.korisnog dejstva je preoptimističan: po proveri je " +
                       FixedText(*check.efficiency, 2, f) + ", a uneto je " +
                       FixedText(koef, 2, f) +
                       ". Unesite manji Koef.korisnog dejstva, pa će primar biti računat za "
                       "stvarnu snagu.",
                   TSeverity::Warning);
}

void AddBelowRuleOfThumb(TCheck& check, double susv, double smin, const design::TNumberFormat& f) {
    AddVerdict(check, "below_rule_of_thumb",
               "Presek " + FixedText(susv, 2, f) + " cm² je manji od " + FixedText(smin, 2, f) +
                   " cm² koliko traži pravilo Smin = √Pp; ispod je provera stvarnog jezgra.",
               TSeverity::Warning);
}

}  // namespace check
