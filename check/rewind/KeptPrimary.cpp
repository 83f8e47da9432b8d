#include "check/rewind/KeptPrimary.h"

#include "check/Losses.h"
#include "check/Tables.h"
#include "check/WindowFit.h"
#include "check/rewind/TestWinding.h"

namespace check {

namespace {

constexpr double kMeasuredAtC = 20;

// A build laid in the table's wire fits the measured one within this: far below what a calliper
// reads, it only keeps a sum of decimal figures (11 × 0.544 + 10 × 0.05 = 6.484) from being refused
// by its binary rounding.
constexpr double kBuildToleranceMm = 1e-6;

bool FitsIn(double laid, double measured) {
    return laid <= measured + kBuildToleranceMm;
}

// The winding laid in the table's wire `size` where the bobbin puts it; false when the bobbin
// cannot hold it.
bool LaidIn(TWindingCheck& w, const TWireSize& size, const TCoreCheck& core,
            const TAssumptions& a) {
    w.wire = size.nominal;
    w.overall = size.overall[a.wireGrade - 1];
    w.style = StyleOf(w.wire, a.windingStyle);
    SetAlongTongue(w, core, a);
    return LayWinding(w, a);
}

}  // namespace

bool IsKeptPrimary(const TWindingCheck& w, const TAssumptions& a) {
    return w.secondary == 0 && a.rewind.keptPrimary;
}

std::optional<double> MeasuredResistance20(const TWindingCheck& w, const TAssumptions& a) {
    if (!IsKeptPrimary(w, a)) return std::nullopt;
    return a.rewind.keptPrimary->resistanceOhm;
}

std::optional<double> KeptPrimaryTurns(const TAssumptions& a, double up) {
    if (!a.rewind.keptPrimary || !a.rewind.testWinding) return std::nullopt;
    return PrimaryTurns(*a.rewind.testWinding, up);
}

bool LayOnBobbin(TWindingCheck& w, const TCoreCheck& core, const TAssumptions& a) {
    SetAlongTongue(w, core, a);
    if (!IsKeptPrimary(w, a)) return LayWinding(w, a);
    const TKeptPrimary& kept = *a.rewind.keptPrimary;
    const std::span<const TWireSize> wire = WindingWire();
    const TWireSize* chosen = &wire.front();
    for (auto size = wire.rbegin(); size != wire.rend(); ++size) {
        if (LaidIn(w, *size, core, a) && FitsIn(w.build, kept.build)) {
            chosen = &*size;
            break;
        }
    }
    if (!LaidIn(w, *chosen, core, a)) return false;
    w.build = kept.build;
    return true;
}

bool KeptTurnsFitBuild(const TWindingCheck& primary, const TKeptPrimary& kept,
                       const TCoreCheck& core, const TAssumptions& a) {
    TWindingCheck w = primary;
    return LaidIn(w, WindingWire().front(), core, a) && FitsIn(w.build, kept.build);
}

void SetWindingResistance(TWindingCheck& w, const TAssumptions& a) {
    SetResistance(w, a);
    const std::optional<double> measured = MeasuredResistance20(w, a);
    if (!measured) return;
    w.resistanceOhm =
        *measured * (1 + a.copperTemperatureCoefficient * (LaidTemperatureC(a) - kMeasuredAtC));
    w.lossW = w.current * w.current * w.resistanceOhm;
}

}  // namespace check
