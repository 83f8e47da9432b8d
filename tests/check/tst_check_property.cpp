// The check over random realistic designs crossed with every option value: the steels (the
// unknown one too), the winding styles and packings, rectifier loads of every kind, the rewind's
// inputs and the rating. Whatever the case, the check ends in figures or a reason: no crash, no
// exception, no figure that is not finite or lies outside its physical range (the figures the
// companion's JSON gives), no negative voltage in a sentence.
//
// Plain C++ on the check's own API, so that it runs in moments even under the sanitizers. Each
// case is drawn from its own generator seeded with kSeed and its number: `tst_check_property
// FIRST [COUNT]` runs only those cases, to reproduce one that failed. A failure prints the seed,
// the case and what was found; a crash prints the case it happened in.

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "check/DesignCheck.h"
#include "check/Loads.h"
#include "check/Rating.h"
#include "check/Regulation.h"
#include "check/Sound.h"
#include "check/WindowFit.h"
#include "check/thermal/HeatBalance.h"
#include "design/DesignState.h"
#include "design/Faults.h"
#include "design/Quantity.h"

namespace {

using design::Quantity;

constexpr std::uint64_t kSeed = 25'2027;
constexpr int kCases = 240;

// The case being run, for the crash handler: written before each case, read only there.
char gCase[4096] = "none";

extern "C" void OnCrash(int signal) {
    static const char before[] = "\nCRASH in case: ";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, before, sizeof before - 1);
    std::size_t length = 0;
    while (length < sizeof gCase && gCase[length]) ++length;
    n = write(STDERR_FILENO, gCase, length);
    n = write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class TDraw {
public:
    explicit TDraw(std::uint64_t seed) : random_(seed) {}
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * double(random_() >> 11) * 0x1p-53;
    }
    double LogUniform(double lo, double hi) {
        return std::exp(Uniform(std::log(lo), std::log(hi)));
    }
    int Below(int n) { return int(random_() % std::uint64_t(n)); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    std::mt19937_64 random_;
};

std::string Text(double value, int decimals) {
    std::ostringstream out;
    out.precision(decimals);
    out << std::fixed << value;
    return out.str();
}

struct TCase {
    std::vector<std::pair<Quantity, std::string>> entries;
    check::TAssumptions assumptions;
    check::TLoads loads;
    bool rate = false;
    std::string description;  // as the companion's arguments
};

// A case: a design a user might enter, and options drawn so that over the cases every steel,
// style, wire grade, load kind and rewind input meets every other.
TCase DrawCase(int number) {
    TDraw draw(kSeed * 1'000'003 + std::uint64_t(number));
    TCase c;
    std::ostringstream say;
    const auto enter = [&](Quantity q, const std::string& text) {
        c.entries.emplace_back(q, text);
        say << ' ' << design::Info(q).name << '=' << text;
    };
    const double mains[] = {110, 120, 220, 230, 240};
    enter(Quantity::Up, Text(draw.Chance(0.8) ? mains[draw.Below(5)] : draw.Uniform(12, 400), 0));
    const double frequencies[] = {50, 50, 60, 400};
    const double frequency = frequencies[draw.Below(4)];
    enter(Quantity::Freq, Text(frequency, 0));
    enter(Quantity::Bmax, Text(draw.Uniform(0.5, 2.0), 2));
    enter(Quantity::Gp, Text(draw.Uniform(2.0, 3.5), 1));
    enter(Quantity::Gs, Text(draw.Uniform(2.0, 3.5), 1));
    enter(Quantity::Koef, Text(draw.Uniform(0.5, 0.95), 2));
    const int secondaries = 1 + draw.Below(4);
    double us[4] = {}, is[4] = {};
    for (int i = 0; i < secondaries; ++i) {
        us[i] = draw.LogUniform(1.5, 500), is[i] = draw.LogUniform(0.05, 20);
        enter(Quantity(int(Quantity::Us1) + i), Text(us[i], 1));
        enter(Quantity(int(Quantity::Is1) + i), Text(is[i], 1));
    }
    const double A = draw.LogUniform(0.5, 6);
    const double B = A * draw.Uniform(0.6, 2.5);
    enter(Quantity::A, Text(A, 2));
    enter(Quantity::B, Text(B, 2));

    check::TAssumptions& a = c.assumptions;
    const std::vector<check::TSteelGrade>& grades = check::SteelGrades();
    const int steel = number % int(grades.size() + 1);
    a.steel = steel < int(grades.size()) ? std::string(grades[std::size_t(steel)].name)
                                         : std::string(check::kUnknownSteel);
    const check::TStyleChoice styles[] = {check::TStyleChoice::Auto, check::TStyleChoice::Layered,
                                          check::TStyleChoice::Random};
    a.windingStyle = styles[(number / int(grades.size() + 1)) % 3];
    a.wireGrade = 1 + draw.Below(2);
    a.packing = draw.Uniform(0.5, 0.9);
    say << " --steel " << a.steel << " --winding-style " << check::StyleChoiceCode(a.windingStyle)
        << " --wire-grade " << a.wireGrade << " --packing " << Text(a.packing, 3);
    // The insulation class and the ambient over their whole ranges; the winding temperature
    // mostly found, now and then fixed; the rise limit mostly the class's.
    a.insulationClass =
        check::TInsulationClass(draw.Below(int(check::kInsulationClassWords.size())));
    a.ambientC = std::round(draw.Uniform(-20, 80));
    a.windingGradientK = std::round(draw.Uniform(0, 30));
    say << " --insulation-class " << check::InsulationClassCode(a.insulationClass) << " --ambient "
        << Text(a.ambientC, 0) << " --winding-gradient " << Text(a.windingGradientK, 0);
    if (draw.Chance(0.2)) {
        a.windingTemperatureC = std::round(draw.Uniform(20, 180));
        say << " --winding-temperature " << Text(*a.windingTemperatureC, 0);
    }
    if (draw.Chance(0.2)) {
        a.maxRiseK = std::round(draw.Uniform(20, 185));
        say << " --max-rise " << Text(*a.maxRiseK, 0);
    }
    // Every fourth case a no-load voltage ratio limit set, 1.1 to 1.9, the others the makers'.
    if (number % 4 == 3) {
        a.maxNoLoadVoltageRatio = 1.1 + 0.1 * (number / 4 % 9);
        say << " --max-no-load-voltage-ratio " << Text(*a.maxNoLoadVoltageRatio, 1);
    }

    // A load on one secondary of a few cases (the solver steps through mains cycles, the costly
    // part): mostly as a user sets it, a DC about what the secondary's voltage gives rectified, a
    // current up to its Is and a reservoir sized for a ripple of 3 to 30 %; now and then anything,
    // currents up to 10⁶ A.
    if (draw.Chance(0.12)) {
        const int k = 1 + draw.Below(secondaries);
        check::TLoadSetting load;
        load.secondary = k;
        load.kind = rectifier::TKind(draw.Below(4));
        if (draw.Chance(0.8)) {
            load.dcV = us[k - 1] * draw.Uniform(0.5, 1.4);
            load.dcA = is[k - 1] * draw.Uniform(0.1, 1.0);
            // C = I / (f_ripple · ΔV).
            const double rippleHz =
                load.kind == rectifier::TKind::HalfWave ? frequency : 2 * frequency;
            load.capacitorUF = load.dcA / (rippleHz * load.dcV * draw.Uniform(0.03, 0.3)) * 1e6;
        } else {
            load.dcV = draw.LogUniform(2, 700);
            load.dcA = draw.LogUniform(0.01, 1e6);
            load.capacitorUF = draw.LogUniform(10, 1e5);
        }
        // A dual rail's negative rail now and then drawing another current than the positive.
        if (load.kind == rectifier::TKind::DualRail && draw.Chance(0.5))
            load.negativeDcA = load.dcA * draw.Uniform(0.1, 2);
        c.loads.settings.push_back(load);
        say << " --load S" << k << '=' << check::LoadKindCode(load.kind) << ':' << Text(load.dcV, 2)
            << ':' << Text(load.dcA, 3);
        if (load.negativeDcA > 0) say << '/' << Text(load.negativeDcA, 3);
        say << ':' << Text(load.capacitorUF, 0);
    }

    // A rewind now and then: a measured core, a test winding read at a flux steel carries, the
    // primary kept in a build of a few millimetres, its resistance measured.
    check::TRewind& r = a.rewind;
    if (draw.Chance(0.3)) {
        const double tongue = draw.Uniform(6, 40);
        r.measuredCore = check::TCoreGeometry{tongue,
                                              tongue * draw.Uniform(0.6, 2.2),
                                              tongue * draw.Uniform(0.4, 0.8),
                                              tongue * draw.Uniform(1.3, 1.8),
                                              tongue * draw.Uniform(0.45, 0.6),
                                              tongue * draw.Uniform(0.45, 0.6)};
        const check::TCoreGeometry& g = *r.measuredCore;
        say << " --core " << Text(g.tongue, 1) << ':' << Text(g.windowWidth, 1) << ':'
            << Text(g.windowHeight, 1) << ':' << Text(g.stack, 1) << ':' << Text(g.outerLeg, 1)
            << ':' << Text(g.yoke, 1);
    }
    if (draw.Chance(0.35)) {
        // V/N = 4.44·f·B·A at a flux of 0.8 to 1.7 T on the net area of the core used.
        const check::TCoreGeometry g = check::CoreGeometryOf(A, B, r);
        const double areaM2 = g.tongue * g.stack * 1e-6 * a.stackingFactor;
        const double turns = 5 + draw.Below(46);
        const double volts = turns * 4.44 * frequency * draw.Uniform(0.8, 1.7) * areaM2;
        r.testWinding = check::TTestWinding{turns, std::max(0.01, volts)};
        say << " --test-winding " << r.testWinding->turns << ':' << Text(r.testWinding->volts, 4);
        if (draw.Chance(0.5)) {
            r.keptPrimary = check::TKeptPrimary{draw.Uniform(0.5, 12), std::nullopt};
            say << " --keep-primary " << Text(r.keptPrimary->build, 2);
            if (draw.Chance(0.5)) {
                r.keptPrimary->resistanceOhm = draw.LogUniform(0.5, 3000);
                say << " --primary-resistance " << Text(*r.keptPrimary->resistanceOhm, 2);
            }
        }
    }
    c.rate = number % 8 == 0;
    if (c.rate) say << " --rate";

    // The bobbin, every other run of steels and styles split; its insulation mostly as made, now
    // and then thin or short.
    a.bobbin = (number / int(3 * (grades.size() + 1))) % 2 == 0 ? check::TBobbin::Concentric
                                                                : check::TBobbin::Split;
    say << " --bobbin " << check::BobbinCode(a.bobbin);
    if (draw.Chance(0.5)) {
        a.creepageMm = draw.Uniform(0, 8);
        a.barrierLayers = draw.Below(5);
        a.tapeMm = draw.Uniform(0.02, 0.2);
        a.partitionMm = draw.Uniform(0, 3);
        a.primaryShare = draw.Uniform(0.1, 0.9);
        a.materialGroup = check::TMaterialGroup(draw.Below(4));
        a.protectionClass = check::TProtectionClass(draw.Below(2));
        say << " --protection-class " << check::ProtectionClassCode(a.protectionClass);
        say << " --creepage " << Text(a.creepageMm, 3) << " --barrier-layers " << a.barrierLayers
            << " --tape " << Text(a.tapeMm, 3) << " --partition " << Text(a.partitionMm, 3)
            << " --primary-share " << Text(a.primaryShare, 3) << " --material-group "
            << check::MaterialGroupCode(a.materialGroup);
    }
    c.description = say.str();
    return c;
}

// What one case found wrong.
class TFindings {
public:
    void Finite(const std::string& name, double value) {
        if (!std::isfinite(value)) Add(name + " is not finite");
    }
    void AtLeast(const std::string& name, double value, double least) {
        Finite(name, value);
        if (!(value >= least)) Add(name + " = " + Text(value, 6) + ", below " + Text(least, 6));
    }
    void Above(const std::string& name, double value, double least) {
        Finite(name, value);
        if (!(value > least)) Add(name + " = " + Text(value, 6) + ", not above " + Text(least, 6));
    }
    void Within(const std::string& name, double value, double lo, double hi) {
        Finite(name, value);
        if (!(value >= lo && value <= hi))
            Add(name + " = " + Text(value, 6) + ", outside " + Text(lo, 3) + " to " + Text(hi, 3));
    }
    // A sentence with no negative figure in it and something said.
    void Sentence(const std::string& name, const std::string& text) {
        if (text.empty()) Add(name + " is empty");
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '-' && text[i + 1] >= '0' && text[i + 1] <= '9' &&
                (i == 0 || text[i - 1] == ' ' || text[i - 1] == '('))
                Add(name + " says a negative figure: " + text);
    }
    void Add(std::string what) { found_.push_back(std::move(what)); }
    const std::vector<std::string>& Found() const { return found_; }

private:
    std::vector<std::string> found_;
};

