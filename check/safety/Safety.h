#pragma once
// What stands between the mains and the user: the insulation between the primary and the
// secondaries as the bobbin lays it, whether each secondary is a safety extra-low voltage, the
// windings' temperature against their insulation class in the heating test at 1.06 × the rated
// input, the short-circuit figures and the electric-strength tests. The check follows public
// figures (docs/check-model.md names each source) and is not a certification.

#include <optional>
#include <string>
#include <vector>

namespace check {

// A secondary (a centre-tapped or dual-rail winding as a whole) against the 50 V AC limit of a
// safety extra-low voltage, its no-load voltage taken at the rated input.
struct TSelvCheck {
    std::string winding;  // "secondary 1" ...
    double noLoadV = 0;
    bool selv = false;  // within the limit and behind an isolation judged sound
};

// A secondary shorted at its terminals, the primary at its rated voltage.
struct TShortCircuitCheck {
    std::string winding;  // "secondary 1" ...
    double primaryA = 0;  // the primary's current, RMS
    // Whether the sheet's primary fuse blows within its IEC 60127 time at that current; when it
    // does not, the secondary's own fuse, A ("" when a thermal cut-out is the answer).
    bool primaryFuseBlows = false;
    std::string secondaryFuse;
};

struct TSafetyCheck {
    // The insulation as laid: the bobbin ("concentric", "split") and its figures, mm.
    std::string bobbin;
    double creepageMm = 0, marginMm = 0, partitionMm = 0, tapeMm = 0;
    int barrierLayers = 0;
    std::string materialGroup;    // IEC 60664-1: "I", "II", "IIIa", "IIIb"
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
    // The short-circuit voltage, % of Up: resistances and leakage referred to the primary.
    double shortCircuitVoltagePct = 0;
    std::vector<TShortCircuitCheck> shortCircuits;  // in the order of the secondaries
    double testVoltagePrimarySecondaryV = 0, testVoltagePrimaryCoreV = 0;  // AC, 1 min
    std::vector<TSelvCheck> selv;  // in the order of the secondaries
};

}  // namespace check
