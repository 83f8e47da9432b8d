#include "check/SpiceModel.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "check/Evaluation.h"
#include "check/Loads.h"
#include "check/Physics.h"

namespace check {

namespace {

using design::Quantity;

bool Tapped(rectifier::TKind kind) {
    return kind == rectifier::TKind::CentreTap || kind == rectifier::TKind::DualRail;
}

std::string Fixed(double value, int decimals) {
    return FixedText(value, decimals, design::TNumberFormat{});
}

}  // namespace

std::string SpiceNumber(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

double MagnetisingH(const TCoreCheck& core, double up, double freq, double np) {
    if (core.magnetisingA && *core.magnetisingA > 0)
        return up / (2 * std::numbers::pi * freq * *core.magnetisingA);
    return kMu0 * kEffectivePermeability * np * np * core.netAreaCm2 * 1e-4 /
           (core.ironPathMm / 1000);
}

double CoreLossOhm(const TCoreCheck& core, double up) {
    return core.lossW > 0 ? up * up / core.lossW : 0;
}

std::string SpiceModel(const TCheck& c, const TDesignTexts& d, const TAssumptions& a) {
    const double up = DesignValue(d, Quantity::Up), freq = DesignValue(d, Quantity::Freq);
    const TWindingCheck& primary = c.windings.front();
    const double np = static_cast<double>(primary.turnsToWind);
    const TCoreCheck& core = c.core;
    const bool fromCurve = core.magnetisingA.has_value() && *core.magnetisingA > 0;
    const double magnetisingH = MagnetisingH(core, up, freq, np);

    std::string s;
    const auto line = [&s](const std::string& text) { s += text + '\n'; };
    line("* " + std::string(kSpiceSubcircuit) + ": a single-phase transformer on an " +
         core.lamination + " core, " + Fixed(core.tongue, 1) + " x " + Fixed(core.stack, 1) +
         " mm, " + Fixed(up, 2) + " V " + Fixed(freq, 2) + " Hz, as the design check lays it.");
    line(
        "* Pins: P1 P2 the primary, S<k>A S<k>B secondary k (S<k>A S<k>M S<k>B when its load "
        "taps its centre); P1 and S<k>A in phase.");
    for (const TWindingCheck& w : c.windings) {
        std::string text = "* " + w.label + ": " + std::to_string(w.turnsToWind) + " turns of " +
                           Fixed(w.wire, 3) + " mm, " + std::string(StyleCode(w.style)) + ", R " +
                           Fixed(w.resistanceOhm, 4) + " ohm at " +
                           Fixed(c.windingTemperatureC, 0) + " C";
        if (w.secondary != 0) {
            text += ", leakage to the primary " + Fixed(LeakageH(primary, w, core) * 1000, 3) +
                    " mH, rated " + Fixed(w.current, 3) + " A";
            if (const TLoadCheck* load = LoadOn(c, w.secondary))
                text += ", turns for a " + std::string(LoadKindCode(load->setting.kind)) +
                        " rectifier giving " + Fixed(load->setting.dcV, 2) + " V DC at " +
                        Fixed(load->setting.dcA, 3) + " A";
        }
        line(text);
    }
    line("* Model: one ideal core (coupling 1); the magnetising inductance across the primary, " +
         (fromCurve
              ? "Up/(2 pi f Im) with Im " + Fixed(*core.magnetisingA * 1000, 1) +
                    " mA RMS from the " + a.steel + " curve at " + Fixed(core.fluxT, 3) + " T"
              : "mu0 mu_eff Np^2 A/l with mu_eff " + Fixed(kEffectivePermeability, 0) +
                    " (assumed: no curve for " + a.steel + "), A " + Fixed(core.netAreaCm2, 2) +
                    " cm2, l " + Fixed(core.ironPathMm, 1) + " mm") +
         ";");
    line("* the core loss " + Fixed(core.lossW, 2) +
         " W at nominal voltage as a resistor across it; each secondary's leakage " +
         (a.bobbin == TBobbin::Split
              ? "mu0 N^2 MLT (l_p/3 + g + l_s/3)/w (split bobbin: side by side)"
              : "mu0 N^2 MLT (b_p/3 + g + b_s/3)/h"));
    line(
        "* in series with it, with the winding resistances at the winding temperature; the "
        "leakage inductors coupled");
    line(
        "* by the flux two windings share, (L_pa + L_pb - L_ab)/2 over sqrt(L_pa L_pb), a tapped "
        "winding's halves fully.");
    line("* Linear: no saturation, no capacitances.");

    // A tapped winding (the load's centre-tap or dual-rail rectifier) in two halves with its
    // centre pin S<k>M: each half's resistance and leakage half and a quarter of the whole's.
    struct TPart {
        std::string name, from, to;
        double share;
        std::size_t winding;  // of the secondaries in winding order
    };
    std::vector<TPart> parts;
    std::string pins = "P1 P2";
    std::size_t secondary = 0;
    for (const TWindingCheck& w : c.windings) {
        if (w.secondary == 0) continue;
        const std::string& k = w.label;
        const TLoadCheck* load = LoadOn(c, w.secondary);
        if (load && Tapped(load->setting.kind)) {
            pins += " " + k + "A " + k + "M " + k + "B";
            parts.push_back({k + "a", k + "A", k + "M", 0.5, secondary});
            parts.push_back({k + "b", k + "M", k + "B", 0.5, secondary});
        } else {
            pins += " " + k + "A " + k + "B";
            parts.push_back({k, k + "A", k + "B", 1, secondary});
        }
        ++secondary;
    }
    line(".subckt " + std::string(kSpiceSubcircuit) + " " + pins);
    line("RP P1 pm " + SpiceNumber(primary.resistanceOhm));
    line("LP pm P2 " + SpiceNumber(magnetisingH));
    if (core.lossW > 0) line("RFE pm P2 " + SpiceNumber(CoreLossOhm(core, up)));
    const std::vector<double> leakage = LeakageNetwork(c);
    const std::size_t n = secondary;
    std::vector<const TWindingCheck*> secondaries;
    for (const TWindingCheck& w : c.windings)
        if (w.secondary != 0) secondaries.push_back(&w);
    std::vector<std::string> inductors = {"LP"};
    for (const TPart& part : parts) {
        const TWindingCheck& w = *secondaries[part.winding];
        const double turns = part.share * static_cast<double>(w.turnsToWind) / np;
        const std::string& k = part.name;
        line("R" + k + " " + part.from + " " + k + "r " +
             SpiceNumber(part.share * w.resistanceOhm));
        line("LL" + k + " " + k + "r " + k + "m " +
             SpiceNumber(turns * turns * leakage[part.winding * n + part.winding]));
        line("L" + k + " " + k + "m " + part.to + " " + SpiceNumber(magnetisingH * turns * turns));
        inductors.push_back("L" + k);
    }
    // Every pair of windings coupled fully: the leakage is in the series inductors.
    int pair = 0;
    for (std::size_t i = 0; i < inductors.size(); ++i)
        for (std::size_t j = i + 1; j < inductors.size(); ++j) {
            std::string coupling = std::to_string(++pair);
            line(coupling.insert(0, 1, 'K') + " " + inductors[i] + " " + inductors[j] + " 1");
        }
    // The leakage inductors coupled as the windings share their leakage flux: M_ab/sqrt(M_aa M_bb),
    // a tapped winding's two halves fully.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const std::size_t a = parts[i].winding, b = parts[j].winding;
            const double self = std::sqrt(leakage[a * n + a] * leakage[b * n + b]);
            const double k = self > 0 ? leakage[a * n + b] / self : 0;
            if (k == 0) continue;
            std::string coupling = std::to_string(++pair);
            line(coupling.insert(0, 1, 'K') + " LL" + parts[i].name + " LL" + parts[j].name + " " +
                 SpiceNumber(k));
        }
    line(".ends " + std::string(kSpiceSubcircuit));
    return s;
}

}  // namespace check