void CheckWinding(TFindings& f, const check::TWindingCheck& w, const check::TCheck& c, bool kept) {
    const std::string n = w.label + ".";
    f.AtLeast(n + "turns", double(w.turns), 1);
    f.AtLeast(n + "turns_to_wind", double(w.turnsToWind), 1);
    f.Above(n + "current_A", w.current, 0);
    f.Above(n + "wire_min_mm", w.wireMin, 0);
    f.Above(n + "wire_mm", w.wire, 0);
    // A kept primary's wire is the one that fits its build, whatever its current asks.
    if (!kept && w.wire < w.wireMin) f.Add(n + "wire below the least for its current");
    f.Above(n + "overall_mm", w.overall, w.wire);
    f.AtLeast(n + "turns_per_layer", double(w.turnsPerLayer), 1);
    f.AtLeast(n + "layers", double(w.layers), 1);
    f.Above(n + "build_mm", w.build, 0);
    f.Above(n + "mean_turn_mm", w.meanTurn, 0);
    f.Above(n + "length_m", w.lengthM, 0);
    f.Above(n + "resistance_ohm", w.resistanceOhm, 0);
    f.Above(n + "loss_W", w.lossW, 0);
    if (w.secondary == 0) return;
    if (!w.noLoadV || !w.wantedV) return f.Add(n + "no no-load voltage");
    f.Above(n + "no_load_V", *w.noLoadV, 0);
    // Every drop lowers the voltage under load, a rectified winding's resistive one too.
    if (w.noLoadVoltageRatio) f.AtLeast(n + "no_load_voltage_ratio", *w.noLoadVoltageRatio, 1);
    if (!check::LoadOn(c, w.secondary) && w.loadV.has_value() != w.noLoadVoltageRatio.has_value())
        f.Add(n + "a load voltage without a no-load voltage ratio, or the other way round");
    if (w.loadV) {
        f.Above(n + "load_V", *w.loadV, 0);
        if (!w.regulation) f.Add(n + "a load voltage without regulation");
        // Resistive drops only: the voltage under load is below the voltage at no load.
        else
            f.AtLeast(n + "regulation", *w.regulation, 0);
    } else if (!check::LoadOn(c, w.secondary)) {
        // The dash stands beside a red verdict on this secondary (a rectified one's verdicts are
        // its load's, and its figures at the entered Is only inform).
        const std::string k = std::to_string(w.secondary);
        bool red = false;
        for (const check::TVerdict& v : c.verdicts)
            red |= v.severity == check::TSeverity::Bad && v.code.ends_with("_" + k);
        if (!red) f.Add(n + "no load voltage and no red verdict for it");
        if (w.regulation) f.Add(n + "a regulation without a load voltage");
    }
    if (w.calculationLoadV) f.Above(n + "calculation_load_V", *w.calculationLoadV, 0);
}

