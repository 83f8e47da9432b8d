#include "check/Loads.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "check/Evaluation.h"
#include "check/Physics.h"
#include "check/SpiceModel.h"
#include "check/TurnsToWind.h"
#include "check/WindowFit.h"
#include "check/rewind/KeptPrimary.h"

namespace check {

namespace {

using rectifier::TKind;

// The entered Is counts as the winding's current within this much.
constexpr double kCurrentMargin = 1.05;
// A change of a rectified secondary's turns, of an AC one's or of the primary's wire moves the
// windings outside it a little: they settle within a few rounds. Should they alternate at a
// turn's or a wire's edge, the last is kept.
constexpr int kMostLoadRounds = 10;

std::string Label(int secondary) {
    std::string label = std::to_string(secondary);
    return label.insert(0, 1, 'S');  // not "S" + ...: GCC 12 warns of a false overlap there
}

std::optional<TLoadFault> SettingFault(const TDesignTexts& d, const TLoadSetting& s) {
    const std::string label = Label(s.secondary), k = std::to_string(s.secondary);
    if (!SecondaryEntered(d, s.secondary))
        return TLoadFault{"a load on " + label + ", a secondary not entered: it needs its Us" + k +
                              " and Is" + k + " above 0",
                          "Sekundar " + k + " nije zadat: unesite Us" + k + " i Is" + k + "."};
    const double drops = rectifier::PathDrop(s.kind, s.diodeDropV);
    const std::string most = FixedText(kMostDiodeDropV, 0, d.format);
    if (!(s.diodeDropV >= 0 && s.diodeDropV <= kMostDiodeDropV))
        return TLoadFault{"the diode drop of " + label + " must lie between 0 and " + most + " V",
                          "Pad napona na diodi mora biti od 0 do " + most + " V."};
    const std::string dropsText = FixedText(drops, 2, d.format);
    if (!(s.dcV > drops) || !std::isfinite(s.dcV))
        return TLoadFault{
            "the DC voltage of " + label + " must lie above the diodes' drops, " + dropsText + " V",
            "Jednosmerni napon mora biti veći od pada napona na diodama, " + dropsText + " V."};
    if (!(s.dcA > 0) || !std::isfinite(s.dcA))
        return TLoadFault{"the DC current of " + label + " must be above 0 A",
                          "Jednosmerna struja mora biti veća od 0 A."};
    if (!(s.negativeDcA >= 0) || !std::isfinite(s.negativeDcA) ||
        (s.negativeDcA > 0 && s.kind != TKind::DualRail))
        return TLoadFault{"the negative rail's current of " + label +
                              " must be above 0 A, and only a dual-rail load has one",
                          "Struja negativne grane mora biti veća od 0 A (samo dvostrani)."};
    if (!(s.capacitorUF > 0) || !std::isfinite(s.capacitorUF))
        return TLoadFault{"the capacitor of " + label + " must be above 0 uF",
                          "Kondenzator mora biti veći od 0 µF."};
    return std::nullopt;
}

// The secondary numbered `secondary` of a check, const or not; nullptr when it has none.
template <typename Check>
auto* Secondary(Check& check, int secondary) {
    const auto w = std::find_if(check.windings.begin(), check.windings.end(),
                                [&](const TWindingCheck& w) { return w.secondary == secondary; });
    return w == check.windings.end() ? nullptr : &*w;
}

}  // namespace

double NegativeRailA(const TLoadSetting& s) {
    return s.negativeDcA > 0 ? s.negativeDcA : s.dcA;
}

bool SecondaryEntered(const TDesignTexts& d, int secondary) {
    using design::Quantity;
    return DesignValue(d, Nth(Quantity::Us1, secondary - 1)) > 0 &&
           DesignValue(d, Nth(Quantity::Is1, secondary - 1)) > 0;
}

std::string_view LoadKindCode(TKind kind) {
    switch (kind) {
        case TKind::Bridge:
            return "bridge";
        case TKind::CentreTap:
            return "centre-tap";
        case TKind::HalfWave:
            return "half-wave";
        case TKind::DualRail:
            return "dual-rail";
    }
    return {};
}

std::optional<TKind> LoadKindNamed(std::string_view code) {
    for (const TKind kind : {TKind::Bridge, TKind::CentreTap, TKind::HalfWave, TKind::DualRail})
        if (LoadKindCode(kind) == code) return kind;
    return std::nullopt;
}

std::string_view LoadKindWords(rectifier::TKind kind) {
    switch (kind) {
        case TKind::Bridge:
            return "Graetz";
        case TKind::CentreTap:
            return "srednji izvod";
        case TKind::HalfWave:
            return "jednostrano";
        case TKind::DualRail:
            return "dvostrani (±)";
    }
    return {};
}

std::optional<TLoadFault> LoadsFault(const TDesignTexts& d, const TLoads& loads) {
    if (!(loads.mainsTolerance >= 0 && loads.mainsTolerance <= kMostMainsTolerance)) {
        const std::string most = FixedText(kMostMainsTolerance * 100, 0, d.format);
        return TLoadFault{"the mains tolerance must lie between 0 and " + most + " %",
                          "Tolerancija mreže mora biti od 0 do " + most + " %."};
    }
    for (std::size_t k = 0; k < loads.settings.size(); ++k) {
        const TLoadSetting& s = loads.settings[k];
        if (s.secondary < 1 || s.secondary > 4)
            return TLoadFault{"a load on no secondary", "Opterećenje bez sekundara."};
        for (std::size_t j = 0; j < k; ++j)
            if (loads.settings[j].secondary == s.secondary)
                return TLoadFault{
                    Label(s.secondary) + " has two loads",
                    "Sekundar " + std::to_string(s.secondary) + " ima dva opterećenja."};
        if (std::optional<TLoadFault> fault = SettingFault(d, s)) return fault;
    }
    return std::nullopt;
}

double LeakageH(const TWindingCheck& p, const TWindingCheck& s, const TCoreCheck& core) {
    return PairLeakageH(p, s, core, static_cast<double>(s.turnsToWind));
}

double PairLeakageH(const TWindingCheck& inner, const TWindingCheck& outer, const TCoreCheck& core,
                    double turns) {
    const double meanTurnM = (inner.meanTurn + outer.meanTurn) / 2 / 1000;
    const double alongBetween = outer.axialStart - (inner.axialStart + inner.windingLength);
    // Across the field the two sections' depths along it, what lies between them, and the
    // field's own length.
    double depths, between, across;
    if (alongBetween >= 0) {
        depths = inner.windingLength / 3 + outer.windingLength / 3;
        between = alongBetween;
        across = core.windowWidth;
    } else {
        depths = inner.build / 3 + outer.build / 3;
        between = (outer.depthToMiddle - outer.build / 2) - (inner.depthToMiddle + inner.build / 2);
        across = inner.windingLength;
    }
    return kMu0 * turns * turns * meanTurnM * ((depths + between) / 1000) / (across / 1000);
}

std::vector<double> LeakageNetwork(const TCheck& check) {
    const TWindingCheck& primary = check.windings.front();
    const double np = static_cast<double>(primary.turnsToWind);
    std::vector<const TWindingCheck*> secondaries;
    for (const TWindingCheck& w : check.windings)
        if (w.secondary != 0) secondaries.push_back(&w);
    const std::size_t n = secondaries.size();
    std::vector<double> m(n * n);
    for (std::size_t a = 0; a < n; ++a)
        m[a * n + a] = PairLeakageH(primary, *secondaries[a], check.core, np);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const double between = PairLeakageH(*secondaries[a], *secondaries[b], check.core, np);
            // Held within the pair's own: the energy of two currents is never below 0.
            const double most = std::sqrt(m[a * n + a] * m[b * n + b]);
            m[a * n + b] = m[b * n + a] =
                std::clamp((m[a * n + a] + m[b * n + b] - between) / 2, -most, most);
        }
    return m;
}

