#pragma once
// A rectifier load on a secondary: the winding's no-load voltage that gives the DC wanted at full
// load and nominal mains, and what the load then sees at low, nominal and high mains. Standard
// library only.

#include "check/rectifier/Circuit.h"

namespace rectifier {

struct TLoad {
    TKind kind = TKind::Bridge;
    double dcV = 0;  // wanted at full load and nominal mains
    double dcA = 0;
    double capacitorF = 0;
    double diodeDropV = 0.8;
    double diodeOhm = 0.05;
    double mainsTolerance = 0.10;  // low and high mains: nominal × (1 ∓ this)
};

// The forward drops in the path that conducts: two diodes in a bridge, one otherwise.
double PathDrop(TKind kind, double diodeDropV);

// The whole secondary as wound for `noLoadV`, seen from its ends: its own resistance, the
// primary's referred to it (R_p·(N_s/N_p)²) and the leakage inductance referred to it. Wound for
// another no-load voltage on the same wire and mean turn, its turns change in proportion: its own
// resistance with them, the referred resistance and the leakage with their square.
struct TWinding {
    double noLoadV = 0;
    double frequencyHz = 50;
    double secondaryOhm = 0;
    double primaryOhmReferred = 0;
    double leakageH = 0;
};

struct TLoadSolution {
    double noLoadV = 0;  // solved; a centre tap's the whole winding's
    double loadOhm = 0;  // dcV / dcA
    // The path that conducts, at the solved turns: a centre tap's one half.
    double seriesOhm = 0, leakageH = 0;
    double windingRmsV = 0, windingRmsA = 0, windingVA = 0;  // at nominal mains
    TOperatingPoint low, nominal, high;
    int solves = 0;  // circuits solved in the search and at the three mains
};

// The circuit of `load` on `winding` wound for `noLoadV` at `mains` times that voltage.
TCircuit CircuitFor(const TLoad& load, const TWinding& winding, double noLoadV, double mains);

// Throws std::invalid_argument for a load that is not one (a DC voltage at or below the path's
// drops, a current or capacitor not above 0, a tolerance outside [0, 1)) and std::runtime_error
// when the search fails.
TLoadSolution SolveLoad(const TLoad& load, const TWinding& winding);

}  // namespace rectifier