// Where the windings lie along the tongue, the fill of the fuller chamber, the leakages and the
// insulation's record.
void CheckLayout(TFindings& f, const check::TCheck& c, const check::TAssumptions& a,
                 const std::string& prefix) {
    const double length = c.core.windingLength, slack = 1e-9 * std::max(1.0, length);
    const check::TWindingCheck& primary = c.windings.front();
    const bool split = a.bobbin == check::TBobbin::Split;
    for (const check::TWindingCheck& w : c.windings) {
        const std::string n = prefix + w.label + ".";
        f.AtLeast(n + "axial_start_mm", w.axialStart, 0);
        f.Above(n + "winding_length_mm", w.windingLength, 0);
        if (w.axialStart + w.windingLength > length + slack)
            f.Add(n + "beyond the bobbin's winding length");
        if (!split && std::fabs(w.windingLength - (length - a.creepageMm)) > slack)
            f.Add(n + "not the winding length less the creepage");
        if (split && w.secondary != 0 &&
            w.axialStart + slack < primary.axialStart + primary.windingLength + a.partitionMm)
            f.Add(n + "in the primary's chamber or its partition");
        if (w.secondary == 0) continue;
        const double leakage = check::LeakageH(primary, w, c.core);
        if (!(std::isfinite(leakage) && leakage > 0)) f.Add(n + "leakage not above 0");
    }
    if (std::fabs(c.fill - c.build / c.core.windowWidth) > 1e-12 * c.fill)
        f.Add(prefix + "fill not the build over the window width");
    const check::TSafetyCheck& s = c.safety;
    const bool judged = !a.rewind.keptPrimary && s.creepageNeededMm;
    if (s.isolationSound.has_value() != judged)
        f.Add(prefix + "the insulation judged where it cannot be, or not where it can");
    if (s.selv.size() + 1 != c.windings.size()) f.Add(prefix + "not every secondary's SELV");
    std::size_t above = 0;
    for (std::size_t k = 0; k < s.selv.size(); ++k) {
        const check::TSelvCheck& v = s.selv[k];
        if (v.noLoadV != c.windings[k + 1].noLoadV.value_or(-1))
            f.Add(prefix + "SELV of another voltage than the no-load one");
        if (v.selv && !(v.noLoadV <= 50 && s.isolationSound == true))
            f.Add(prefix + v.winding + " SELV above 50 V or behind no sound isolation");
        above += judged && v.noLoadV > 50;
    }
    std::size_t verdicts = 0;
    for (const check::TVerdict& v : c.verdicts) verdicts += v.code.starts_with("not_selv_");
    if (verdicts != above) f.Add(prefix + "not one not_selv verdict per secondary above 50 V");
}