const TLoadCheck* LoadOn(const TCheck& check, int secondary) {
    const auto load =
        std::find_if(check.loads.begin(), check.loads.end(),
                     [&](const TLoadCheck& l) { return l.setting.secondary == secondary; });
    return load == check.loads.end() ? nullptr : &*load;
}

const TWindingCheck* SecondaryOf(const TCheck& check, int secondary) {
    return Secondary(check, secondary);
}

double NoLoadDcV(const TCheck& check, const TLoadCheck& load, double mains) {
    const TLoadSetting& s = load.setting;
    const TWindingCheck* w = Secondary(check, s.secondary);
    const double share = rectifier::PathShare(s.kind);
    const double peak = std::numbers::sqrt2 * w->noLoadV.value_or(0) * share * mains;
    return std::max(0.0, peak - rectifier::PathDrop(s.kind, s.diodeDropV));
}

double NoLoadHighDcV(const TCheck& check, const TLoadCheck& load) {
    return NoLoadDcV(check, load, 1 + load.mainsTolerance);
}

namespace {

// The windings of `check` as a network on its primary: every secondary an output in winding order,
// a resistor drawing its rated current at its wanted voltage unless a load rectifies it.
// The core's magnetising and loss currents are `core`'s, at `up`.
rectifier::TNetwork NetworkOf(const TCheck& check, double up, double frequencyHz,
                              const TCoreCheck& core) {
    const TWindingCheck& primary = check.windings.front();
    rectifier::TNetwork network;
    network.primaryRmsV = up;
    network.frequencyHz = frequencyHz;
    network.primaryOhm = primary.resistanceOhm;
    network.magnetisingH =
        MagnetisingH(core, up, frequencyHz, static_cast<double>(primary.turnsToWind));
    network.coreLossOhm = CoreLossOhm(core, up);
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        rectifier::TOutput o;
        o.turnsRatio =
            static_cast<double>(w.turnsToWind) / static_cast<double>(primary.turnsToWind);
        o.windingOhm = w.resistanceOhm;
        o.loadOhm = *w.wantedV / w.current;
        network.outputs.push_back(o);
    }
    network.leakageH = LeakageNetwork(check);
    return network;
}

