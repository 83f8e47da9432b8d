#include "check/DesignCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "check/Evaluation.h"
#include "check/Suggestion.h"
#include "check/Tables.h"

namespace check {

namespace {

using design::Quantity;

constexpr double kFillYes = 0.90;    // the window's width the windings may take and still fit
constexpr double kFillTight = 1.00;  // beyond it they do not fit
constexpr double kTooHotK = 65;
constexpr double kWarmK = 50;
constexpr double kMainsHigh = 1.1;  // mains +10 %
constexpr double kFluxHighT = 1.6;
constexpr double kVoltageLow = 0.95;
constexpr double kVoltageHigh = 1.05;
constexpr double kEfficiencyMargin = 0.05;
constexpr double kFieldFactor = 4.44;
constexpr double kLossFluxT = 1.5;  // the steel grade's loss is given at 1.5 T and 50 Hz
constexpr double kLossFrequencyHz = 50;
constexpr double kLossFrequencyExponent = 1.3;
// McLyman's surface rule: temperature rise in K from the loss per cm² of the outer surface.
constexpr double kRiseCoefficient = 450;
constexpr double kRiseExponent = 0.826;
// L / o is a quotient of two decimal texts: a winding length of exactly k diameters takes k turns.
constexpr double kWholeTurnTolerance = 1e-9;
// Beyond any bobbin, and within what the turns' and layers' integers hold.
constexpr double kMostTurns = 1e15;

double Value(const TDesignTexts& d, Quantity q) {
    return DesignValue(d, q);
}

// 3t written without trailing zeros: "EI-84", "EI-82.5".
std::string LaminationName(double width) {
    char buffer[512];  // any double, fixed
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, width, std::chars_format::fixed, 3);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return "EI-" + text;
}

bool IsStandard(double width) {
    const std::vector<int>& standard = StandardLaminations();
    return std::any_of(standard.begin(), standard.end(),
                       [&](int n) { return std::fabs(n - width) < 1e-6; });
}

const TSteelGrade* SteelNamed(std::string_view name) {
    const std::vector<TSteelGrade>& grades = SteelGrades();
    const auto grade = std::find_if(grades.begin(), grades.end(),
                                    [&](const TSteelGrade& g) { return g.name == name; });
    return grade == grades.end() ? nullptr : &*grade;
}

// "navojak", "navojka" or "navojaka", as the count before it asks.
std::string_view TurnsWord(double count) {
    const double lastTwo = std::fmod(count, 100), last = std::fmod(count, 10);
    if (lastTwo >= 11 && lastTwo <= 14) return "navojaka";
    if (last == 1) return "navojak";
    if (last >= 2 && last <= 4) return "navojka";
    return "navojaka";
}

struct TWindingPlan {
    TWindingCheck check;
    double turns = 0;    // the shown turns rounded up
    double density = 0;  // A/mm²
};

TCheck NotPossible(TReason reason) {
    TCheck check;
    check.reason = reason;
    return check;
}

void AddVerdict(TCheck& check, std::string code, std::string text, TSeverity severity) {
    check.verdicts.push_back({std::move(code), std::move(text), severity});
}

void AddVerdicts(TCheck& check, const TCoreCheck& core, double koef,
                 const design::TNumberFormat& f) {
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

// Each assumption's sensible range, both ends included.
struct TRange {
    const char* what;
    double TAssumptions::*value;
    double min, max;
};
constexpr TRange kRanges[] = {
    {"the steel density (kg/dm³)", &TAssumptions::steelDensityKgPerDm3, 7.0, 8.0},
    {"the stacking factor", &TAssumptions::stackingFactor, 0.8, 1.0},
    {"the build factor", &TAssumptions::buildFactor, 1.0, 2.0},
    {"the bobbin wall (mm)", &TAssumptions::bobbinWall, 0, 5},
    {"the layer insulation (mm)", &TAssumptions::layerInsulation, 0, 1},
    {"the winding insulation (mm)", &TAssumptions::windingInsulation, 0, 3},
    {"the winding temperature (°C)", &TAssumptions::windingTemperatureC, 20, 180},
    {"the copper resistivity at 20 °C (Ω·mm²/m)", &TAssumptions::copperResistivity20, 0.015, 0.02},
    {"the copper temperature coefficient (1/K)", &TAssumptions::copperTemperatureCoefficient, 0.003,
     0.005},
    {"the rating's temperature rise limit (K)", &TAssumptions::maxRiseK, 20, 100},
};

std::string Shortest(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

double DesignValue(const TDesignTexts& d, Quantity q) {
    return static_cast<double>(
        design::ValueOfText(design::TextIn(d.inputs, d.results, q), d.format));
}

Quantity Nth(Quantity first, int i) {
    return static_cast<Quantity>(static_cast<int>(first) + i);
}

TCheck Evaluate(const TDesignTexts& d, const TAssumptions& a) {
    using Q = Quantity;
    const double A = Value(d, Q::A), B = Value(d, Q::B);
    if (!(A > 0 && B > 0)) return NotPossible(TReason::NoCore);
    const double up = Value(d, Q::Up);
    if (!(up > 0)) return NotPossible(TReason::NoPrimaryVoltage);
    const double freq = Value(d, Q::Freq);
    if (!(freq > 0)) return NotPossible(TReason::NoFrequency);
    const double susv = Value(d, Q::Susv);
    if (d.results.CoreTooSmall || !(Value(d, Q::NpoV) > 0) || !(Value(d, Q::BrNP) > 0) ||
        !(susv > 0))
        return NotPossible(TReason::CoreTooSmall);

    // The windings in winding order.
    std::vector<TWindingPlan> plans;
    {
        TWindingPlan primary;
        // Moved in whole: GCC 12 warns falsely on assigning a literal here (-Wrestrict).
        primary.check.winding = std::string("primary");
        primary.check.label = std::string("P");
        primary.turns = std::ceil(Value(d, Q::BrNP));
        primary.check.current = Value(d, Q::Pp) / up;
        primary.density = Value(d, Q::Gp);
        plans.push_back(std::move(primary));
    }
    for (int i = 0; i < 4; ++i) {
        const double turns = Value(d, Nth(Q::BrNS1, i));
        const double current = Value(d, Nth(Q::Is1, i));
        if (!(turns > 0 && current > 0)) continue;
        TWindingPlan secondary;
        const std::string k = std::to_string(i + 1);
        secondary.check.winding = "secondary " + k;
        secondary.check.label = "S" + k;
        secondary.check.secondary = i + 1;
        secondary.turns = std::ceil(turns);
        secondary.check.current = current;
        secondary.check.wantedV = Value(d, Nth(Q::Us1, i));
        secondary.density = Value(d, Q::Gs);
        plans.push_back(std::move(secondary));
    }
    if (plans.size() == 1) return NotPossible(TReason::NoSecondary);

    const std::span<const TWireSize> wire = WindingWire();
    const int grade = a.wireGrade - 1;
    for (TWindingPlan& p : plans) {
        TWindingCheck& w = p.check;
        w.wireMin = std::sqrt(4 * w.current / (std::numbers::pi * p.density));
        const auto size = std::find_if(wire.begin(), wire.end(),
                                       [&](const TWireSize& s) { return s.nominal >= w.wireMin; });
        if (size == wire.end()) return NotPossible(TReason::WireTooThick);
        w.wire = size->nominal;
        w.overall = size->overall[grade];
    }

    TCheck check;
    check.possible = true;
    TCoreCheck& core = check.core;
    core.tongue = 10 * A;
    core.stack = 10 * B;
    core.windowWidth = core.tongue / 2;
    core.windowHeight = 1.5 * core.tongue;
    core.windingLength = core.windowHeight - 2 * a.bobbinWall;
    core.lamination = LaminationName(3 * core.tongue);
    core.standard = IsStandard(3 * core.tongue);

    for (TWindingPlan& p : plans) {
        TWindingCheck& w = p.check;
        const double perLayer = std::floor(core.windingLength / w.overall + kWholeTurnTolerance);
        if (!(perLayer >= 1) || p.turns > kMostTurns) return NotPossible(TReason::BobbinTooShort);
        w.turns = static_cast<long>(p.turns);
        w.turnsPerLayer = static_cast<long>(std::min(perLayer, kMostTurns));
        w.layers = (w.turns + w.turnsPerLayer - 1) / w.turnsPerLayer;
        w.build = w.layers * w.overall + (w.layers - 1) * a.layerInsulation;
    }

    // Laid on the bobbin one after another, each followed by its insulation.
    const double resistivity =
        a.copperResistivity20 * (1 + a.copperTemperatureCoefficient * (a.windingTemperatureC - 20));
    const double innerTurn =
        2 * ((core.tongue + 2 * a.bobbinWall) + (core.stack + 2 * a.bobbinWall));
    double depth = 0;
    for (TWindingPlan& p : plans) {
        TWindingCheck& w = p.check;
        w.depthToMiddle = depth + w.build / 2;
        depth += w.build + a.windingInsulation;
        w.meanTurn = innerTurn + 2 * std::numbers::pi * w.depthToMiddle;
        w.lengthM = w.turns * w.meanTurn / 1000;
        w.resistanceOhm = resistivity * w.lengthM / (std::numbers::pi * w.wire * w.wire / 4);
        w.lossW = w.current * w.current * w.resistanceOhm;
        check.copperLossW += w.lossW;
    }
    check.build = a.bobbinWall + depth;
    check.fill = check.build / core.windowWidth;
    check.fits = check.fill <= kFillYes     ? TFit::Yes
                 : check.fill <= kFillTight ? TFit::Tight
                                            : TFit::No;

    const TWindingCheck& primary = plans.front().check;
    const double primaryTurns = static_cast<double>(primary.turns);
    const double loadedPrimary = up - primary.current * primary.resistanceOhm;
    for (TWindingPlan& p : plans) {
        TWindingCheck& w = p.check;
        if (w.secondary == 0) continue;
        const double ratio = w.turns / primaryTurns;
        w.noLoadV = up * ratio;
        w.loadV = loadedPrimary * ratio - w.current * w.resistanceOhm;
        w.regulation = (*w.noLoadV - *w.loadV) / *w.loadV;
        check.outputW += *w.wantedV * w.current;
    }

    core.fluxT = up * 1e4 / (kFieldFactor * freq * primaryTurns * susv);
    core.fluxMainsPlus10T = kMainsHigh * core.fluxT;
    // The scrapless E-I lamination is 3t wide and 2.5t high less two windows of t/2 by 3t/2: 6t².
    core.massKg = 6 * core.tongue * core.tongue * core.stack * a.stackingFactor *
                  a.steelDensityKgPerDm3 * 1e-6;
    core.lossW = SteelNamed(a.steel)->lossWPerKg * std::pow(core.fluxT / kLossFluxT, 2) *
                 std::pow(freq / kLossFrequencyHz, kLossFrequencyExponent) * core.massKg *
                 a.buildFactor;
    check.coreLossW = core.lossW;
    check.efficiency = check.outputW / (check.outputW + check.copperLossW + check.coreLossW);

    // The box of core and windings: 3t wide, 2.5t high, the stack plus the windings on both sides
    // deep; in cm.
    const double n = 3 * core.tongue / 10, h = 2.5 * core.tongue / 10;
    const double depthCm = (core.stack + 2 * check.build) / 10;
    check.surfaceCm2 = 2 * (n * h + n * depthCm + h * depthCm);
    check.temperatureRiseK =
        kRiseCoefficient *
        std::pow((check.copperLossW + check.coreLossW) / check.surfaceCm2, kRiseExponent);

    for (TWindingPlan& p : plans) check.windings.push_back(std::move(p.check));
    AddVerdicts(check, core, Value(d, Q::Koef), d.format);
    return check;
}

std::string FixedText(double value, int decimals, const design::TNumberFormat& format) {
    if (!std::isfinite(value)) return "-";
    char buffer[512];  // any double, fixed
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, format.decimal);
    return text;
}

std::string_view ReasonCode(TReason reason) {
    switch (reason) {
        case TReason::NoCore:
            return "no_core";
        case TReason::NoPrimaryVoltage:
            return "no_primary_voltage";
        case TReason::NoFrequency:
            return "no_frequency";
        case TReason::CoreTooSmall:
            return "core_too_small";
        case TReason::NoSecondary:
            return "no_secondary";
        case TReason::WireTooThick:
            return "wire_too_thick";
        case TReason::BobbinTooShort:
            return "bobbin_too_short";
    }
    return {};
}

std::string_view ReasonText(TReason reason) {
    switch (reason) {
        case TReason::NoCore:
            return "Jezgro nije zadato: unesite širinu srednjeg stuba A i debljinu paketa B u "
                   "centimetrima.";
        case TReason::NoPrimaryVoltage:
            return "Napon primara nije zadat: unesite Up.";
        case TReason::NoFrequency:
            return "Frekvencija mreže nije zadata: unesite Freq (obično 50 Hz).";
        case TReason::CoreTooSmall:
            return "Jezgro je premalo za ovu snagu: presek A × B mora biti bar Smin. Povećajte A "
                   "ili B.";
        case TReason::NoSecondary:
            return "Nijedan sekundar nije zadat: unesite napon i struju bar jednog sekundara.";
        case TReason::WireTooThick:
            return "Za ovu struju treba žica deblja od 5 mm, najdeblje lakirane žice: smanjite "
                   "struju namotaja ili povećajte gustinu struje (Gp, Gs).";
        case TReason::BobbinTooShort:
            return "Namotaj ne može da stane na kalem: kalem je prekratak i za jedan navojak "
                   "žice, ili namotaj ima nemoguće mnogo navojaka. Uzmite veće jezgro (veće A) ili "
                   "proverite napone.";
    }
    return {};
}

std::string_view FitCode(TFit fit) {
    switch (fit) {
        case TFit::Yes:
            return "yes";
        case TFit::Tight:
            return "tight";
        case TFit::No:
            return "no";
    }
    return {};
}

std::optional<std::string> AssumptionsFault(const TAssumptions& a) {
    if (!SteelNamed(a.steel)) {
        std::string names;
        for (const TSteelGrade& grade : SteelGrades()) {
            names += ' ';
            names += grade.name;
        }
        return "unknown steel grade '" + a.steel + "'; the grades are" + names;
    }
    if (a.wireGrade != 1 && a.wireGrade != 2) return "the wire grade must be 1 or 2";
    for (const TRange& range : kRanges) {
        const double value = a.*range.value;
        if (!(value >= range.min && value <= range.max))
            return std::string(range.what) + " must lie between " + Shortest(range.min) + " and " +
                   Shortest(range.max);
    }
    return std::nullopt;
}

TCheck CheckDesign(const TDesignTexts& design, const TAssumptions& assumptions) {
    TCheck check = Evaluate(design, assumptions);
    if (WantsSuggestion(design, check)) Suggest(design, assumptions, check);
    return check;
}

}  // namespace check
