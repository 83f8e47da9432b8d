#include "check/TurnsToWind.h"

#include <algorithm>
#include <cmath>

#include "check/Losses.h"
#include "check/Voltages.h"
#include "check/WindowFit.h"
#include "check/rewind/KeptPrimary.h"

namespace check {

namespace {

// A secondary tried with some turns, laid `depth` out from the bobbin on a primary whose voltage
// per turn under load is `primaryPerTurn`.
class TTrial {
public:
    TTrial(TWindingCheck& winding, double depth, double primaryPerTurn, const TCoreCheck& core,
           const TAssumptions& assumptions)
        : w_(winding), depth_(depth), perTurn_(primaryPerTurn), core_(core), a_(assumptions) {}

    // Its voltage under load with `turns`, every figure of the winding set for them.
    double LoadV(long turns) {
        w_.turnsToWind = turns;
        LayWinding(w_, a_);  // it fits one turn along the bobbin: tested before
        PlaceWinding(w_, depth_, core_, a_);
        SetResistance(w_, a_);
        return double(turns) * SecondaryVoltsPerTurn(w_, perTurn_);
    }

private:
    TWindingCheck& w_;
    double depth_, perTurn_;
    const TCoreCheck& core_;
    const TAssumptions& a_;
};

// V(N) = N·(e − k·MLT(N)) with MLT growing with the build. Laid in layers, the build is a whole
// number of layers, so V rises along each layer and drops where a new layer lengthens every turn at
// once; at the layers' last turns N = m·T its values are a concave quadratic in m. Random, the
// build grows with each turn and V itself is a concave quadratic in N, the same with T = 1. So the
// search runs over the segment ends m·T, where bracketing and bisection are sound, and only then
// within one segment, where V is linear.
class TSegments {
public:
    TSegments(TTrial& trial, long size) : trial_(trial), size_(size) {}