rectifier::TNetwork NetworkOf(const TCheck& check, double up, double frequencyHz) {
    return NetworkOf(check, up, frequencyHz, check.core);
}

rectifier::TLoad LoadOf(const TLoadSetting& setting, double mainsTolerance) {
    rectifier::TLoad load;
    load.kind = setting.kind;
    load.dcV = setting.dcV;
    load.dcA = setting.dcA;
    load.negativeDcA = setting.negativeDcA;
    load.capacitorF = setting.capacitorUF * 1e-6;
    load.diodeDropV = setting.diodeDropV;
    load.diodeOhm = kDiodeOhm;
    load.mainsTolerance = mainsTolerance;
    return load;
}

// The secondaries' outputs in winding order, each with its setting when it is rectified.
std::vector<const TLoadSetting*> SettingsOf(const TCheck& check,
                                            const std::vector<TLoadSetting>& settings) {
    std::vector<const TLoadSetting*> of;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const auto s = std::find_if(settings.begin(), settings.end(), [&](const TLoadSetting& s) {
            return s.secondary == w.secondary;
        });
        of.push_back(s == settings.end() ? nullptr : &*s);
    }
    return of;
}

std::vector<std::optional<rectifier::TLoad>> LoadsOf(const std::vector<const TLoadSetting*>& of,
                                                     double mainsTolerance) {
    std::vector<std::optional<rectifier::TLoad>> each;
    for (const TLoadSetting* s : of)
        each.push_back(s ? std::optional(LoadOf(*s, mainsTolerance)) : std::nullopt);
    return each;
}

