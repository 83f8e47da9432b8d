#pragma once
// Rectifier loads on the check's secondaries: all solved together (check/rectifier/) on the
// windings as the check lays them, with their resistances, the primary's and the leakage network
// between them from the geometry; the turns to wind for the solved no-load voltage, the heat of
// the winding's RMS current and the verdicts on it. The evaluation calls SolveLoads and
// AddLoadVerdicts; the companion and the check window test the settings with LoadsFault first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

inline constexpr double kDiodeOhm = 0.05;  // a diode's resistance above its forward drop
inline constexpr double kMostMainsTolerance = 0.30;
inline constexpr double kMostDiodeDropV = 5;

// "bridge", "centre-tap", "half-wave", "dual-rail"; and back, nullopt for any other name.
std::string_view LoadKindCode(rectifier::TKind kind);
std::optional<rectifier::TKind> LoadKindNamed(std::string_view code);
// The kind as the check window's choice and the sheet name it: "Graetz", "srednji izvod",
// "jednostrano", "dvostrani (±)".
std::string_view LoadKindWords(rectifier::TKind kind);

// A dual rail's negative rail's current: as entered, or the positive's when none is.
double NegativeRailA(const TLoadSetting& setting);

// Whether secondary k (1 to 4) of `design` is entered: its Us and Is above 0.
bool SecondaryEntered(const TDesignTexts& design, int secondary);

// Why loads cannot be checked: for the companion's usage error, naming the secondary ("S2"), and
// for the check window's row, in Serbian.
struct TLoadFault {
    std::string english;
    std::string serbian;
};

// Why `loads` cannot be checked on `design`: a secondary not 1 to 4 or with two loads, a
// secondary without its Us and Is, a DC voltage at or below the diodes' drops, a current or
// capacitor not above 0, a diode drop or tolerance out of its range. Empty when they can.
std::optional<TLoadFault> LoadsFault(const TDesignTexts& design, const TLoads& loads);

// The leakage inductance between the primary and `secondary` with its turns to wind, referred to
// the secondary, in H: PairLeakageH with the secondary's turns.
double LeakageH(const TWindingCheck& primary, const TWindingCheck& secondary,
                const TCoreCheck& core);

// The leakage inductance between two windings, `inner` wound before `outer`, referred to a
// winding of `turns`, for every layout of the bobbin. Over each other (their stretches along the
// tongue overlap): μ0·N²·MLT·(b_i/3 + g + b_o/3)/h, the two windings' builds b_i and b_o, g what
// lies between them (the windings wound between them too), MLT the mean of their mean turns and h
// their length along the tongue. Side by side (a split bobbin's two chambers):
// μ0·N²·MLT·(l_i/3 + g + l_o/3)/w, l their lengths along the tongue, g the partition between
// them and w the window width, which the leakage field crosses.
double PairLeakageH(const TWindingCheck& inner, const TWindingCheck& outer, const TCoreCheck& core,
                    double turns);

// The leakage network between the secondaries of `check` (in winding order) referred to the
// primary, row-major n × n, as rectifier::TNetwork takes it: on the diagonal each secondary's
// leakage to the primary L_pa, between two (L_pa + L_pb − L_ab)/2, the flux the two share.
std::vector<double> LeakageNetwork(const TCheck& check);

// Solves `loads` together on their secondaries of `check` (its windings laid with their turns to
// wind, with their resistances), on a primary voltage `primaryV`, into check.loads: every
// secondary an output of one network (rectifier::SolveLoads) on the primary's resistance and the
// leakage network, a secondary without a load a resistor that draws its Is at its Us. A rectified
// secondary's turns to wind become those of its solved no-load voltage (a tapped one's even); the
// primary's wire is chosen for the network's primary current at `primaryDensity` (A/mm²; a kept
// primary keeps its own), the other AC secondaries' turns sought again on the network's voltages,
// and the windings laid again as WindTurns lays them until they stay. Every winding's loss is then
// that of its RMS current, the primary's current is the solution's and an AC secondary's voltage
// under load the solution's. A load that no no-load voltage gives (the resistances too high for
// its power) is left out with a verdict that says so. The reason the design cannot be checked
// (the bobbin cannot hold the windings, no wire is thick enough for the primary), none when it can.
//
// `start`, when given, is where the search of the same loads starts (the search a solve of them on
// windings laid at another temperature ended with) and takes the search this one ends with.
struct TLoadsStart {
    std::vector<int> secondaries;  // of the loads it solved
    std::optional<rectifier::TTurnsSearch> search;
};
std::optional<TReason> SolveLoads(TCheck& check, const TLoads& loads, double primaryV,
                                  double frequencyHz, double primaryDensity,
                                  const TAssumptions& assumptions,
                                  const design::TNumberFormat& format,
                                  TLoadsStart* start = nullptr);

// Every winding's RMS current (in winding order, a tapped one's half's) with the solved loads of
// `check` on its windings as wound and every other secondary's resistor unchanged, the primary at
// `primaryV` on `core` (its flux, loss and magnetising current at that voltage); nullopt when the
// network reaches no steady state.
std::optional<std::vector<double>> LoadedCurrentsAt(const TCheck& check, const TCoreCheck& core,
                                                    double primaryV, double frequencyHz);

// What the windings of `check` as wound (its loads solved) give when every load draws `fraction`
// (above 0) of its own current: an AC secondary a resistor drawing fraction × Is at its Us, a
// rectified one fraction × its DC current (a dual rail's both rails'), all solved together at
// nominal mains on `primaryV`. Each secondary's voltage in winding order (an AC one's RMS, a
// rectified one's DC, a dual rail's positive rail's) and each winding's RMS current, the primary's
// first (a tapped winding's one half's, which both halves carry). Throws as
// rectifier::SolveNominal.
struct TWoundAtLoad {
    std::vector<double> secondariesV;
    std::vector<double> windingsA;
};
TWoundAtLoad SolveWoundAtLoad(const TCheck& check, double primaryV, double frequencyHz,
                              double fraction);

// The secondary of `check` numbered `secondary` and its solved load, when it has one.
const TLoadCheck* LoadOn(const TCheck& check, int secondary);
const TWindingCheck* SecondaryOf(const TCheck& check, int secondary);

// The DC of `load` with no load at `mains` times the nominal: the peak of its winding's no-load
// voltage with the turns to wind (a centre tap's half) at that mains, less the drops of the path
// that conducts; no current, so no ripple and no drop in the resistances.
double NoLoadDcV(const TCheck& check, const TLoadCheck& load, double mains);

// That at high mains, mains × (1 + tolerance), which the capacitor's and a regulator's voltage
// ratings are chosen by.
double NoLoadHighDcV(const TCheck& check, const TLoadCheck& load);

// Appends a verdict for each solved load: the turns to wind and what the load gets; when the
// winding carries more than the entered Is, the Us and Is to enter; for a half-wave rectifier, the
// premagnetisation.
void AddLoadVerdicts(TCheck& check, const design::TNumberFormat& format);

}  // namespace check
