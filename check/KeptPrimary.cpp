#include "check/KeptPrimary.h"

#include <cmath>

#include "check/Tables.h"
#include "check/TestWinding.h"
#include "check/WindowFit.h"

namespace check {

namespace {

constexpr double kMeasuredAtC = 20;

// The winding of `turns` laid in the table's wire `size`; false when the bobbin cannot hold it.
bool LaidIn(TWindingCheck& w, double turns, const TWireSize& size, const TCoreCheck& core,
            const TAssumptions& a) {
    w.wire = size.nominal;
    w.overall = size.overall[a.wireGrade - 1];
    return LayWinding(w, turns, core, a);
}

}  // namespace

std::optional<double> KeptPrimaryTurns(const TAssumptions& a, double up) {
    if (!a.rewind.keptPrimary || !a.rewind.testWinding) return std::nullopt;
    return PrimaryTurns(*a.rewind.testWinding, up);
}

bool LayKeptPrimary(TWindingCheck& w, double turns, const TKeptPrimary& kept,
                    const TCoreCheck& core, const TAssumptions& a) {
    const std::span<const TWireSize> wire = WindingWire();
    const TWireSize* chosen = &wire.front();
    for (auto size = wire.rbegin(); size != wire.rend(); ++size) {
        if (LaidIn(w, turns, *size, core, a) && w.build <= kept.build) {
            chosen = &*size;
            break;
        }
    }
    if (!LaidIn(w, turns, *chosen, core, a)) return false;
    w.build = kept.build;
    return true;
}

bool KeptTurnsFitBuild(const TWindingCheck& primary, const TKeptPrimary& kept,
                       const TCoreCheck& core, const TAssumptions& a) {
    TWindingCheck w = primary;
    return LaidIn(w, static_cast<double>(primary.turns), WindingWire().front(), core, a) &&
           w.build <= kept.build;
}

void SetKeptResistance(TWindingCheck& w, const TKeptPrimary& kept, const TAssumptions& a) {
    if (!kept.resistanceOhm) return;
    w.resistanceOhm = *kept.resistanceOhm *
                      (1 + a.copperTemperatureCoefficient * (a.windingTemperatureC - kMeasuredAtC));
    w.lossW = w.current * w.current * w.resistanceOhm;
}

}  // namespace check