// Moves the load on the output `failed` of `of` (or, when that is an AC one, the first load) from
// `settings` to `unreachable`.
void LeaveOut(std::size_t failed, const std::vector<const TLoadSetting*>& of,
              std::vector<TLoadSetting>& settings, std::vector<TLoadSetting>& unreachable) {
    if (!of[failed])
        failed = static_cast<std::size_t>(
            std::find_if(of.begin(), of.end(), [](const TLoadSetting* s) { return s; }) -
            of.begin());
    const int secondary = of[failed]->secondary;
    unreachable.push_back(*of[failed]);
    std::erase_if(settings,
                  [secondary](const TLoadSetting& s) { return s.secondary == secondary; });
}

// The rectified secondaries' turns to wind for their solved no-load voltages (a tapped one's
// even), each the solved turns ratio `ratio`; true when any changed.
bool SetLoadTurns(TCheck& check, const std::vector<const TLoadSetting*>& of,
                  const std::vector<double>& ratio) {
    const double np = static_cast<double>(check.windings.front().turnsToWind);
    bool changed = false;
    std::size_t output = 0;
    for (TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const TLoadSetting* setting = of[output];
        const double exact = ratio[output++] * np;
        if (!setting) continue;
        const bool tapped = setting->kind == TKind::CentreTap || setting->kind == TKind::DualRail;
        const long turns = static_cast<long>(tapped ? 2 * std::ceil(exact / 2) : std::ceil(exact));
        changed = changed || turns != w.turnsToWind;
        w.turnsToWind = turns;
    }
    return changed;
}

// The windings laid again as at first, a kept primary as measured, the rectified secondaries
// with their turns to wind and the other secondaries' turns sought again, since a rectified one
// inside them has moved them out, each with its `extra` volts per turn; false when the bobbin
// cannot hold them.
bool LayAgain(TCheck& check, const std::vector<const TLoadSetting*>& of, double up,
              const TAssumptions& a, const std::map<int, double>& extra) {
    std::map<int, long> rectifiedTurns;
    for (const TLoadSetting* s : of)
        if (s) rectifiedTurns[s->secondary] = Secondary(check, s->secondary)->turnsToWind;
    const std::optional<double> build =
        WindTurns(check.windings, check.core, up, a, rectifiedTurns, extra);
    if (!build) return false;
    check.build = *build;
    return true;
}

struct TResettled {
    bool moved = false;  // a winding's turns or the primary's wire
    std::optional<TReason> fault;
};

// What the network as wound, `nominal`, asks of the lay: the primary's wire for its RMS current at
// `density` (a kept primary keeps its own), and each AC secondary sought with the volts per turn
// the network gives it beyond the resistive drops (into `extra`); the windings laid again.
TResettled Resettle(TCheck& check, const std::vector<const TLoadSetting*>& of,
                    const rectifier::TNetworkPoint& nominal, double density, double up,
                    const TAssumptions& a, std::map<int, double>& extra) {
    TResettled r;
    TWindingCheck& primary = check.windings.front();
    const double wire = primary.wire;
    if (!IsKeptPrimary(primary, a)) {
        primary.wireMin = LeastWire(nominal.primaryRmsA, density);
        if (!ChooseWire(primary, a)) return {false, TReason::WireTooThick};
        primary.style = StyleOf(primary.wire, a.windingStyle);
    }
    std::vector<long> turns;
    std::size_t output = 0;
    for (const TWindingCheck& w : check.windings) {
        turns.push_back(w.turnsToWind);
        if (w.secondary == 0) continue;
        // The resistive figure of the same lay, which the search adds to.
        if (!of[output] && w.loadV && w.turnsToWind > 0)
            extra[w.secondary] = (nominal.outputs[output].windingRmsV - *w.loadV) /
                                 static_cast<double>(w.turnsToWind);
        ++output;
    }
    if (!LayAgain(check, of, up, a, extra)) return {false, TReason::BobbinTooShort};
    r.moved = primary.wire != wire;
    for (std::size_t k = 0; k < turns.size(); ++k)
        r.moved = r.moved || turns[k] != check.windings[k].turnsToWind;
    return r;
}