    // The most segments whose turns stay within kMostTurns.
    double Most() const { return std::floor(kMostTurns / double(size_)); }
    // V at the last turn of segment m; none (m = 0) gives 0 V.
    double EndV(long m) { return m == 0 ? 0 : trial_.LoadV(m * size_); }

private:
    TTrial& trial_;
    long size_;
};

// The segment of the highest end voltage in [lo, hi], ties to the fewer turns: a ternary search,
// sound because the ends' voltages are concave in m.
long Top(TSegments& s, long lo, long hi) {
    while (hi - lo > 2) {
        const long left = lo + (hi - lo) / 3, right = hi - (hi - lo) / 3;
        if (s.EndV(left) < s.EndV(right))
            lo = left;
        else
            hi = right;
    }
    long best = lo;
    for (long m = lo + 1; m <= hi; ++m)
        if (s.EndV(m) > s.EndV(best)) best = m;
    return best;
}

// Two segments and their ends' voltages.
struct TEnds {
    long lo, hi;
    double vlo, vhi;
};

// Segments lo < hi with EndV(lo) < wanted <= EndV(hi); none when no segment's end reaches
// `wanted`. From the guess's segment: down in steps 1, 2, 4, ... while the end still reaches it;
// up in steps 1, 2, 4, ... until an end reaches it, or until an end no higher than the one before
// shows the top passed: then the top, found by a ternary search between the last end the voltage
// rose from and that one, decides.
std::optional<TEnds> Bracket(TSegments& s, double wanted, long guessSegment) {
    long hi = std::max(1L, guessSegment);
    double vhi = s.EndV(hi);
    if (vhi >= wanted) {
        for (long step = 1;; step *= 2) {
            const long below = std::max(0L, hi - step);
            const double vbelow = s.EndV(below);
            if (below == 0 || vbelow < wanted) return TEnds{below, hi, vbelow, vhi};
            hi = below, vhi = vbelow;
        }
    }
    // An end left of the top: none at first, later one from which the voltage rose.
    long before = 0;
    double vbefore = 0;
    for (long step = 1;; step *= 2) {
        if (double(hi) + double(step) > s.Most()) return std::nullopt;
        const long next = hi + step;
        const double vnext = s.EndV(next);
        if (vnext >= wanted) return TEnds{hi, next, vhi, vnext};
        if (!(vnext > vhi)) {
            // Concave: the top lies past `before` and not beyond `next`.
            const long top = Top(s, before, next);
            const double vtop = s.EndV(top);
            if (!(vtop >= wanted)) return std::nullopt;
            return TEnds{before, top, vbefore, vtop};
        }
        before = hi, vbefore = vhi, hi = next, vhi = vnext;
    }
}

// The whole turns whose voltage is closest to `wanted` among those up to the fewest that reach it
// (ties to the fewer turns); none when no number of turns reaches it.
std::optional<long> TurnsFor(TTrial& trial, long segmentTurns, double wanted, long guess) {
    TSegments s(trial, segmentTurns);
    std::optional<TEnds> ends =
        Bracket(s, wanted, (std::max(1L, guess) + segmentTurns - 1) / segmentTurns);
    if (!ends) return std::nullopt;
    TEnds& e = *ends;
    while (e.hi - e.lo > 1) {
        const long mid = e.lo + (e.hi - e.lo) / 2;
        const double v = s.EndV(mid);
        (v >= wanted ? e.hi : e.lo) = mid;
        (v >= wanted ? e.vhi : e.vlo) = v;
    }
    // Within segment hi the mean turn is that of its end, so V is N times the end's volts per
    // turn: the fewest turns that reach `wanted` are `wanted` over those, rounded up, made sure
    // of against rounding by the turns beside them.
    const long previousEnd = e.lo * segmentTurns, last = e.hi * segmentTurns;
    const auto voltage = [&](long n) {
        return n == last ? e.vhi : n == previousEnd ? e.vlo : trial.LoadV(n);
    };
    const double exact = wanted / (e.vhi / double(last));
    long reach = exact > double(previousEnd) && exact < double(last)
                     ? std::max(previousEnd + 1, static_cast<long>(std::ceil(exact)))
                     : last;
    double vreach = voltage(reach);
    while (vreach < wanted && reach < last) vreach = voltage(++reach);
    double vbelow = voltage(reach - 1);
    while (vbelow >= wanted && reach - 1 > previousEnd)
        vreach = vbelow, vbelow = voltage(--reach - 1);
    // The closest of the fewest that reach it, the turn before, and the previous segment's end,
    // the highest voltage of all fewer turns.
    long best = reach;
    double miss = vreach - wanted;
    for (const auto& [n, v] : {std::pair{reach - 1, vbelow}, std::pair{previousEnd, e.vlo}})
        if (n >= 1 && wanted - v <= miss) best = n, miss = wanted - v;
    return best;
}

}  // namespace

std::optional<double> WindTurns(std::vector<TWindingCheck>& windings, const TCoreCheck& core,
                                double up, const TAssumptions& a,
                                const std::map<int, long>& givenTurns,
                                const std::map<int, double>& extraVoltsPerTurn) {
    const auto given = [&givenTurns](const TWindingCheck& w) {
        const auto turns = givenTurns.find(w.secondary);
        return turns == givenTurns.end() ? std::nullopt : std::optional<long>(turns->second);
    };
    for (TWindingCheck& w : windings) {
        w.turnsToWind = given(w).value_or(w.turns);
        if (!LayOnBobbin(w, core, a)) return std::nullopt;
    }
    TWindingCheck& primary = windings.front();
    const double primaryDepth = PlaceWinding(primary, 0, core, a);
    double depth = SecondariesFrom(primaryDepth, a);
    SetWindingResistance(primary, a);
    const double perTurn = LoadedVoltsPerTurn(primary, up);
    for (TWindingCheck& w : windings) {
        if (w.secondary == 0) continue;
        const auto extra = extraVoltsPerTurn.find(w.secondary);
        TTrial trial(w, depth, perTurn + (extra == extraVoltsPerTurn.end() ? 0 : extra->second),
                     core, a);
        if (const std::optional<long> turns = given(w)) {
            trial.LoadV(*turns);
            depth += w.build + InsulationAfter(w, a);
            continue;
        }
        // The guess: Us over the volts per turn with the calculation's turns.
        const double calculationV = trial.LoadV(w.turns);
        const long guess =
            calculationV > 0 && double(w.turns) * *w.wantedV / calculationV < kMostTurns
                ? std::lround(double(w.turns) * *w.wantedV / calculationV)
                : 1;
        // Laid in layers the segments are layers; random, every turn is one.
        const long segment = w.style == TWindingStyle::Layered ? w.turnsPerLayer : 1;
        const std::optional<long> turns = TurnsFor(trial, segment, *w.wantedV, guess);
        w.voltageReachable = turns.has_value();
        trial.LoadV(turns.value_or(w.turns));
        depth += w.build + InsulationAfter(w, a);
    }
    SetVoltages(windings, up);
    // A split bobbin's chambers side by side: the fuller one fills the window.
    return a.bobbinWall + std::max(primaryDepth, depth);
}

}  // namespace check
