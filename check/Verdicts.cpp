#include "check/Verdicts.h"

#include <cmath>

namespace check {

namespace {

// "navojak", "navojka" or "navojaka", as the count before it asks.
std::string_view TurnsWord(double count) {
    const double lastTwo = std::fmod(count, 100), last = std::fmod(count, 10);
    if (lastTwo >= 11 && lastTwo <= 14) return "navojaka";
    if (last == 1) return "navojak";
    if (last >= 2 && last <= 4) return "navojka";
    return "navojaka";
}

void AddVerdict(TCheck& check, std::string code, std::string text, TSeverity severity) {
    check.verdicts.push_back({std::move(code), std::move(text), severity});
}

}  // namespace

void AddVerdicts(TCheck& check, double koef, const design::TNumberFormat& f) {
    const TCoreCheck& core = check.core;
    const std::string fill = FixedText(check.fill * 100, 0, f);
    const std::string build = FixedText(check.build, 1, f);
    const std::string width = FixedText(core.windowWidth, 1, f);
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
                           build + " od " + width +
                           " mm). Motajte vrlo uredno ili uzmite deblji paket (veće B) ili veće "
                           "jezgro.",
                       TSeverity::Warning);
            break;
        case TFit::No:
            AddVerdict(check, "does_not_fit",
                       "Namotaji ne staju u prozor: treba im " + build + " mm, a prozor je širok " +
                           width + " mm. Uzmite deblji paket (veće B) ili veće jezgro (veće A).",
                       TSeverity::Bad);
            break;
    }

    const std::string rise = FixedText(check.temperatureRiseK, 0, f);
    if (check.temperatureRiseK > kTooHotK)
        AddVerdict(check, "too_hot",
                   "Transformator će se pregrejati: zagrejaće se za oko " + rise +
                       " K iznad okoline, a dozvoljeno je do " + FixedText(kTooHotK, 0, f) +
                       " K. Uzmite veće jezgro ili manju gustinu struje (Gp, Gs).",
                   TSeverity::Bad);
    else if (check.temperatureRiseK > kWarmK)
        AddVerdict(check, "warm",
                   "Transformator će biti topao: zagrejaće se za oko " + rise +
                       " K iznad okoline (više od " + FixedText(kWarmK, 0, f) +
                       " K). Za hladniji rad uzmite veće jezgro ili manju gustinu struje.",
                   TSeverity::Warning);

    if (core.fluxMainsPlus10T > kFluxHighT)
        AddVerdict(check, "flux_high",
                   "Indukcija je previsoka: pri mrežnom naponu većem za 10 % iznosi " +
                       FixedText(core.fluxMainsPlus10T, 2, f) + " T, više od " +
                       FixedText(kFluxHighT, 1, f) +
                       " T, i jezgro ulazi u zasićenje. Smanjite Bmax tako da indukcija i tada "
                       "ostane ispod " +
                       FixedText(kFluxHighT, 1, f) + " T.",
                   TSeverity::Bad);

    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const double wanted = *w.wantedV, load = *w.loadV;
        const bool low = load < kVoltageLow * wanted;
        if (!low && !(load > kVoltageHigh * wanted)) continue;
        const std::string k = std::to_string(w.secondary);
        std::string text = "Sekundar " + k + " pod opterećenjem daje " +
                           (low ? "premalo: " : "previše: ") + FixedText(load, 2, f) +
                           " V umesto " + FixedText(wanted, 2, f) + " V.";
        // V grows in proportion to the turns on the same wire and mean turn.
        if (load > 0) {
            const double turns = std::ceil(w.turns * wanted / load);
            text += " Za " + FixedText(wanted, 2, f) + " V namotajte " + FixedText(turns, 0, f) +
                    " " + std::string(TurnsWord(turns)) + " umesto " + std::to_string(w.turns) +
                    ".";
        } else {
            text += " Namotaj ima preveliki otpor: uzmite manju gustinu struje (Gs).";
        }
        AddVerdict(check, (low ? "voltage_low_" : "voltage_high_") + k, std::move(text),
                   TSeverity::Warning);
    }

    if (check.efficiency < koef - kEfficiencyMargin)
        AddVerdict(check, "efficiency_optimistic",
                   "Uneti stepen iskorišćenja je preoptimističan: po proveri je " +
                       FixedText(check.efficiency, 2, f) +
                       ", a uneto je Koef = " + FixedText(koef, 2, f) +
                       ". Unesite manji Koef, pa će primar biti računat za stvarnu snagu.",
                   TSeverity::Warning);
}

void AddBelowRuleOfThumb(TCheck& check, double susv, double smin, const design::TNumberFormat& f) {
    AddVerdict(check, "below_rule_of_thumb",
               "Presek " + FixedText(susv, 2, f) + " cm² je manji od " + FixedText(smin, 2, f) +
                   " cm² koliko traži pravilo Smin = √Pp; ispod je provera stvarnog jezgra.",
               TSeverity::Warning);
}

}  // namespace check