void CheckLoad(TFindings& f, const check::TLoadCheck& load) {
    const std::string n = "load S" + std::to_string(load.setting.secondary) + ".";
    const rectifier::TLoadSolution& s = load.solution;
    f.Above(n + "no_load_V", s.noLoadV, 0);
    f.Above(n + "load_ohm", s.loadOhm, 0);
    f.AtLeast(n + "series_ohm", s.seriesOhm, 0);
    f.AtLeast(n + "leakage_H", s.leakageH, 0);
    f.Above(n + "winding_rms_V", s.windingRmsV, 0);
    f.Above(n + "winding_rms_A", s.windingRmsA, 0);
    f.Above(n + "winding_VA", s.windingVA, 0);
    const std::pair<const char*, const rectifier::TOperatingPoint*> points[] = {
        {"low", &s.low}, {"nominal", &s.nominal}, {"high", &s.high}};
    for (const auto& [name, p] : points) {
        const std::string m = n + name + ".";
        f.AtLeast(m + "dc_V", p->dcV, 0);
        f.AtLeast(m + "ripple_V", p->rippleV, 0);
        f.AtLeast(m + "rms_A", p->rmsA, 0);
        f.AtLeast(m + "peak_A", p->peakA, 0);
        f.AtLeast(m + "winding_rms_V", p->windingRmsV, 0);
    }
    if (load.premagnetisingAmpereTurns)
        f.AtLeast(n + "premagnetising_At", *load.premagnetisingAmpereTurns, 0);
}

