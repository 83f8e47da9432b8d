#include "check/Losses.h"

#include <cmath>
#include <numbers>

namespace check {

namespace {

// McLyman's surface rule: temperature rise in K from the loss per cm² of the outer surface.
constexpr double kRiseCoefficient = 450;
constexpr double kRiseExponent = 0.826;

}  // namespace

double HotResistivity(const TAssumptions& a) {
    return a.copperResistivity20 *
           (1 + a.copperTemperatureCoefficient * (a.windingTemperatureC - 20));
}

void SetResistance(TWindingCheck& w, const TAssumptions& a) {
    w.lengthM = double(w.turnsToWind) * w.meanTurn / 1000;
    w.resistanceOhm = HotResistivity(a) * w.lengthM / (std::numbers::pi * w.wire * w.wire / 4);
    w.lossW = w.current * w.current * w.resistanceOhm;
}

void SetTemperatureRise(TCheck& check) {
    // The box of core and windings: the lamination's width and height, the stack plus the windings
    // on both sides deep; in cm.
    const TCoreCheck& core = check.core;
    const double n = LaminationWidth(core) / 10, h = LaminationHeight(core) / 10;
    const double depthCm = (core.stack + 2 * check.build) / 10;
    check.surfaceCm2 = 2 * (n * h + n * depthCm + h * depthCm);
    check.temperatureRiseK =
        kRiseCoefficient *
        std::pow((check.copperLossW + check.coreLossW) / check.surfaceCm2, kRiseExponent);
}

}  // namespace check
