#pragma once
// What stands between the mains and the user: the insulation between the primary and the
// secondaries as the bobbin lays it, whether each secondary is a safety extra-low voltage, the
// windings' temperature against their insulation class in the heating test at 1.06 × the rated
// input, the short-circuit figures and the electric-strength tests. The check follows public
// figures (docs/check-model.md names each source) and is not a certification.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// A secondary (a centre-tapped or dual-rail winding as a whole) against the 50 V AC limit of a
// safety extra-low voltage, its no-load voltage taken at the rated input.
struct TSelvCheck {
    std::string winding;  // "secondary 1" ...
    double noLoadV = 0;
    bool selv = false;  // within the limit and behind an isolation judged sound (false unjudged)
};

// A secondary shorted at its terminals, the primary at its rated voltage and the other
// secondaries open (check/safety/ShortCircuit.h).
struct TShortCircuitCheck {
    std::string winding;  // "secondary 1" ...
    // u_k, % of Up: the primary voltage that drives the secondary's rated current into the short.
    double voltagePct = 0;
    double primaryA = 0, secondaryA = 0;  // RMS, in the primary and in the shorted winding
    // The latest the sheet's primary fuse opens at primaryA, s (IEC 60127-2 sheet 3); unset where
    // it need not open (below 2.1 times its rating) or there is no primary fuse.
    std::optional<double> primaryFuseS;
    // Where the primary fuse need not open: the secondary's own time-lag fuse, the smallest that
    // carries its current (A; unset when none of the series does), and the latest it opens at
    // secondaryA (s; unset when it need not open either). Without both a thermal cut-out is the
    // answer.
    std::optional<double> secondaryFuseA, secondaryFuseS;
};

// The line the companion, the window and the sheet show beside the safety figures.
inline constexpr std::string_view kPublicFiguresNote =
    "The check follows public figures (makers' and test houses' restatements of IEC 61558, "
    "IEC 60664-1, IEC 60950-1 and IEC 60127) and is not a certification.";
inline constexpr std::string_view kPublicFiguresNoteSerbian =
    "Provera sledi javno dostupne podatke (kako proizvođači i ispitne laboratorije navode "
    "IEC 61558, IEC 60664-1, IEC 60950-1 i IEC 60127) i nije sertifikacija.";

struct TSafetyCheck {
    // The insulation as laid: the bobbin ("concentric", "split") and its figures, mm: the creepage
    // between primary and secondaries (a concentric bobbin's two margins of marginMm, a split
    // one's path over its partition), the partition (0 on a concentric bobbin), the barrier's
    // layers of tape (0 on a split bobbin) and the tape's thickness.
    std::string bobbin;
    double creepageMm = 0, marginMm = 0, partitionMm = 0, tapeMm = 0;
    int barrierLayers = 0;
    std::string materialGroup;  // IEC 60664-1: "I", "II", "IIIa", "IIIb"
    // The creepage reinforced insulation needs at the primary's voltage, mm; unset above the
    // rows of the table (check/data/creepage.csv).
    std::optional<double> creepageNeededMm;
    // The primary's leads cross the secondaries' section (a concentric bobbin): they are sleeved.
    bool primaryLeadsSleeved = false;
    std::string protectionClass;  // "I": an earthed core, "II": an unearthed one
    // Whether the insulation between the primary and the secondaries meets the public figures;
    // unset when it cannot be judged (a kept primary's insulation is unknown).
    std::optional<bool> isolationSound;
    // The heating test: the rated load's impedance kept, the input raised to 1.06 × Up. The rise is
    // the windings' average, their internal gradient included; windingC is ambientC plus it.
    std::string insulationClass;  // "A", "E", "B", "F", "H"
    double limitC = 0, ambientC = 0, heatingTestRiseK = 0, windingC = 0;
    // At the test: the flux, the primary's RMS current and the total loss; the magnetising current
    // from the grade's curve, unset without one or beyond its last point (then left out of the
    // primary's current, as at the rated input).
    double heatingTestFluxT = 0, heatingTestPrimaryA = 0, heatingTestLossW = 0;
    std::optional<double> heatingTestMagnetisingA;
    // The sheet's primary fuse (check/Workshop.h: PrimaryFuseA), A; unset when none of the series
    // carries the primary's current.
    std::optional<double> primaryFuseA;
    // Each secondary shorted, in the order of the secondaries; and u_k and the primary's current
    // of the one whose short draws the most from the mains.
    std::vector<TShortCircuitCheck> shortCircuits;
    double shortCircuitVoltagePct = 0, shortCircuitPrimaryA = 0;
    // The electric-strength tests (check/data/test-voltages.csv): V AC, and how long each is held.
    double testVoltagePrimarySecondaryV = 0, testVoltagePrimaryCoreV = 0;
    double testPrimarySecondaryS = 0, testPrimaryCoreS = 0;
    std::vector<TSelvCheck> selv;  // in the order of the secondaries
};

}  // namespace check