// Each secondary shorted: figures that can be, and a secondary that gives its voltage under its
// rated current carries more than that current into a short (u_k below 100 %). Where the primary
// fuse need not open, a verdict says so and names what does.
void CheckShortCircuits(TFindings& f, const check::TCheck& c, const std::string& prefix) {
    const check::TSafetyCheck& s = c.safety;
    if (s.shortCircuits.size() + 1 != c.windings.size())
        return f.Add(prefix + "not one short circuit a secondary");
    double most = 0;
    const check::TWindingCheck& primary = c.windings.front();
    for (std::size_t i = 0; i < s.shortCircuits.size(); ++i) {
        const check::TShortCircuitCheck& sc = s.shortCircuits[i];
        const check::TWindingCheck& w = c.windings[i + 1];
        const std::string n = prefix + "short circuit " + w.label + ".";
        f.Above(n + "voltage_pct", sc.voltagePct, 0);
        f.Above(n + "primary_A", sc.primaryA, 0);
        f.Above(n + "secondary_A", sc.secondaryA, 0);
        // The check's voltage under load takes the primary's current as it has it, so only where
        // that covers the secondary's share does a voltage under load bound u_k.
        const double ratio = double(w.turnsToWind) / double(primary.turnsToWind);
        if (c.loads.empty() && w.loadV && c.fits != check::TFit::No &&
            primary.current >= w.current * ratio)
            f.Within(n + "voltage_pct", sc.voltagePct, 0, 100);
        // Whatever the short, the primary's resistance alone limits its current.
        if (w.noLoadV)
            f.AtLeast(n + "Up / R_p, which bounds primary_A",
                      *w.noLoadV / ratio / primary.resistanceOhm * (1 + 1e-12), sc.primaryA);
        most = std::max(most, sc.primaryA);
        const std::string code = "primary_fuse_slow_" + std::to_string(w.secondary);
        bool said = false;
        for (const check::TVerdict& v : c.verdicts) said |= v.code == code;
        if (said != (s.primaryFuseA && !sc.primaryFuseS))
            f.Add(n + (said ? "a slow-fuse verdict on a short the fuse clears"
                            : "no verdict on a short the primary fuse need not clear"));
        if (sc.secondaryFuseS && !sc.secondaryFuseA) f.Add(n + "a secondary fuse's time, no fuse");
    }
    if (s.shortCircuitPrimaryA != most) f.Add(prefix + "short_circuit_primary_A is not the most");
}