// The figures of `wound` into `check`: each load's, every winding's loss from its RMS current, the
// primary's current, an AC secondary's voltage under load. `ratio` the solved turns ratios, whose
// no-load voltages the loads need.
void TakeSolution(TCheck& check, const std::vector<const TLoadSetting*>& of,
                  const rectifier::TNetworkSolution& wound, const std::vector<double>& ratio,
                  double up, double mainsTolerance) {
    std::size_t output = 0;
    for (TWindingCheck& w : check.windings) {
        if (w.secondary == 0) {
            w.lossW = wound.primaryRmsA * wound.primaryRmsA * w.resistanceOhm;
            w.current = wound.primaryRmsA;
            continue;
        }
        const TLoadSetting* setting = of[output];
        rectifier::TLoadSolution r = wound.outputs[output];
        r.noLoadV = ratio[output++] * up;
        // Both halves of a tapped winding carry their RMS current through half the resistance.
        w.lossW = r.windingRmsA * r.windingRmsA * w.resistanceOhm;
        if (!setting) {
            w.loadV = r.windingRmsV;
            w.regulation = (*w.noLoadV - *w.loadV) / *w.loadV;
            continue;
        }
        TLoadCheck c;
        c.setting = *setting;
        c.mainsTolerance = mainsTolerance;
        c.solution = r;
        if (setting->kind == TKind::HalfWave)
            c.premagnetisingAmpereTurns = static_cast<double>(w.turnsToWind) * setting->dcA;
        check.loads.push_back(std::move(c));
    }
}

}  // namespace

std::optional<TReason> SolveLoads(TCheck& check, const TLoads& loads, double up, double frequencyHz,
                                  double primaryDensity, const TAssumptions& a,
                                  const design::TNumberFormat& f, TLoadsStart* start) {
    if (loads.settings.empty()) return std::nullopt;
    std::vector<TLoadSetting> settings;
    // A load on a secondary the calculation gave no turns is left out.
    for (const TLoadSetting& s : loads.settings)
        if (Secondary(check, s.secondary)) settings.push_back(s);
    std::sort(settings.begin(), settings.end(), [](const TLoadSetting& a, const TLoadSetting& b) {
        return a.secondary < b.secondary;
    });
    std::vector<TLoadSetting> unreachable;
    check.loads.clear();
    const double tolerance = loads.mainsTolerance;
    // A load that cannot be reached is left out and the rest solved again without it, on the
    // windings as they were laid before: its rounds moved their turns and the primary's wire.
    const std::vector<TWindingCheck> laid = check.windings;
    const double laidBuild = check.build;
    while (!settings.empty()) {
        const std::vector<const TLoadSetting*> of = SettingsOf(check, settings);
        const std::vector<std::optional<rectifier::TLoad>> each = LoadsOf(of, tolerance);
        std::vector<int> secondaries;
        for (const TLoadSetting& s : settings) secondaries.push_back(s.secondary);
        const rectifier::TTurnsSearch* first =
            start && start->search && start->secondaries == secondaries ? &*start->search : nullptr;
        try {
            // Each round: the rectified turns searched (from the last round's) and, once they
            // stay, the network as wound, whose primary current chooses the primary's wire and
            // whose AC voltages the AC secondaries' turns are sought on; laid again until nothing
            // moves. Should they alternate at a turn's or a wire's edge, the last is kept.
            rectifier::TTurnsSearch search;
            std::map<int, double> extra;
            std::optional<rectifier::TNetworkPoint> nominal;
            for (int round = 0;; ++round) {
                search = rectifier::SearchTurns(NetworkOf(check, up, frequencyHz), each,
                                                round == 0 ? first : &search);
                if (SetLoadTurns(check, of, search.turnsRatio)) {
                    // The network searched, a fraction of a turn from the one wound, asks the lay
                    // what that one would: one round fewer.
                    const TResettled r =
                        Resettle(check, of, search.point, primaryDensity, up, a, extra);
                    if (r.fault) return r.fault;
                    if (round == kMostLoadRounds) break;
                    continue;
                }
                nominal = rectifier::SolveNominal(NetworkOf(check, up, frequencyHz), each,
                                                  tolerance, &search);
                if (round == kMostLoadRounds) break;
                const TResettled r = Resettle(check, of, *nominal, primaryDensity, up, a, extra);
                if (r.fault) return r.fault;
                if (!r.moved) break;
                nominal.reset();
            }
            // The figures of the turns wound, rounded up from the solved ones.
            const rectifier::TNetwork wound = NetworkOf(check, up, frequencyHz);
            TakeSolution(check, of,
                         nominal ? rectifier::SolveWoundFrom(wound, each, tolerance, *nominal)
                                 : rectifier::SolveWound(wound, each, tolerance, &search),
                         search.turnsRatio, up, tolerance);
            if (start) *start = {secondaries, search};
            break;
        } catch (const rectifier::TUnreachable& e) {
            LeaveOut(e.output, of, settings, unreachable);
            check.windings = laid;
            check.build = laidBuild;
        }
    }
    std::sort(
        unreachable.begin(), unreachable.end(),
        [](const TLoadSetting& a, const TLoadSetting& b) { return a.secondary < b.secondary; });
    for (const TLoadSetting& s : unreachable) {
        const std::string k = std::to_string(s.secondary);
        check.verdicts.push_back(
            {"rectifier_unreachable_" + k,
             "Sekundar " + k + " ni sa koliko zavojaka ne daje " + FixedText(s.dcV, 2, f) +
                 " V jednosmernog napona pri " + FixedText(s.dcA, 2, f) +
                 " A: otpor primara i sekundara je prevelik za tu snagu. Unesite Us" + k + " i Is" +
                 k + " bliže stvarnim, pa će proračun dati deblju žicu.",
             TSeverity::Bad});
    }
    return std::nullopt;
}

