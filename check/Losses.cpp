#include "check/Losses.h"

#include <cmath>
#include <numbers>

#include "check/thermal/HeatBalance.h"

namespace check {

namespace {

// McLyman's surface rule: temperature rise in K from the loss per cm² of the outer surface.
constexpr double kRiseCoefficient = 450;

}  // namespace

double LaidTemperatureC(const TAssumptions& a) {
    return a.windingTemperatureC.value_or(ClassLimitC(a));
}

double HotResistivity(const TAssumptions& a, double temperatureC) {
    return a.copperResistivity20 * (1 + a.copperTemperatureCoefficient * (temperatureC - 20));
}

double HotResistivity(const TAssumptions& a) {
    return HotResistivity(a, LaidTemperatureC(a));
}

void SetResistance(TWindingCheck& w, const TAssumptions& a) {
    w.lengthM = double(w.turnsToWind) * w.meanTurn / 1000;
    w.resistanceOhm = HotResistivity(a) * w.lengthM / (std::numbers::pi * w.wire * w.wire / 4);
    w.lossW = w.current * w.current * w.resistanceOhm;
}

double SurfaceCm2(const TCheck& check) {
    // The box of core and windings: the lamination's width and height, the stack plus the windings
    // on both sides deep; in cm.
    const TCoreCheck& core = check.core;
    const double n = LaminationWidth(core) / 10, h = LaminationHeight(core) / 10;
    const double depthCm = (core.stack + 2 * check.build) / 10;
    return 2 * (n * h + n * depthCm + h * depthCm);
}

double RiseK(double lossW, double surfaceCm2, const TAssumptions& a) {
    return kRiseCoefficient * std::pow(lossW / surfaceCm2, kRiseExponent) + a.windingGradientK;
}

void SetTemperatureRise(TCheck& check, const TAssumptions& a) {
    check.surfaceCm2 = SurfaceCm2(check);
    check.temperatureRiseK = RiseK(check.copperLossW + check.coreLossW, check.surfaceCm2, a);
}

}  // namespace check