void CheckFigures(TFindings& f, const check::TCheck& c, const check::TAssumptions& a,
                  const std::string& prefix) {
    if (!c.possible) {
        if (!c.reason) return f.Add(prefix + "not possible and no reason");
        f.Sentence(prefix + "reason", check::ReasonText(c));
        return;
    }
    const check::TCoreCheck& k = c.core;
    f.Above(prefix + "core.tongue_mm", k.tongue, 0);
    f.Above(prefix + "core.stack_mm", k.stack, 0);
    f.Above(prefix + "core.window_width_mm", k.windowWidth, 0);
    f.Above(prefix + "core.winding_length_mm", k.windingLength, 0);
    f.Above(prefix + "core.mass_kg", k.massKg, 0);
    f.Above(prefix + "core.net_area_cm2", k.netAreaCm2, 0);
    f.Above(prefix + "core.iron_path_mm", k.ironPathMm, 0);
    f.Above(prefix + "core.flux_T", k.fluxT, 0);
    f.Above(prefix + "core.flux_T_mains_plus_10", k.fluxMainsPlus10T, k.fluxT);
    f.AtLeast(prefix + "core.loss_W", k.lossW, 0);
    f.AtLeast(prefix + "core.core_loss_current_A", k.coreLossCurrentA, 0);
    if (k.magnetisingA) f.Above(prefix + "core.magnetising_A", *k.magnetisingA, 0);
    if (k.noLoadA) f.AtLeast(prefix + "core.no_load_A", *k.noLoadA, *k.magnetisingA);
    if (k.noLoadRatio) f.Above(prefix + "core.no_load_ratio", *k.noLoadRatio, 0);
    f.Above(prefix + "build_mm", c.build, 0);
    f.Above(prefix + "fill", c.fill, 0);
    f.Above(prefix + "copper_loss_W", c.copperLossW, 0);
    f.AtLeast(prefix + "core_loss_W", c.coreLossW, 0);
    if (c.outputW) f.Above(prefix + "output_W", *c.outputW, 0);
    if (c.efficiency) f.Within(prefix + "efficiency", *c.efficiency, 0, 1);
    if (c.outputW.has_value() != c.efficiency.has_value())
        f.Add(prefix + "an output without an efficiency, or the other way round");
    f.Above(prefix + "surface_cm2", c.surfaceCm2, 0);
    f.AtLeast(prefix + "temperature_rise_K", c.temperatureRiseK, a.windingGradientK);
    // The winding temperature as set, or found: from the ambient up to the class's limit plus the
    // margin.
    const check::TSafetyCheck& s = c.safety;
    if (a.windingTemperatureC) {
        f.Within(prefix + "winding_temperature_C", c.windingTemperatureC, *a.windingTemperatureC,
                 *a.windingTemperatureC);
    } else {
        f.Within(prefix + "winding_temperature_C", c.windingTemperatureC, a.ambientC,
                 check::ClassLimitC(a) + check::kRunawayMarginK);
    }
    f.AtLeast(prefix + "safety.heating_test_rise_K", s.heatingTestRiseK, a.windingGradientK);
    f.Within(prefix + "safety.winding_C", s.windingC, a.ambientC + s.heatingTestRiseK,
             a.ambientC + s.heatingTestRiseK);
    f.Within(prefix + "safety.limit_C", s.limitC, check::ClassLimitC(a), check::ClassLimitC(a));
    f.Above(prefix + "safety.heating_test_loss_W", s.heatingTestLossW, 0);
    // Either protection class has its test to the core, at most the reinforced test between
    // primary and secondaries.
    f.Within(prefix + "safety.test_voltage_primary_core_V", s.testVoltagePrimaryCoreV, 1,
             s.testVoltagePrimarySecondaryV);
    const bool hot = std::any_of(c.verdicts.begin(), c.verdicts.end(),
                                 [](const check::TVerdict& v) { return v.code == "too_hot"; });
    if (hot != (s.windingC > s.limitC)) f.Add(prefix + "too_hot not as the heating test says");
    const bool kept = a.rewind.keptPrimary.has_value();
    for (const check::TWindingCheck& w : c.windings)
        CheckWinding(f, w, c, kept && w.secondary == 0);
    CheckLayout(f, c, a, prefix);
    for (const check::TLoadCheck& load : c.loads) CheckLoad(f, load);
    CheckShortCircuits(f, c, prefix);
    for (const check::TVerdict& v : c.verdicts) f.Sentence(prefix + "verdict " + v.code, v.text);
    if (c.suggestion) f.Above(prefix + "suggestion.mass_kg", c.suggestion->massKg, 0);
    if (!c.noSuggestion.empty()) f.Sentence(prefix + "no suggestion", c.noSuggestion);
}