TWoundAtLoad SolveWoundAtLoad(const TCheck& check, double up, double frequencyHz, double fraction) {
    rectifier::TNetwork network = NetworkOf(check, up, frequencyHz, check.core);
    std::vector<std::optional<rectifier::TLoad>> each;
    double tolerance = 0;
    std::size_t output = 0;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        network.outputs[output++].loadOhm /= fraction;
        const TLoadCheck* load = LoadOn(check, w.secondary);
        if (!load) {
            each.push_back(std::nullopt);
            continue;
        }
        TLoadSetting s = load->setting;
        s.dcA *= fraction;
        s.negativeDcA *= fraction;
        tolerance = load->mainsTolerance;
        each.push_back(LoadOf(s, tolerance));
    }
    const rectifier::TNetworkPoint p = rectifier::SolveNominal(network, each, tolerance);
    TWoundAtLoad at;
    at.windingsA.push_back(p.primaryRmsA);
    for (std::size_t k = 0; k < p.outputs.size(); ++k) {
        at.secondariesV.push_back(each[k] ? p.outputs[k].dcV : p.outputs[k].windingRmsV);
        at.windingsA.push_back(p.outputs[k].rmsA);
    }
    return at;
}

std::optional<std::vector<double>> LoadedCurrentsAt(const TCheck& check, const TCoreCheck& core,
                                                    double primaryV, double frequencyHz) {
    std::vector<TLoadSetting> settings;
    for (const TLoadCheck& l : check.loads) settings.push_back(l.setting);
    const std::vector<const TLoadSetting*> of = SettingsOf(check, settings);
    try {
        const rectifier::TNetworkPoint point = rectifier::SolveNominal(
            NetworkOf(check, primaryV, frequencyHz, core), LoadsOf(of, 0), 0);
        std::vector<double> currents{point.primaryRmsA};
        for (const rectifier::TOperatingPoint& o : point.outputs) currents.push_back(o.rmsA);
        return currents;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// What a dual rail's negative rail gets: the verdict's first figures are the positive rail's.
std::string NegativeRailWords(const TLoadCheck& c, const design::TNumberFormat& f) {
    if (c.setting.kind != TKind::DualRail) return {};
    const rectifier::TLoadSolution& r = c.solution;
    const double ripple =
        std::max({r.low.negativeRippleV, r.nominal.negativeRippleV, r.high.negativeRippleV});
    return " Gornje brojke su pozitivne grane; negativna pri " +
           FixedText(NegativeRailA(c.setting), 2, f) + " A daje −" +
           FixedText(r.low.negativeDcV, 2, f) + " / −" + FixedText(r.nominal.negativeDcV, 2, f) +
           " / −" + FixedText(r.high.negativeDcV, 2, f) +
           " V pri niskoj, nazivnoj i visokoj mreži, talasnost do " + FixedText(ripple, 2, f) +
           " V.";
}

}  // namespace

void AddLoadVerdicts(TCheck& check, const design::TNumberFormat& f) {
    const auto add = [&check](std::string code, std::string text, TSeverity severity) {
        check.verdicts.push_back({std::move(code), std::move(text), severity});
    };
    for (const TLoadCheck& c : check.loads) {
        const TLoadSetting& s = c.setting;
        const rectifier::TLoadSolution& r = c.solution;
        const std::string k = std::to_string(s.secondary);
        const TWindingCheck* w = SecondaryOf(check, s.secondary);
        const std::string tolerance = FixedText(c.mainsTolerance * 100, 0, f);
        const double ripple = std::max({r.low.rippleV, r.nominal.rippleV, r.high.rippleV});
        add("rectifier_" + k,
            "Sekundar " + k + " (" + std::string(LoadKindWords(s.kind)) + ", " +
                FixedText(s.capacitorUF, 0, f) + " µF): za " + FixedText(s.dcV, 2, f) +
                " V jednosmernog napona pri " + FixedText(s.dcA, 2, f) + " A namotaj treba " +
                FixedText(r.noLoadV, 2, f) + " V praznog hoda, broj zavojaka za namotavanje: " +
                std::to_string(w->turnsToWind) + "; s njima ispravljač pri nazivnoj mreži daje " +
                FixedText(r.nominal.dcV, 2, f) + " V. Pod opterećenjem namotaj daje " +
                FixedText(r.windingRmsV, 2, f) + " V i nosi " + FixedText(r.windingRmsA, 2, f) +
                " A efektivno (" + FixedText(r.windingVA, 1, f) + " VA). Pri mreži nižoj za " +
                tolerance + " % ispravljač daje " + FixedText(r.low.dcV, 2, f) +
                " V, pri višoj za " + tolerance + " % " + FixedText(r.high.dcV, 2, f) +
                " V; talasnost je do " + FixedText(ripple, 2, f) + " V." + NegativeRailWords(c, f),
            TSeverity::Good);
        // Only while there is something to enter: Is takes one decimal.
        if (r.windingRmsA > kCurrentMargin * w->current &&
            FixedText(r.windingRmsA, 1, f) != FixedText(w->current, 1, f))
            add("rectifier_current_" + k,
                "Namotaj sekundara " + k + " nosi " + FixedText(r.windingRmsA, 2, f) +
                    " A efektivno, više od unetih Is" + k + " = " + FixedText(w->current, 2, f) +
                    " A: unesite Us" + k + " = " + FixedText(r.windingRmsV, 2, f) + " V i Is" + k +
                    " = " + FixedText(r.windingRmsA, 1, f) +
                    " A, pa će jezgro i žica biti računati za stvarnih " +
                    FixedText(r.windingVA, 1, f) + " VA.",
                TSeverity::Warning);
        if (c.premagnetisingAmpereTurns)
            add("premagnetisation_" + k,
                "Jednostrano ispravljanje na sekundaru " + k + ": jednosmerna struja od " +
                    FixedText(s.dcA, 2, f) + " A premagnetiše jezgro sa " +
                    FixedText(*c.premagnetisingAmpereTurns, 0, f) +
                    " amper-zavojaka i gura ga ka zasićenju. Uzmite Graetz ili srednji izvod.",
                TSeverity::Warning);
    }
}

}  // namespace check
