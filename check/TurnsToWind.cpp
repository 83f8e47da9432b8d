#include "check/TurnsToWind.h"

#include <algorithm>
#include <cmath>

#include "check/Losses.h"
#include "check/Voltages.h"
#include "check/WindowFit.h"

namespace check {

namespace {

// A change of turns moves only the windings outside it, by a fraction of a turn's drop: the turns
// settle within a few rounds. Should they alternate at a half-turn's edge, the last is kept.
constexpr int kMostRounds = 20;

}  // namespace

std::optional<double> WindTurns(std::vector<TWindingCheck>& windings, const TCoreCheck& core,
                                double up, const TAssumptions& a) {
    for (TWindingCheck& w : windings) w.turnsToWind = w.turns;
    double build = 0;
    for (int round = 0;; ++round) {
        for (TWindingCheck& w : windings)
            if (!LayWinding(w, core, a)) return std::nullopt;
        build = PlaceWindings(windings, core, a);
        for (TWindingCheck& w : windings) SetResistance(w, a);
        if (round == kMostRounds) break;

        const double perTurn = LoadedVoltsPerTurn(windings.front(), up);
        bool changed = false;
        for (TWindingCheck& w : windings) {
            if (w.secondary == 0) continue;
            const double secondaryPerTurn = SecondaryVoltsPerTurn(w, perTurn);
            // No number of turns reaches Us: the calculation's stay, and the verdict says so.
            if (!(secondaryPerTurn > 0)) continue;
            const double turns = std::max(1.0, std::round(*w.wantedV / secondaryPerTurn));
            if (turns > kMostTurns) return std::nullopt;
            if (static_cast<long>(turns) == w.turnsToWind) continue;
            w.turnsToWind = static_cast<long>(turns);
            changed = true;
        }
        if (!changed) break;
    }
    SetVoltages(windings, up);
    return build;
}

}  // namespace check
