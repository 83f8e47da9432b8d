#pragma once
// The design check: will the windings fit in the core window, how hot will the transformer run and
// what voltage will each secondary give under load. It reads a design as the final texts of its
// 36 quantities and never changes them; standard library only. Used by the companion (--check)
// and the check window.
//
// Units: A and B are read in centimetres, as the calculation takes them; every length here is in
// millimetres unless its name says otherwise.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Assumptions.h"
#include "check/CoreGeometry.h"
#include "check/Tables.h"  // the data tables, Tables.cpp's
#include "check/Words.h"   // the codes and sentences of the types below, Words.cpp's
#include "check/rectifier/Load.h"
#include "check/rewind/Rewind.h"
#include "check/safety/Safety.h"
#include "design/Conversions.h"
#include "design/Records.h"

namespace design {
class TDesignState;
}

namespace check {

// The design as its fields show it.
struct TDesignTexts {
    design::TDesignInputs inputs;
    design::TDesignResults results;  // with CoreTooSmall
    design::TNumberFormat format;
};

// The texts of a design held in memory (the companion's, a benchmark's, a test's).
TDesignTexts TextsOf(const design::TDesignState& state);

// How a winding is wound: in layers with insulation between them, or random ("divlje"), the
// turns packed as they fall.
enum class TWindingStyle { Layered, Random };

// The reasons a check is not possible, in the order they are tested. NoFrequency (Freq not above
// 0), and CoreTooSmall for a Susv not above 0, keep the flux and the core loss finite when a
// calculation fault has left older results; CalculationFault is any other fault of the
// calculation run afresh on a copy of the design (its message in TCheck::calculationFault), for
// the results are then an earlier run's, whatever the core. The wire of every
// winding is chosen before any winding is laid on the bobbin, so WireTooThick wins over
// BobbinTooShort whichever windings they concern. BobbinTooShort also stands for a winding of more
// than 10^15 turns, which no bobbin holds.
enum class TReason {
    NoCore,
    NoPrimaryVoltage,
    NoFrequency,
    CoreTooSmall,
    CalculationFault,
    NoSecondary,
    WireTooThick,
    BobbinTooShort
};

enum class TFit { Yes, Tight, No };

struct TWindingCheck {
    std::string winding;  // "primary", "secondary 1" ... "secondary 4"
    std::string label;    // "P", "S1" ... "S4"
    int secondary = 0;    // 0 for the primary, else 1 to 4
    long turns = 0;       // the shown turns rounded up to a whole turn
    // The turns wound: for a secondary the whole number whose voltage at the rated current is
    // closest to wantedV (see voltageReachable), for the primary its turns. Every figure from
    // turnsPerLayer to the voltages is of these turns. With rectifier loads, SolveLoads
    // (check/Loads.cpp) rewrites them after the first laying: a rectified secondary's become its
    // solved turns ratio times the primary's, rounded up (to an even number when tapped), and the
    // windings are laid again with those, the AC secondaries' sought again, until they stay (at
    // most kMostLoadRounds rounds).
    long turnsToWind = 0;
    TWindingStyle style = TWindingStyle::Layered;
    double current = 0;      // A
    double wireMin = 0;      // minimum copper diameter from the current and density
    double wire = 0;         // nominal diameter chosen from the wire table
    double overall = 0;      // its maximum overall diameter for the grade
    long turnsPerLayer = 0;  // random winding: the turns side by side, as a layer would take
    long layers = 0;         // random winding: as many as those turns would fill
    double build = 0;        // radial build of the winding
    // Along the tongue: where the winding starts from the bobbin's inside end and how long it is,
    // the winding length less the margins on a concentric bobbin, its chamber's on a split one.
    double axialStart = 0, windingLength = 0;
    double depthToMiddle = 0;  // from the bobbin's outside to the winding's middle
    double meanTurn = 0;
    double lengthM = 0;
    double resistanceOhm = 0;  // at the winding temperature
    double lossW = 0;
    // Secondaries only.
    std::optional<double> noLoadV, loadV, regulation;
    std::optional<double> wantedV;  // Usk, for the voltage verdicts and the table
    // The voltage under load the calculation's turns would give on the same mean turn.
    std::optional<double> calculationLoadV;
    // False when no number of turns gives wantedV under load: the turns to wind are then the
    // calculation's.
    bool voltageReachable = true;
    // noLoadV over the voltage under load (a rectified secondary's: under a resistive load of its
    // RMS current, check/Regulation.h); unset when that voltage is none.
    std::optional<double> noLoadVoltageRatio;
};

// The core's shape, then what the check finds in it.
struct TCoreCheck : TCoreGeometry {
    std::string lamination;  // "EI-84", "EI-82.5": the lamination's width
    bool standard = false;
    double windingLength = 0;
    double massKg = 0;
    double netAreaCm2 = 0;   // A·B·stacking factor, the iron the flux runs in
    double ironPathMm = 0;   // the mean magnetic path
    double frequencyHz = 0;  // the mains', which the flux and the loss are of
    double fluxT = 0, fluxMainsPlus10T = 0;
    double lossW = 0;
    // Above 60 Hz the loss is the grade's 50 Hz figure carried beyond what it was measured near,
    // with no public split of its hysteresis and eddy parts to carry it by.
    bool lossExtrapolated = false;
    // No load, at the primary voltage. The magnetising current needs the grade's magnetisation
    // curve: without one (gradeHasCurve false), or at a flux beyond it, it and the no-load
    // figures are unset.
    bool gradeHasCurve = false;
    std::optional<double> magnetisingA;  // RMS
    double coreLossCurrentA = 0;
    std::optional<double> noLoadA;      // RMS of both
    std::optional<double> noLoadRatio;  // noLoadA / the primary's full-load current
};

enum class TSeverity { Good, Warning, Bad };

struct TVerdict {
    std::string code;  // "below_rule_of_thumb", "fits", "tight", "does_not_fit", "too_hot",
                       // "warm", "flux_high", "voltage_low_1", "voltage_high_2", ...,
                       // "voltage_coarse_1", "voltage_unreachable_1", ...,
                       // "core_loss_extrapolated", "efficiency_optimistic",
                       // "no_load_voltage_ratio_high_1", ...
    std::string text;  // a plain Serbian sentence
    TSeverity severity = TSeverity::Good;
};

// A standard core that passes, as the texts to enter into A and B (2 decimals, the design's
// decimal separator), and the steel and copper it takes.
struct TSuggestion {
    std::string lamination;
    std::string A, B;
    double massKg = 0;
};

// A rectifier load on a secondary (see check/rectifier/): what it is to give at full load and
// nominal mains. A secondary without one is an AC load, as the design gives it.
struct TLoadSetting {
    int secondary = 1;  // 1 to 4
    rectifier::TKind kind = rectifier::TKind::Bridge;
    double dcV = 0, dcA = 0, capacitorUF = 0;  // a dual rail's: both rails' DC, the positive's
    double diodeDropV = 0.8;                   // current, each rail's capacitor
    double negativeDcA = 0;  // a dual rail's negative rail's current; 0: as the positive's
};

struct TLoads {
    std::vector<TLoadSetting> settings;  // at most one a secondary
    double mainsTolerance = 0.10;        // low and high mains: nominal × (1 ∓ this)
};

// A rectifier load solved on its secondary as the check lays it.
struct TLoadCheck {
    TLoadSetting setting;
    double mainsTolerance = 0;          // of the low and high mains it was solved at
    rectifier::TLoadSolution solution;  // on the secondary as laid with its turns to wind
    std::optional<double> premagnetisingAmpereTurns;  // half-wave: N × I_DC
};

struct TCheck {
    bool possible = false;
    std::optional<TReason> reason;  // set when not possible
    std::string calculationFault;   // the calculation's message, for TReason::CalculationFault
    // The rest is filled when possible.
    TCoreCheck core;
    std::vector<TWindingCheck> windings;  // in winding order: the primary, then the secondaries
    double build = 0;  // total: bobbin wall and every winding with its insulation
    double fill = 0;   // build / window width
    TFit fits = TFit::No;
    double copperLossW = 0, coreLossW = 0;
    // The secondaries' Us·Is and the efficiency from it; unset when a secondary gives no voltage
    // under load (its loadV unset), for that output is then none the transformer delivers.
    std::optional<double> outputW, efficiency;
    // The windings' average rise at the rated input, their internal gradient included.
    double surfaceCm2 = 0, temperatureRiseK = 0;
    // The temperature the windings' resistances are taken at: the number set, or the one the heat
    // balance gives (auto); every figure of the windings is of it.
    double windingTemperatureC = 0;
    bool windingTemperatureAuto = false;
    std::vector<TVerdict> verdicts;
    std::vector<TLoadCheck> loads;  // in the order of the secondaries
    TRewindCheck rewind;            // what the rewind's inputs give, when there are any
    TSafetyCheck safety;
    // Filled by CheckDesign when the design needs one and one is found; else, when it needs one,
    // why there is none (a plain Serbian sentence).
    std::optional<TSuggestion> suggestion;
    std::string noSuggestion;
};

// The whole check, with the suggestion when one is wanted (looked for with the loads). The
// assumptions and the loads must be usable (LoadsFault). A text that is not a number throws
// design::TCalcFault (NotANumber), as the calculation would.
TCheck CheckDesign(const TDesignTexts& design, const TAssumptions& assumptions,
                   const TLoads& loads = {});

}  // namespace check