void CheckRating(TFindings& f, const check::TRating& r, const check::TAssumptions& a) {
    const bool applicable = r.kind == check::TRatingKind::Applicable;
    const std::string n = applicable ? "rating.applicable." : "rating.";
    f.Above(n + "output_VA", r.outputVA, 0);
    f.Above(n + "bmax", r.choice.bmax, 0);
    f.Above(n + "Gp", r.choice.primaryDensity, 0);
    f.Above(n + "Gs", r.choice.secondaryDensity, 0);
    // What "Primeni" types stays within the main window's fields.
    if (applicable) {
        f.Within(n + "bmax", r.choice.bmax, 0.5, 2.0);
        f.Within(n + "Gp", r.choice.primaryDensity, 2.0, 3.5);
        f.Within(n + "Gs", r.choice.secondaryDensity, 2.0, 3.5);
    }
    for (double current : r.currents) f.AtLeast(n + "current_A", current, 0);
    if (r.limitedBy != "temperature" && r.limitedBy != "window" && r.limitedBy != "flux" &&
        r.limitedBy != "regulation" &&
        !(r.kind == check::TRatingKind::Applicable && r.limitedBy == "core_area"))
        f.Add(n + "limited by '" + r.limitedBy + "'");
    if (!check::Sound(r.check, a)) f.Add(n + "the rated design is not sound");
    // Sound: no secondary's no-load voltage above the limit's share of its voltage under load.
    const double limit = check::NoLoadRatioLimit(check::RatedOutputVA(r.check), a);
    for (const check::TWindingCheck& w : r.check.windings)
        if (w.secondary != 0) {
            if (!w.noLoadVoltageRatio)
                f.Add(n + w.label + " rated without a no-load voltage ratio");
            else
                f.Within(n + w.label + ".no_load_voltage_ratio", *w.noLoadVoltageRatio, 1, limit);
        }
    CheckFigures(f, r.check, a, n);
}

