#include "check/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "check/Tables.h"

namespace check {

namespace {

constexpr double kFillTight = 1.00;  // beyond it they do not fit
// L / o is a quotient of two decimal texts: a winding length of exactly k diameters takes k turns.
constexpr double kWholeTurnTolerance = 1e-9;

}  // namespace

double LeastWire(double current, double density) {
    return std::sqrt(4 * current / (std::numbers::pi * density));
}

bool ChooseWire(TWindingCheck& w, const TAssumptions& a) {
    const std::span<const TWireSize> wire = WindingWire();
    const auto size = std::find_if(wire.begin(), wire.end(),
                                   [&](const TWireSize& s) { return s.nominal >= w.wireMin; });
    if (size == wire.end()) return false;
    w.wire = size->nominal;
    w.overall = size->overall[a.wireGrade - 1];
    return true;
}

TWindingStyle StyleOf(double wireMm, TStyleChoice choice) {
    switch (choice) {
        case TStyleChoice::Layered:
            return TWindingStyle::Layered;
        case TStyleChoice::Random:
            return TWindingStyle::Random;
        case TStyleChoice::Auto:
            break;
    }
    return wireMm < kRandomBelowMm ? TWindingStyle::Random : TWindingStyle::Layered;
}

double MarginMm(const TAssumptions& a) {
    return a.bobbin == TBobbin::Concentric ? a.creepageMm / 2 : 0;
}

double BarrierMm(const TAssumptions& a) {
    return a.barrierLayers * a.tapeMm;
}

void SetAlongTongue(TWindingCheck& w, const TCoreCheck& core, const TAssumptions& a) {
    if (a.bobbin == TBobbin::Concentric) {
        w.axialStart = MarginMm(a);
        w.windingLength = core.windingLength - 2 * MarginMm(a);
        return;
    }
    const double chambers = core.windingLength - a.partitionMm;
    const double primary = a.primaryShare * chambers;
    w.axialStart = w.secondary == 0 ? 0 : primary + a.partitionMm;
    w.windingLength = w.secondary == 0 ? primary : chambers - primary;
}

double InsulationAfter(const TWindingCheck& w, const TAssumptions& a) {
    return a.bobbin == TBobbin::Concentric && w.secondary == 0 ? BarrierMm(a) : a.windingInsulation;
}

double SecondariesFrom(double primaryDepth, const TAssumptions& a) {
    return a.bobbin == TBobbin::Concentric ? primaryDepth : 0;
}

std::optional<TBobbinFault> BobbinFault(double windingLength, const TAssumptions& a,
                                        const design::TNumberFormat& format) {
    // Without a winding length the check says why it is not possible.
    if (a.bobbin != TBobbin::Split || !(windingLength > 0) || a.partitionMm < windingLength)
        return std::nullopt;
    const std::string length = FixedText(windingLength, 2, format);
    return TBobbinFault{
        "the partition (mm) must be shorter than the winding length, " + length + " mm",
        "Pregrada mora biti kraća od dužine namotavanja, " + length + " mm."};
}

bool LayWinding(TWindingCheck& w, const TAssumptions& a) {
    const double perLayer = std::floor(w.windingLength / w.overall + kWholeTurnTolerance);
    if (!(perLayer >= 1)) return false;
    w.turnsPerLayer = static_cast<long>(std::min(perLayer, kMostTurns));
    w.layers = (w.turnsToWind + w.turnsPerLayer - 1) / w.turnsPerLayer;
    // Random: the turns' square cross-sections o² fill the winding's section L·build to the
    // packing factor, with no layer insulation.
    w.build = w.style == TWindingStyle::Random
                  ? double(w.turnsToWind) * w.overall * w.overall / (w.windingLength * a.packing)
                  : double(w.layers) * w.overall + double(w.layers - 1) * a.layerInsulation;
    return true;
}

double PlaceWinding(TWindingCheck& w, double depthBefore, const TCoreCheck& core,
                    const TAssumptions& a) {
    const double innerTurn =
        2 * ((core.tongue + 2 * a.bobbinWall) + (core.stack + 2 * a.bobbinWall));
    w.depthToMiddle = depthBefore + w.build / 2;
    w.meanTurn = innerTurn + 2 * std::numbers::pi * w.depthToMiddle;
    return depthBefore + w.build + InsulationAfter(w, a);
}

TFit FitOf(double fill) {
    return fill <= kFillYes ? TFit::Yes : fill <= kFillTight ? TFit::Tight : TFit::No;
}

}  // namespace check