// The case's findings; an exception out of the check is one.
std::vector<std::string> Run(const TCase& c) {
    TFindings f;
    try {
        design::TDesignState state;
        for (const auto& [q, text] : c.entries) state.Enter(q, text);
        const check::TDesignTexts texts = check::TextsOf(state);
        check::TAssumptions a = c.assumptions;
        if (check::AssumptionsFault(a)) {
            f.Add("the drawn assumptions are not usable: " + *check::AssumptionsFault(a));
            return f.Found();
        }
        // Inputs the companion refuses with a message are left out, as it leaves them.
        const double A = double(design::ValueOfText(texts.inputs.A, texts.format));
        const double B = double(design::ValueOfText(texts.inputs.B, texts.format));
        if (check::RewindFault(a.rewind, check::CoreGeometryOf(A, B, a.rewind), a.bobbinWall))
            a.rewind = {};
        const check::TCoreGeometry core = check::CoreGeometryOf(A, B, a.rewind);
        if (check::BobbinFault(core.windowHeight - 2 * a.bobbinWall, a, texts.format))
            a.partitionMm = 0;
        check::TLoads loads = c.loads;
        if (check::LoadsFault(texts, loads)) loads = {};
        CheckFigures(f, check::CheckDesign(texts, a, loads), a, "");
        if (c.rate)
            for (const check::TRatingKind kind :
                 {check::TRatingKind::Free, check::TRatingKind::Applicable})
                if (const std::optional<check::TRating> rating = check::RateCore(texts, a, kind))
                    CheckRating(f, *rating, a);
    } catch (const std::exception& e) {
        f.Add(std::string("exception: ") + e.what());
    }
    return f.Found();
}

}  // namespace

int main(int argc, char** argv) {
    const int first = argc > 1 ? std::atoi(argv[1]) : 0;
    const int count = argc > 2 ? std::atoi(argv[2]) : argc > 1 ? 1 : kCases;
    std::signal(SIGSEGV, OnCrash);
    std::signal(SIGABRT, OnCrash);
    std::signal(SIGFPE, OnCrash);
    int failed = 0;
    for (int number = first; number < first + count; ++number) {
        const TCase c = DrawCase(number);
        std::snprintf(gCase, sizeof gCase, "seed %llu case %d:%s",
                      static_cast<unsigned long long>(kSeed), number, c.description.c_str());
        const std::vector<std::string> found = Run(c);
        if (found.empty()) continue;
        ++failed;
        std::printf("FAIL seed %llu case %d:%s\n", static_cast<unsigned long long>(kSeed), number,
                    c.description.c_str());
        for (const std::string& what : found) std::printf("  %s\n", what.c_str());
    }
    std::printf("%d of %d cases failed (seed %llu, cases %d to %d)\n", failed, count,
                static_cast<unsigned long long>(kSeed), first, first + count - 1);
    return failed == 0 ? 0 : 1;
}
